#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sim/FaultPlan.h"
#include "sim/Pty.h"
#include "sim/UniqueFd.h"
#include "sim/UnitModel.h"

namespace rivo::sim {

class SimServer;

// The server's fault plan, reached under the server's lock.
class FaultControl {
 public:
  FaultControl& Next(int replies, Fault fault);
  FaultControl& Always(Fault fault);
  FaultControl& ForCommand(std::string command, Fault fault, int times = FaultPlan::kAlways);
  FaultControl& ForPrefix(std::string prefix, Fault fault, int times = FaultPlan::kAlways);
  FaultControl& Clear();

 private:
  friend class SimServer;
  explicit FaultControl(SimServer& server) : server_(server) {}
  SimServer& server_;
};

// One simulated unit on a pseudo-terminal, published in a port directory as
// "comN" and served by a thread of its own. Every public member is safe to
// call from any thread; several servers may run side by side on different
// numbers.
class SimServer {
 public:
  using Clock = std::chrono::steady_clock;
  // Sees each command and the bytes that went back (empty for none).
  using Trace = std::function<void(const std::string& command, const std::string& reply)>;

  SimServer(std::filesystem::path portDirectory, int portNumber);
  SimServer(std::filesystem::path portDirectory, int portNumber, UnitModel unit);
  ~SimServer();
  SimServer(const SimServer&) = delete;
  SimServer& operator=(const SimServer&) = delete;

  // Opens the pty, publishes the link and starts serving. False (and nothing
  // left behind) when the pty or the link cannot be made, or when the link's
  // name already leads to a device that is there; StartFailure() says why.
  bool Start();
  [[nodiscard]] std::string StartFailure() const;
  // Stops serving, closes the pty and removes the link.
  void Stop();
  [[nodiscard]] bool Running() const;

  // Commands received, without CR, in order.
  [[nodiscard]] std::vector<std::string> Record() const;
  void ClearRecord();
  // Waits until the record holds at least `count` commands.
  [[nodiscard]] bool WaitForRecord(std::size_t count, std::chrono::milliseconds timeout) const;

  // Runs f(UnitModel&) under the server's lock and returns its result.
  template <class F>
  auto WithUnit(F&& f) {
    std::lock_guard lock(mutex_);
    return std::forward<F>(f)(unit_);
  }

  [[nodiscard]] FaultControl Faults() { return FaultControl(*this); }

  // The line goes away as when a USB adapter is pulled: the pty closes and
  // the link is removed. Replug brings a new pty under the same number.
  // Both return once done.
  void Unplug();
  void Replug();
  [[nodiscard]] bool Plugged() const;

  // Sends bytes now, unasked, as a late reply or line noise would arrive.
  void SendUnsolicited(std::string bytes);

  // Paced: bytes take the line's time, 260 µs each, both ways.
  void SetPaced(bool paced);
  void SetTrace(Trace trace);

  [[nodiscard]] int PortNumber() const { return portNumber_; }
  [[nodiscard]] std::filesystem::path LinkPath() const;
  // The pty slave the link points at; empty while unplugged or stopped.
  [[nodiscard]] std::string DevicePath() const;

 private:
  friend class FaultControl;
  enum class PlugRequest { None, Unplug, Replug };

  void Serve();
  // Unsolicited bytes, Unplug and Replug, each acknowledged to its caller.
  void HandleRequests();
  [[nodiscard]] bool PlugIn();
  void PullOut();
  void ReadCommands();
  void Answer(const std::string& command);
  void Send(std::string_view bytes, bool paced);
  // Sleeps, but wakes early when the server stops; false then.
  bool Pause(Clock::duration length);
  void Wake();
  void Request(PlugRequest request);

  const std::filesystem::path portDirectory_;
  const int portNumber_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  UnitModel unit_;
  FaultPlan faults_;
  std::vector<std::string> record_;
  Trace trace_;
  bool paced_ = false;
  std::string devicePath_;
  std::string startFailure_;
  std::string outbox_;
  PlugRequest plugRequest_ = PlugRequest::None;
  unsigned requestsMade_ = 0;
  unsigned requestsDone_ = 0;

  // Touched by the serving thread only while it runs.
  Pty pty_;
  std::string inbox_;
  std::optional<Clock::time_point> replugAt_;
  // The link is ours to remove: this run published it.
  bool linkPublished_ = false;

  UniqueFd wake_;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

}  // namespace rivo::sim
