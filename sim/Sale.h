#pragma once

#include <cstdint>
#include <optional>

#include "sim/CoinChange.h"
#include "sim/Phase.h"
#include "sim/UnitState.h"

namespace rivo::sim {

// Output signal bits (bit i = output i).
inline constexpr std::uint8_t kSalePossibleBit = 0x01;  // << column index 0-3
inline constexpr std::uint8_t kSelectionAcceptedBit = 0x10;
inline constexpr std::uint8_t k100YenChangeOutBit = 0x20;
inline constexpr std::uint8_t k10YenChangeOutBit = 0x40;
inline constexpr std::uint8_t kNormalOperationBit = 0x80;

// The tube counts after selling column `column` (0-3) for the inserted coins:
// the coins go in, the change comes out. nullopt when the column cannot be
// sold: no price, too little money, or change the tubes cannot make.
[[nodiscard]] std::optional<TubeCounts> TubesAfterSale(const UnitState& state, int column);

// The eight output signals as the unit drives them. `selectionAccepted` holds
// while the unit settles a sale it has just made.
[[nodiscard]] std::uint8_t OutputSignals(const UnitState& state, Phase phase, bool selectionAccepted);

}  // namespace rivo::sim
