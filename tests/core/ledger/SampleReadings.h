#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "core/ledger/LedgerRecords.h"

namespace rivo::test {

// A reading whose every slot differs from every other and from the other
// readings' (so that a column stored in the wrong place shows), with the
// extremes of a 32-bit slot in two of them.
[[nodiscard]] inline ledger::Reading SampleReading(const std::string& unit, ledger::UtcMilliseconds time,
                                                   int seed = 1) {
  ledger::Reading reading;
  reading.unit = unit;
  reading.time = time;
  reading.utcOffsetSeconds = 9 * 3600;
  reading.port = "/dev/ttyUSB0";
  reading.versionText = "RIVO Ver2.10";
  for (std::size_t slot = 0; slot < reading.state.slot.size(); ++slot) {
    reading.state.slot[slot] = seed * 1000 + static_cast<std::int32_t>(slot);
  }
  reading.state.slot[DeviceState::kTotalSalesSlot] = std::numeric_limits<std::int32_t>::max();
  reading.state.slot[DeviceState::kInsertedAmountSlot] = std::numeric_limits<std::int32_t>::min();
  return reading;
}

}  // namespace rivo::test
