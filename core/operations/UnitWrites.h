#pragma once

#include <functional>

#include "core/device/DeviceState.h"
#include "core/device/Fields.h"
#include "core/link/DeviceLink.h"
#include "core/operations/SettingsWriteSeries.h"

namespace rivo {

// The window's write series over the link. They send and go on whatever the
// unit answers: a refused or failed exchange shows only in what a later read
// finds. The writes that look at each reply, end at the first that does not
// count and report it are those of CheckedWrites.h. What needs the operator's
// answer stays with the window, which calls these between its questions.

// Runs after each full read inside a series, so that a front end can show the
// record before the series goes on.
using AfterFullRead = std::function<void()>;

// The end of a series in host-control mode. In manual mode the I/O port panel
// holds the unit in host-control mode, so it is not left.
void LeaveHostControlUnlessManual(DeviceLink& link, bool manualMode);

// Sends the price the record holds for sales column `column`: host control,
// "RVSPn=XXXX", and leaving host control unless in manual mode. Nothing for a
// column outside 1 to 4.
void SendPrice(DeviceLink& link, const DeviceState& state, int column, bool manualMode);

// The batch writes: the settings, store, restart. The unit restarts and drops
// the line afterwards; host control is not left.
void WriteSalesOptions(DeviceLink& link, const SalesOptionChoice& choice);
void WriteReferenceCounts(DeviceLink& link, const DeviceState& state);

// Counter clear: host control, "RVZ0", leave unless manual, then the full read.
void SendCounterClear(DeviceLink& link, DeviceState& state, bool manualMode, const AfterFullRead& afterFullRead = {});

// Change matching, first half: host control and "RVER"; the report the unit
// gave (whatever came back: a missing one reads 0 throughout).
[[nodiscard]] ChangeMatchReport StartChangeMatching(DeviceLink& link, const DeviceState& state);

// Change matching, second half, once the operator has answered the report:
// after a refill "RVEJ" and a full read; in every case "RVEQ" and a full read;
// then leaving host control unless in manual mode.
void FinishChangeMatching(DeviceLink& link, DeviceState& state, bool refilled, bool manualMode,
                          const AfterFullRead& afterFullRead = {});

}  // namespace rivo
