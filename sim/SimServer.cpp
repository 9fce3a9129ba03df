#include "sim/SimServer.h"

#include <poll.h>
#include <sys/prctl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <span>

#include "sim/Pacing.h"
#include "sim/PortLink.h"
#include "sim/SimTiming.h"

namespace rivo::sim {
namespace {

// How long a reply may wait for room in a pty nobody reads before it is dropped.
inline constexpr std::chrono::milliseconds kUnreadReplyPatience{1000};
// How long Unplug and Replug wait for the serving thread.
inline constexpr std::chrono::milliseconds kServingThreadWait{5000};
// Text without CR beyond this is noise, not a command.
inline constexpr std::size_t kLongestCommand = 512;

[[nodiscard]] timespec ToTimespec(std::chrono::steady_clock::duration length) {
  if (length < std::chrono::steady_clock::duration::zero()) length = {};
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(length);
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(length - seconds);
  return timespec{static_cast<time_t>(seconds.count()), static_cast<long>(nanoseconds.count())};
}

// Waits for events on the given descriptors, at most `length` (or without
// limit). Sub-millisecond pauses matter when the line is paced.
int WaitOn(std::span<pollfd> fds, std::optional<std::chrono::steady_clock::duration> length) {
  if (!length) return ::ppoll(fds.data(), fds.size(), nullptr, nullptr);
  const timespec timeout = ToTimespec(*length);
  return ::ppoll(fds.data(), fds.size(), &timeout, nullptr);
}

void DrainWake(int fd) {
  std::uint64_t count = 0;
  while (::read(fd, &count, sizeof count) > 0) {
  }
}

}  // namespace

FaultControl& FaultControl::Next(int replies, Fault fault) {
  std::lock_guard lock(server_.mutex_);
  server_.faults_.Next(replies, fault);
  return *this;
}

FaultControl& FaultControl::Always(Fault fault) {
  std::lock_guard lock(server_.mutex_);
  server_.faults_.Always(fault);
  return *this;
}

FaultControl& FaultControl::ForCommand(std::string command, Fault fault, int times) {
  std::lock_guard lock(server_.mutex_);
  server_.faults_.ForCommand(std::move(command), fault, times);
  return *this;
}

FaultControl& FaultControl::ForPrefix(std::string prefix, Fault fault, int times) {
  std::lock_guard lock(server_.mutex_);
  server_.faults_.ForPrefix(std::move(prefix), fault, times);
  return *this;
}

FaultControl& FaultControl::Clear() {
  std::lock_guard lock(server_.mutex_);
  server_.faults_.Clear();
  return *this;
}

SimServer::SimServer(std::filesystem::path portDirectory, int portNumber)
    : SimServer(std::move(portDirectory), portNumber, UnitModel{}) {}

SimServer::SimServer(std::filesystem::path portDirectory, int portNumber, UnitModel unit)
    : portDirectory_(std::move(portDirectory)), portNumber_(portNumber), unit_(std::move(unit)) {}

SimServer::~SimServer() { Stop(); }

std::filesystem::path SimServer::LinkPath() const { return portDirectory_ / ("com" + std::to_string(portNumber_)); }

bool SimServer::Start() {
  if (thread_.joinable()) return true;
  wake_ = UniqueFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
  if (!wake_.Valid() || !PlugIn()) {
    wake_.Reset();
    return false;
  }
  stopping_ = false;
  thread_ = std::thread([this] { Serve(); });
  return true;
}

void SimServer::Stop() {
  if (!thread_.joinable()) return;
  stopping_ = true;
  Wake();
  thread_.join();
  PullOut();
  wake_.Reset();
  std::lock_guard lock(mutex_);
  requestsDone_ = requestsMade_;
  changed_.notify_all();
}

bool SimServer::Running() const { return thread_.joinable(); }

std::vector<std::string> SimServer::Record() const {
  std::lock_guard lock(mutex_);
  return record_;
}

void SimServer::ClearRecord() {
  std::lock_guard lock(mutex_);
  record_.clear();
}

bool SimServer::WaitForRecord(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return record_.size() >= count; });
}

void SimServer::Unplug() { Request(PlugRequest::Unplug); }

void SimServer::Replug() { Request(PlugRequest::Replug); }

bool SimServer::Plugged() const {
  std::lock_guard lock(mutex_);
  return !devicePath_.empty();
}

std::string SimServer::DevicePath() const {
  std::lock_guard lock(mutex_);
  return devicePath_;
}

void SimServer::SendUnsolicited(std::string bytes) {
  {
    std::lock_guard lock(mutex_);
    outbox_ += bytes;
  }
  // Returns once the bytes are on the line, so a caller's next exchange
  // finds them waiting.
  Request(PlugRequest::None);
}

void SimServer::SetPaced(bool paced) {
  std::lock_guard lock(mutex_);
  paced_ = paced;
}

void SimServer::SetTrace(Trace trace) {
  std::lock_guard lock(mutex_);
  trace_ = std::move(trace);
}

void SimServer::Request(PlugRequest request) {
  std::unique_lock lock(mutex_);
  if (!thread_.joinable()) return;
  if (request != PlugRequest::None) plugRequest_ = request;
  const unsigned ticket = ++requestsMade_;
  lock.unlock();
  Wake();
  lock.lock();
  (void)changed_.wait_for(lock, kServingThreadWait, [&] { return requestsDone_ >= ticket; });
}

void SimServer::Wake() {
  if (!wake_.Valid()) return;
  const std::uint64_t one = 1;
  (void)::write(wake_.Get(), &one, sizeof one);
}

void SimServer::Serve() {
  // A paced unit keeps the line's time to the byte: this thread's waits end
  // when asked, not up to the kernel's default 50 us later, which on every
  // byte and every reply would make the simulated line slower than 38,400
  // bit/s.
  (void)::prctl(PR_SET_TIMERSLACK, 1UL);
  while (!stopping_) {
    HandleRequests();

    std::array<pollfd, 2> fds{pollfd{wake_.Get(), POLLIN, 0}, pollfd{pty_.Master(), POLLIN, 0}};
    const std::size_t watched = pty_.IsOpen() ? 2 : 1;
    std::optional<Clock::duration> timeout;
    if (replugAt_) timeout = *replugAt_ - Clock::now();
    const int ready = WaitOn(std::span(fds.data(), watched), timeout);
    if (ready < 0 && errno != EINTR) break;
    if (fds[0].revents & POLLIN) DrainWake(wake_.Get());
    if (replugAt_ && Clock::now() >= *replugAt_) {
      replugAt_.reset();
      (void)PlugIn();
    }
    if (watched == 2 && (fds[1].revents & POLLIN)) ReadCommands();
    if (watched == 2 && (fds[1].revents & (POLLHUP | POLLERR)) && !(fds[1].revents & POLLIN)) {
      // Should not happen while the server holds its own slave descriptor;
      // a short pause keeps a broken pty from spinning the thread.
      (void)Pause(std::chrono::milliseconds(10));
    }
  }
}

void SimServer::HandleRequests() {
  PlugRequest request = PlugRequest::None;
  unsigned ticket = 0;
  std::string unsolicited;
  {
    std::lock_guard lock(mutex_);
    request = std::exchange(plugRequest_, PlugRequest::None);
    ticket = requestsMade_;
    unsolicited.swap(outbox_);
  }
  if (!unsolicited.empty()) Send(unsolicited, false);
  if (request == PlugRequest::Unplug) {
    replugAt_.reset();
    PullOut();
  }
  if (request == PlugRequest::Replug && !pty_.IsOpen()) {
    replugAt_.reset();
    (void)PlugIn();
  }
  std::lock_guard lock(mutex_);
  requestsDone_ = ticket;
  changed_.notify_all();
}

bool SimServer::PlugIn() {
  if (!pty_.Open()) {
    std::lock_guard lock(mutex_);
    startFailure_ = "cannot open a pseudo-terminal";
    return false;
  }
  if (const std::optional<std::string> why = PublishLink(LinkPath(), pty_.SlavePath())) {
    pty_.Close();
    std::lock_guard lock(mutex_);
    startFailure_ = *why;
    return false;
  }
  linkPublished_ = true;
  inbox_.clear();
  std::lock_guard lock(mutex_);
  devicePath_ = pty_.SlavePath();
  return true;
}

std::string SimServer::StartFailure() const {
  std::lock_guard lock(mutex_);
  return startFailure_;
}

void SimServer::PullOut() {
  if (!pty_.IsOpen()) return;
  {
    // Unplugged before the host can notice: once its line hangs up, the
    // server no longer says it is plugged in.
    std::lock_guard lock(mutex_);
    devicePath_.clear();
  }
  if (linkPublished_) RemoveLink(LinkPath(), pty_.SlavePath());
  linkPublished_ = false;
  pty_.Close();
  inbox_.clear();
}

void SimServer::ReadCommands() {
  std::array<char, 512> buffer{};
  for (;;) {
    const ssize_t n = ::read(pty_.Master(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n && pty_.IsOpen() && !stopping_; ++i) {
      const char c = buffer[static_cast<std::size_t>(i)];
      if (c == '\r') {
        Answer(std::exchange(inbox_, {}));
      } else if (c != '\n' && c != '\0') {
        inbox_ += c;
        if (inbox_.size() > kLongestCommand) inbox_.clear();
      }
    }
    if (!pty_.IsOpen() || stopping_) break;
  }
}

void SimServer::Answer(const std::string& command) {
  std::optional<Fault> fault;
  std::string reply;
  Trace trace;
  bool paced = false;
  {
    std::lock_guard lock(mutex_);
    record_.push_back(command);
    changed_.notify_all();
    const Clock::time_point now = Clock::now();
    fault = faults_.Take(command);
    if (!fault) {
      reply = unit_.Respond(command, now);
    } else if (UnitActs(fault->kind)) {
      reply = SpoiledReply(*fault, unit_.Respond(command, now));
    } else {
      reply = ReplacementReply(*fault, unit_.ExpectedLength(command, now));
    }
    trace = trace_;
    paced = paced_;
  }
  if (trace) trace(command, reply);

  if (fault && fault->kind == FaultKind::Unplug) {
    PullOut();
    if (fault->replugAfter > std::chrono::milliseconds::zero()) replugAt_ = Clock::now() + fault->replugAfter;
    return;
  }
  // On a real line the command itself took this long to arrive.
  if (paced && !Pause(ArrivalTime(command.size()))) return;
  if (fault && fault->kind == FaultKind::Delay && !Pause(fault->delay)) return;
  Send(reply, paced);
}

void SimServer::Send(std::string_view bytes, bool paced) {
  const Clock::time_point start = Clock::now();
  const Clock::time_point giveUp = start + kUnreadReplyPatience + kByteTimeOnLine * (paced ? bytes.size() : 0);
  std::size_t sent = 0;
  while (sent < bytes.size() && pty_.IsOpen() && !stopping_) {
    std::size_t due = bytes.size();
    if (paced) {
      due = BytesDue(Clock::now() - start, bytes.size());
      if (due <= sent) {
        if (!Pause(start + kByteTimeOnLine * sent - Clock::now())) return;
        continue;
      }
    }
    const ssize_t n = ::write(pty_.Master(), bytes.data() + sent, due - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN && Clock::now() < giveUp) {
      // Nobody reads the port: wait for room, but not for ever.
      std::array<pollfd, 2> fds{pollfd{wake_.Get(), POLLIN, 0}, pollfd{pty_.Master(), POLLOUT, 0}};
      (void)WaitOn(fds, std::chrono::milliseconds(10));
      continue;
    }
    return;
  }
}

bool SimServer::Pause(Clock::duration length) {
  const Clock::time_point until = Clock::now() + length;
  while (!stopping_) {
    const Clock::duration left = until - Clock::now();
    if (left <= Clock::duration::zero()) return true;
    // Other requests wake the pause too; the serving loop looks at them all
    // when this reply is done, so they may be drained here.
    pollfd wake{wake_.Get(), POLLIN, 0};
    if (WaitOn(std::span(&wake, 1), left) > 0) DrainWake(wake_.Get());
  }
  return false;
}

}  // namespace rivo::sim
