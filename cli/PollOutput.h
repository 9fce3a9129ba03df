#pragma once

#include <optional>
#include <string>

#include "core/device/UnitRecord.h"
#include "core/device/DeviceState.h"

namespace rivo::cli {

// What one poll tick learnt, with the counters of the last refresh if there
// was one: what status and watch print.
struct PollSnapshot {
  std::string stateText;  // the window's status line text for the "RVP" status
  PollReading poll;
  std::optional<DeviceState> counters;  // the counter refresh's slots
};

// status: one line per item.
//   state    通常状態です. (status 0)
//   inputs   0 5          (the signals that are on, "-" for none)
//   outputs  7
//   lamps    lower on, upper off
[[nodiscard]] std::string FormatStatus(const PollSnapshot& snapshot);

// watch: the items that differ from `before` (all of them without one) as
// "name=value" words after the time stamp, ending in a line feed; empty when
// nothing changed. Counters that `before` lacks are all news.
[[nodiscard]] std::string DescribeChanges(const std::optional<PollSnapshot>& before, const PollSnapshot& now,
                                          const std::string& timeStamp);

}  // namespace rivo::cli
