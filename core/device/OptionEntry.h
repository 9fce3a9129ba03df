#pragma once

#include <array>
#include <cstdint>

#include "core/device/DeviceState.h"
#include "core/device/SalesOptions.h"

namespace rivo {

// The entry of an option box that a sales option selects: the value is the
// entry's index. A value the box has no entry for selects none (-1).
[[nodiscard]] constexpr int OptionEntryFor(std::int32_t value, int entryCount) {
  return value >= 0 && value < entryCount ? static_cast<int>(value) : -1;
}

// How many entries the list of each sales option (1 to 3) has: option 1
// without limit and 1 to 10 times; options 2 and 3 two entries each. A value
// from 0 to one less is one the unit takes.
[[nodiscard]] constexpr int OptionEntryCount(int option) {
  constexpr std::array<int, kOptionCount> kEntries{11, 2, 2};
  return kEntries.at(OptionIndex(option));
}

}  // namespace rivo
