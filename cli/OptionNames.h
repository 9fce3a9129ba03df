/*
 * Maps option numbers, counted from 1, to their JSON names and back, and joins the names into one
 * phrase.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/device/DeviceState.h"
#include "core/device/SalesOptions.h"

namespace rivo::cli {

// The sales options by their names in rivo-cli's JSON, option 1 to 3.
inline constexpr std::array<const char*, kOptionCount> kOptionNames{"consecutiveSales", "buzzer", "priceUnit"};

[[nodiscard]] inline std::string OptionName(int option) { return kOptionNames.at(OptionIndex(option)); }

[[nodiscard]] inline std::optional<int> OptionByName(std::string_view name) {
  for (std::size_t i = 0; i < kOptionNames.size(); ++i) {
    // "buzzer" is found at index 1 and gives option 2. The match is exact, so "Buzzer" finds
    // nothing.
    if (name == kOptionNames[i]) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

[[nodiscard]] inline std::string OptionNameList() {
  // Written out for three names; a fourth in kOptionNames would not show up here.
  return std::string(kOptionNames[0]) + ", " + kOptionNames[1] + " and " + kOptionNames[2];
}

}  // namespace rivo::cli
