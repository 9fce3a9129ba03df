#pragma once

#include <cstdint>

namespace rivo {

// The entry of an option box that a sales option selects: the value is the
// entry's index. A value the box has no entry for selects none (-1).
[[nodiscard]] constexpr int OptionEntryFor(std::int32_t value, int entryCount) {
  return value >= 0 && value < entryCount ? static_cast<int>(value) : -1;
}

}  // namespace rivo
