#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/device/CheckedSeries.h"
#include "core/device/Commands.h"
#include "core/device/SeriesEnd.h"
#include "core/operations/HostControlSeries.h"
#include "core/operations/RestartWait.h"

namespace rivo {

// The write series for a front end that reports what happened: each step's
// reply is looked at, the series ends at the first one that does not count,
// and every way out leaves host-control mode (HostControlSeries).

// How a write series ended.
struct WriteOutcome {
  std::optional<SeriesEnd> end;  // none: every step was done
  HostControlExit hostControl = HostControlExit::NotEntered;
  std::vector<std::string> written;  // the writes the unit accepted, in order
  // A write that went out but got no valid reply: the unit may have acted on it.
  std::optional<std::string> unconfirmed;
  // What "RVU0" got; no value when it was not sent or its line went away.
  std::optional<ReplyStatus> leaveStatus;

  [[nodiscard]] bool Done() const { return !end.has_value(); }
};

// Leaves host-control mode (once) and tells how the series ended.
[[nodiscard]] WriteOutcome LeaveHostControl(HostControlSeries& hostControl);

// Host control, the commands in turn up to the first the unit does not
// accept, leaving host control. For writes that take effect at once.
[[nodiscard]] WriteOutcome WriteInHostControl(CheckedSeries& series, const std::vector<Command>& commands);

// Host control, "RVSPn=XXXX", leaving host control.
[[nodiscard]] WriteOutcome WritePrice(CheckedSeries& series, int column, std::int32_t yen);

// Host control, "RVZ0", leaving host control.
[[nodiscard]] WriteOutcome ClearCounters(CheckedSeries& series);

struct BatchOutcome {
  WriteOutcome write;
  RestartOutcome restart = RestartOutcome::NotAsked;  // NotAsked: the series ended before the restart
};

struct RestartWaitTimes {
  std::chrono::milliseconds limit = kRestartLimit;
  std::chrono::milliseconds pause = kRestartPause;
};

// The batch writes: host control, the settings, "RVW", "RVF" twice, then the
// wait for the unit to answer the handshake again, opening its port again if
// the line went away meanwhile. A restart ends host-control mode: "RVU0" is
// sent only when the series ends before the restart, when it is stopped
// during the wait, or when no "RVF" was answered accepted or resetting (the
// unit may not have restarted at all).
[[nodiscard]] BatchOutcome WriteAndRestart(CheckedSeries& series, const std::vector<Command>& settings,
                                           RestartWaitTimes times = {});

}  // namespace rivo
