#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace rivo::test {

// The far end of a pseudo-terminal, published as "comN" in a port directory,
// for tests and benchmarks of the link. Raw on both sides (a fresh
// pseudo-terminal echoes) and holding its own slave descriptor open (the
// master would read EIO once every slave descriptor is closed).
class PtyPeer {
 public:
  PtyPeer(const std::filesystem::path& portDirectory, int portNumber);
  ~PtyPeer();
  PtyPeer(const PtyPeer&) = delete;
  PtyPeer& operator=(const PtyPeer&) = delete;

  [[nodiscard]] const std::string& SlavePath() const { return slavePath_; }
  [[nodiscard]] int MasterFd() const { return master_; }

  // Writes bytes to the host's side.
  void Send(const std::string& bytes);
  // Reads one command up to and including CR, waiting at most `timeout`.
  [[nodiscard]] std::string ReceiveCommand(std::chrono::milliseconds timeout);
  // Answers each command with reply(command) on a thread of its own until
  // the peer is destroyed or Stop() is called.
  void Serve(std::function<std::string(const std::string&)> reply);
  void Stop();
  // The line goes away: the master and the peer's slave descriptor close.
  void HangUp();

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
  std::filesystem::path link_;
  std::jthread server_;
};

// A fresh, empty temporary directory removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace rivo::test
