// Terminal, signals and local time on POSIX systems.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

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

std::string HostName() {
  char name[256] = "";
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
  return name;
}

LocalTime LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  LocalTime local;
  ::localtime_r(&now, &local.fields);
  local.offsetSeconds = local.fields.tm_gmtoff;
  return local;
}

}  // namespace rivo::cli
