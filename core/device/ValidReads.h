#pragma once

#include <cstdint>
#include <string>

#include "core/device/CheckedSeries.h"
#include "core/device/DeviceState.h"
#include "core/device/Fields.h"
#include "core/device/UnitRecord.h"
#include "core/device/ValidRead.h"

namespace rivo {

// The reading series for a front end that shows or writes what it reads:
// each ends at the first exchange whose reply does not count (see
// ReplyNeed::Figures) and then gives no value at all, only where it ended.

// The version read ("RVV"): the text as the unit sent it and the number in it.
struct UnitVersion {
  std::string text;
  std::int32_t firmwareVersion = 0;

  friend bool operator==(const UnitVersion&, const UnitVersion&) = default;
};
[[nodiscard]] ValidRead<UnitVersion> ReadVersion(CheckedSeries& series);

// The full read of a unit with this firmware version: slots 0 to 39 and the
// version.
[[nodiscard]] ValidRead<DeviceState> FullRead(CheckedSeries& series, std::int32_t firmwareVersion);

// The counter refresh into a copy of `from`: its counters' slots read afresh,
// the others kept.
[[nodiscard]] ValidRead<DeviceState> CounterRefresh(CheckedSeries& series, const DeviceState& from);

// A payload of one field ("RVQ", "RVRPn", "RVROn", ...).
[[nodiscard]] ValidRead<std::int32_t> ReadSingle(CheckedSeries& series, const Command& command);

// A tube layout ("RVMN", "RVMS", "RVMX").
[[nodiscard]] ValidRead<TubeLayout> ReadTubes(CheckedSeries& series, const Command& command);

// The three sales options ("RVRO1" to "RVRO3").
using SalesOptionValues = std::array<std::int32_t, kOptionCount>;
[[nodiscard]] ValidRead<SalesOptionValues> ReadSalesOptions(CheckedSeries& series);

// "RVY" then "RVP": the lamp flags, the signals and the operating state.
[[nodiscard]] ValidRead<PollReading> ReadPoll(CheckedSeries& series);

}  // namespace rivo
