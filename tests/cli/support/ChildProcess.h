#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace rivo::test {

// What a finished child left: its exit code (128 + n when signal n ended it)
// and everything it wrote.
struct ChildResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A program run as a child process, its standard output and error caught in
// files of a scratch directory, its standard input a pipe the test writes to
// (or closes at once).
class ChildProcess {
 public:
  // `environment` entries ("NAME=value") are added to the test's own.
  ChildProcess(const std::filesystem::path& scratch, const std::vector<std::string>& argv,
               const std::vector<std::string>& environment = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void WriteStdin(const std::string& text);
  void CloseStdin();
  void Signal(int signal);
  // The child's process id while it runs (-1 once waited for).
  [[nodiscard]] pid_t Pid() const { return pid_; }

  // Standard output so far.
  [[nodiscard]] std::string OutputSoFar() const;
  // Waits until standard output holds `text`, or the limit; true if it does.
  [[nodiscard]] bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit) const;

  // Waits for the end; a child still running after `limit` is killed and
  // reported with exit code -1.
  [[nodiscard]] ChildResult Wait(std::chrono::milliseconds limit);

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  std::filesystem::path outPath_;
  std::filesystem::path errPath_;
};

[[nodiscard]] std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace rivo::test
