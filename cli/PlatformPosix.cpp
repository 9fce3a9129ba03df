// Terminal, signals and local time on POSIX systems.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "cli/Platform.h"

namespace rivo::cli {
namespace {

// The signal that asked to stop; 0 before any.
std::atomic<int> stopSignal{0};

extern "C" void OnStopSignal(int signal) {
  int none = 0;
  stopSignal.compare_exchange_strong(none, signal);
}

}  // namespace

bool StdinIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

void CatchStopRequests() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking wait ends early and the loop sees the request.
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

bool StopRequested() { return stopSignal.load() != 0; }

ExitCode StopExitCode() { return stopSignal.load() == SIGTERM ? ExitCode::Terminated : ExitCode::Interrupted; }

std::optional<std::string> MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return std::nullopt;
  return std::string(std::strerror(errno));
}

namespace {

constexpr std::chrono::milliseconds kPipePoll{50};

// Closes the descriptor on every way out.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

SmallFileText ReadSmallFile(const std::filesystem::path& file, std::size_t limit, std::chrono::milliseconds pipeWait,
                            const std::function<bool()>& stopRequested) {
  // O_NONBLOCK: opening a FIFO waits for no writer.
  const Descriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (in.fd < 0) return {std::nullopt, "cannot be read (" + std::string(std::strerror(errno)) + ")"};
  struct stat status {};
  if (::fstat(in.fd, &status) != 0) return {std::nullopt, "cannot be read"};
  const bool pipe = S_ISFIFO(status.st_mode);
  if (!pipe && !S_ISREG(status.st_mode)) return {std::nullopt, "is neither a regular file nor a pipe"};

  std::string text;
  const auto waitEnd = std::chrono::steady_clock::now() + pipeWait;
  char buffer[4096];
  while (text.size() <= limit) {
    const ssize_t n = ::read(in.fd, buffer, std::min(sizeof buffer, limit + 1 - text.size()));
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return {std::nullopt, "cannot be read (" + std::string(std::strerror(errno)) + ")"};
    // The end of a regular file, or of a pipe that has given its text.
    if (!pipe || (n == 0 && !text.empty())) break;
    // A pipe with no writer yet (read gives 0) or with nothing yet (EAGAIN).
    if (stopRequested && stopRequested()) return {std::nullopt, "", true};
    if (std::chrono::steady_clock::now() >= waitEnd) {
      return {std::nullopt, "is a pipe that gave nothing within " +
                                std::to_string(std::chrono::duration_cast<std::chrono::seconds>(pipeWait).count()) +
                                " s"};
    }
    pollfd ready{in.fd, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(kPipePoll.count())) > 0 && n == 0) std::this_thread::sleep_for(kPipePoll);
  }
  return {std::move(text), ""};
}

LocalTime LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  LocalTime local;
  ::localtime_r(&now, &local.fields);
  local.offsetSeconds = local.fields.tm_gmtoff;
  return local;
}

}  // namespace rivo::cli
