// status and watch: the poll tick, once or on and on.
#include <thread>

#include "cli/Platform.h"
#include "cli/PollOutput.h"
#include "cli/Session.h"
#include "connection/StatusLineText.h"

namespace rivo::cli {
namespace {

// The window refreshes the counters on every fifth tick.
constexpr int kTicksPerRefresh = 5;
constexpr std::chrono::milliseconds kStopCheck{10};

[[nodiscard]] PollSnapshot Poll(Session& session) {
  PollSnapshot snapshot;
  snapshot.poll = PollOnce(session.line);
  snapshot.stateText = StatusLineText(snapshot.poll.status).toStdString();
  return snapshot;
}

// Sleeps `pause` in short steps, so that Ctrl-C ends the wait at once.
void PauseUnlessStopped(std::chrono::milliseconds pause) {
  const auto end = std::chrono::steady_clock::now() + pause;
  while (!StopRequested() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kStopCheck, end - std::chrono::steady_clock::now()));
  }
}

}  // namespace

ExitCode RunStatus(const Invocation&, Session& session) {
  const PollSnapshot snapshot = Poll(session);
  if (session.LineFailed()) return session.LineFailure();
  session.out << FormatStatus(snapshot) << std::flush;
  return ExitCode::Done;
}

// Watching only reads: it never enters host-control mode, so Ctrl-C leaves
// nothing to undo and ends with exit code 0.
ExitCode RunWatch(const Invocation& invocation, Session& session) {
  session.line.KeepGoingOnFailure();
  DeviceState counters;
  counters.firmwareVersion() = session.unit.firmwareVersion;
  bool refreshed = false;
  std::optional<PollSnapshot> before;
  int tag = 0;
  while (!StopRequested()) {
    if (++tag >= kTicksPerRefresh) {
      tag = 0;
      RefreshCounters(session.line, counters);
      refreshed = true;
    }
    PollSnapshot now = Poll(session);
    if (refreshed) now.counters = counters;
    session.out << DescribeChanges(before, now, IsoTimeStamp(LocalTimeNow())) << std::flush;
    before = std::move(now);
    PauseUnlessStopped(invocation.interval);
  }
  return ExitCode::Done;
}

}  // namespace rivo::cli
