// status and watch: the poll tick, once or on and on.
#include <algorithm>
#include <thread>

#include "cli/Platform.h"
#include "cli/PollOutput.h"
#include "cli/Session.h"
#include "core/connection/StatusLineText.h"
#include "core/device/UnitReads.h"

namespace rivo::cli {
namespace {

constexpr std::chrono::milliseconds kStopCheck{10};

[[nodiscard]] PollSnapshot Snapshot(const PollReading& poll) {
  return PollSnapshot{StatusLineText(poll.portStatus), poll, std::nullopt};
}

// Sleeps `pause` in short steps, so that Ctrl-C ends the wait at once.
void PauseUnlessStopped(std::chrono::milliseconds pause) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + pause;
  while (!StopRequested() && Clock::now() < end) {
    std::this_thread::sleep_for(std::min<Clock::duration>(kStopCheck, end - Clock::now()));
  }
}

}  // namespace

ExitCode RunStatus(const Invocation&, Session& session) {
  const PollSnapshot snapshot = Snapshot(ReadPoll(session.line.Link()));
  if (session.LineFailed()) return session.LineFailure();
  session.out << FormatStatus(snapshot) << std::flush;
  return ExitCode::Done;
}

// Watching only reads: it never enters host-control mode, so Ctrl-C leaves
// nothing to undo and ends with exit code 0. Like the window's poll it goes
// on through failed exchanges, showing the communication error as the state.
ExitCode RunWatch(const Invocation& invocation, Session& session) {
  session.line.EndSeriesOnFailure(false);
  DeviceState counters;
  counters.firmwareVersion() = session.unit.firmwareVersion;
  bool refreshed = false;
  std::optional<PollSnapshot> before;
  int tickCounter = 0;
  while (!StopRequested()) {
    PollSnapshot now = Snapshot(PollTick(session.line.Link(), counters, tickCounter, [&] { refreshed = true; }));
    if (refreshed) now.counters = counters;
    session.out << DescribeChanges(before, now, IsoTimeStamp(LocalTimeNow())) << std::flush;
    before = std::move(now);
    PauseUnlessStopped(invocation.interval);
  }
  return ExitCode::Done;
}

}  // namespace rivo::cli
