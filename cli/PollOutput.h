#pragma once

#include <optional>
#include <string>

#include "core/device/DeviceState.h"
#include "core/device/Fields.h"
#include "core/link/Reply.h"

namespace rivo::cli {

// What one poll tick learnt: the figures only from replies that counted, with
// the counters of the last refresh that counted if there was one. What status
// and watch print.
struct PollSnapshot {
  std::string stateText;  // the window's status line text for the "RVP" status
  ReplyStatus portStatus = kNoValidReply;
  std::optional<LampFlags> lamps;       // "RVY"
  std::optional<PortSignals> signals;   // "RVP"
  std::optional<DeviceState> counters;  // the counter refresh's slots
};

// status: one line per item; figures missing from the snapshot print as "?".
//   state    通常状態です. (status 0)
//   inputs   0,5          (the signals that are on, "-" for none)
//   outputs  7
//   lamps    lower on, upper off
[[nodiscard]] std::string FormatStatus(const PollSnapshot& snapshot);

// watch: the items that differ from `before` (all of them without one) as
// "name=value" words after the time stamp, ending in a line feed; empty when
// nothing changed. Items missing from `now` are not printed; counters that
// `before` lacks are all news.
[[nodiscard]] std::string DescribeChanges(const std::optional<PollSnapshot>& before, const PollSnapshot& now,
                                          const std::string& timeStamp);

// `now` with the figures it lacks taken from `before`: the next tick's
// baseline, so that figures a failed exchange did not bring are neither
// printed nor news when they come back unchanged.
[[nodiscard]] PollSnapshot WithLastKnown(PollSnapshot now, const std::optional<PollSnapshot>& before);

}  // namespace rivo::cli
