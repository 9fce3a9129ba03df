// Terminal, signals and local time on POSIX systems.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <ctime>

#include "cli/Platform.h"

namespace rivo::cli {
namespace {

std::atomic<bool> stopRequested{false};

extern "C" void OnStopSignal(int) { stopRequested.store(true); }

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

bool StopRequested() { return stopRequested.load(); }

LocalTime LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  LocalTime local;
  ::localtime_r(&now, &local.fields);
  local.offsetSeconds = local.fields.tm_gmtoff;
  return local;
}

}  // namespace rivo::cli
