#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/device/DeviceState.h"
#include "core/device/Fields.h"
#include "core/link/DeviceLink.h"
#include "core/operations/PriceRules.h"
#include "core/operations/SettingsWriteSeries.h"

namespace rivo {

// The write series over the link. They go on whatever the unit answers: a
// refused or failed exchange shows only in what a later read finds. What needs
// the operator's answer stays with the front end, which calls these between
// its questions.

// Runs after each full read inside a series, so that a front end can show the
// record before the series goes on.
using AfterFullRead = std::function<void()>;

// The end of a series in host-control mode. In manual mode the I/O port panel
// holds the unit in host-control mode, so it is not left.
void LeaveHostControlUnlessManual(DeviceLink& link, bool manualMode);

// Checks a typed price against the price rules and, when they accept it,
// stores it as the price of sales column `column` (1 to 4; another number is
// refused as not valid).
[[nodiscard]] PriceVerdict EnterPrice(DeviceState& state, int column, std::optional<std::int32_t> typed,
                                      PriceUnit unit);

// Writes the price the record holds for sales column `column`: host control,
// "RVSPn=XXXX", and leaving host control unless in manual mode. Nothing for a
// column outside 1 to 4.
void WritePrice(DeviceLink& link, const DeviceState& state, int column, bool manualMode);

// Checks a typed reference count for tube `tube` (1 to 8; another number is
// refused) and, when the limits accept it, stores it; nothing is sent until
// the batch write.
[[nodiscard]] bool EnterReferenceCount(DeviceState& state, int tube, std::optional<std::int32_t> typed);

// The batch writes: the settings, store, restart. The unit restarts and drops
// the line afterwards; host control is not left.
void WriteSalesOptions(DeviceLink& link, const SalesOptionChoice& choice);
void WriteReferenceCounts(DeviceLink& link, const DeviceState& state);

// Counter clear: host control, "RVZ0", leave unless manual, then the full read.
void ClearCounters(DeviceLink& link, DeviceState& state, bool manualMode, const AfterFullRead& afterFullRead = {});

// Change matching, first half: host control and "RVER"; the report the unit
// gave (whatever came back: a missing one reads 0 throughout).
[[nodiscard]] ChangeMatchReport StartChangeMatching(DeviceLink& link, const DeviceState& state);

// Change matching, second half, once the operator has answered the report:
// after a refill "RVEJ" and a full read; in every case "RVEQ" and a full read;
// then leaving host control unless in manual mode.
void FinishChangeMatching(DeviceLink& link, DeviceState& state, bool refilled, bool manualMode,
                          const AfterFullRead& afterFullRead = {});

}  // namespace rivo
