#pragma once

#include <functional>
#include <string>

#include "core/device/DeviceState.h"
#include "core/device/UnitRecord.h"
#include "core/link/DeviceLink.h"

namespace rivo {

// The reading series over the link. None of them looks at an exchange's
// status except the poll's "RVP": a failed exchange leaves a payload that
// reads 0 by the field rule, and every series runs to its end.

// The version read of a connection ("RVV"): stores firmwareVersion and gives
// the version text as the unit sent it.
[[nodiscard]] std::string ReadVersion(DeviceLink& link, DeviceState& state);

// The full read: "RVQ", prices, sales counters, options, totals, the
// change-matching counter, the three tube layouts and the inserted amount;
// 18 exchanges, 19 with the refund total (firmware 200 and later). Sets
// slots 0 to 39.
void FullRead(DeviceLink& link, DeviceState& state);

// The counter refresh: sales counters, totals, tube counts, inserted amount;
// 7 exchanges, 8 with the refund total.
void CounterRefresh(DeviceLink& link, DeviceState& state);

// "RVY" then "RVP".
[[nodiscard]] PollReading ReadPoll(DeviceLink& link);

// Every fifth poll tick refreshes the counters first.
inline constexpr int kTicksPerRefresh = 5;

// Counts one tick on the tick counter; true when this tick refreshes the
// counters, and then the counter starts again at 0.
[[nodiscard]] bool CountPollTick(int& tickCounter);

// One poll tick: on every fifth the counter refresh, then `countersRefreshed`
// (a window shows the counters before the poll's exchanges), then the poll.
[[nodiscard]] PollReading PollTick(DeviceLink& link, DeviceState& state, int& tickCounter,
                                   const std::function<void()>& countersRefreshed = {});

}  // namespace rivo
