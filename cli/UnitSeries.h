#pragma once

#include <string>

#include "cli/UnitLine.h"
#include "device/DeviceState.h"
#include "device/Fields.h"

namespace rivo::cli {

// The unit's read sequences over the command line's line, in the window's
// order of exchanges.

// The full read: slots 0-39 (the refund total only from firmware 200).
void ReadAll(UnitLine& line, DeviceState& state);
// The counter refresh: sales counters, totals, tube counts, inserted amount.
void RefreshCounters(UnitLine& line, DeviceState& state);

// One poll tick's exchanges: "RVY", then "RVP", whose status is the unit's
// operating state.
struct PollResult {
  LampFlags lamps;
  PortSignals signals;
  ReplyStatus status = kNoValidReply;
  friend bool operator==(const PollResult&, const PollResult&) = default;
};
[[nodiscard]] PollResult PollOnce(UnitLine& line);

}  // namespace rivo::cli
