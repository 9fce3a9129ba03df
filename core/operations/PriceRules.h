#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/device/DeviceState.h"

namespace rivo {

inline constexpr std::int32_t kLowestPrice = 0;
inline constexpr std::int32_t kHighestPrice = 6990;

// The price unit the operator has chosen in the price-unit option list.
enum class PriceUnit { TenYen, HundredYen };

// The outcome of checking a typed price, in the order the rules apply.
enum class PriceVerdict {
  Accepted,
  NotValid,              // no number, outside 0..6990, or not in 10-yen steps
  NotInHundredYenUnits,  // 100-yen units chosen and not a multiple of 100
};

// Sales columns are numbered 1 to 4.
[[nodiscard]] constexpr bool IsSalesColumn(int column) { return column >= 1 && column <= kColumnCount; }

// Item 1 of the price-unit list is the 100-yen unit; item 0, and a list with
// no item selected (-1), price in 10-yen steps.
[[nodiscard]] PriceUnit PriceUnitFromOption(int selectedItem);

[[nodiscard]] PriceVerdict CheckPrice(std::optional<std::int32_t> price, PriceUnit unit);

// The message box text for a refused price; empty for an accepted one.
[[nodiscard]] std::string PriceRefusalText(PriceVerdict verdict);

// The dialog's texts for the price of sales column `column` (1 to 4).
[[nodiscard]] std::string PriceLabel(int column);
[[nodiscard]] std::string PriceHint();

}  // namespace rivo
