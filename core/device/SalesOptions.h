#pragma once

#include <array>
#include <cstddef>

#include "core/device/DeviceState.h"

namespace rivo {

// The unit's sales options by the number "RVROn" and "RVSOn" give them.
inline constexpr int kConsecutiveSalesOption = 1;
inline constexpr int kBuzzerOption = 2;
// Its entry 1 prices in 100-yen steps.
inline constexpr int kPriceUnitOption = 3;

// The order in which the options are written: the unit takes the price unit
// before the buzzer option.
inline constexpr std::array<int, kOptionCount> kOptionWriteOrder{kConsecutiveSalesOption, kPriceUnitOption,
                                                                 kBuzzerOption};

// Where option `option` (1 to 3) stands in an array of the three options.
[[nodiscard]] constexpr std::size_t OptionIndex(int option) { return static_cast<std::size_t>(option - 1); }

}  // namespace rivo
