#include "core/operations/CheckedWrites.h"

namespace rivo {
namespace {

// An "RVF" answered accepted or resetting: the unit is restarting.
[[nodiscard]] bool RestartSeen(const std::optional<Reply>& reply) {
  return reply && (reply->status == kAccepted || reply->status == kResetting);
}

}  // namespace

WriteOutcome LeaveHostControl(HostControlSeries& hostControl) {
  WriteOutcome outcome;
  outcome.hostControl = hostControl.Leave();
  outcome.end = hostControl.Series().End();
  outcome.written = hostControl.Written();
  outcome.unconfirmed = hostControl.Unconfirmed();
  outcome.leaveStatus = hostControl.LeaveStatus();
  return outcome;
}

WriteOutcome WriteInHostControl(CheckedSeries& series, const std::vector<Command>& commands) {
  HostControlSeries hostControl(series);
  if (hostControl.Enter()) {
    for (const Command& command : commands) {
      if (!hostControl.Write(command)) break;
    }
  }
  return LeaveHostControl(hostControl);
}

WriteOutcome WritePrice(CheckedSeries& series, int column, std::int32_t yen) {
  return WriteInHostControl(series, {cmd::SetPrice(column, yen)});
}

WriteOutcome ClearCounters(CheckedSeries& series) { return WriteInHostControl(series, {cmd::ClearCounters()}); }

BatchOutcome WriteAndRestart(CheckedSeries& series, const std::vector<Command>& settings, RestartWaitTimes times) {
  HostControlSeries hostControl(series);
  if (!hostControl.Enter()) return {LeaveHostControl(hostControl), RestartOutcome::NotAsked};
  for (const Command& command : settings) {
    if (!hostControl.Write(command)) return {LeaveHostControl(hostControl), RestartOutcome::NotAsked};
  }
  if (!hostControl.Write(cmd::Store())) return {LeaveHostControl(hostControl), RestartOutcome::NotAsked};

  // Both restart commands go out whatever the first got, as in the window: a
  // unit that missed the first hears the second.
  const bool first = RestartSeen(series.Exchange(cmd::Restart(true), ReplyNeed::Restart));
  const bool second = RestartSeen(series.Exchange(cmd::Restart(false), ReplyNeed::Restart));
  if (series.Ended()) {
    // Stopped after a restart the unit said it began: its restart ends host control.
    if (first || second) hostControl.UnitRestarted(false);
    return {LeaveHostControl(hostControl), RestartOutcome::NotAsked};
  }

  const RestartOutcome restart =
      WaitForRestart(HandshakeReopening(series.Link()), [&series] { return series.StopRequested(); }, times.limit,
                     times.pause);
  // Only a unit seen restarting and back again needs no "RVU0"; one that
  // never said it restarts may still be in host-control mode.
  if (first || second) hostControl.UnitRestarted(restart == RestartOutcome::Back);
  return {LeaveHostControl(hostControl), restart};
}

}  // namespace rivo
