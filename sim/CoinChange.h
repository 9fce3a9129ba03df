#pragma once

#include <array>
#include <optional>
#include <vector>

#include "sim/UnitState.h"

namespace rivo::sim {

using TubeCounts = std::array<int, kTubes>;
using CoinCounts = std::array<int, 4>;  // per coin value 10, 50, 100, 500

[[nodiscard]] int CoinTotal(const CoinCounts& coins);

// Pays `amount` yen out of the tubes, largest coins first, taking from the
// automatically refilled tube of a value before its manually refilled one.
// Each coin value divides the next, so largest-first finds a way whenever
// one exists. nullopt when the tubes cannot make the amount exactly.
[[nodiscard]] std::optional<TubeCounts> PayOut(TubeCounts tubes, int amount);

// Coins taken in go to the automatically refilled tube of their value while it
// has room on the wire; the rest drop into the cash box and are not counted.
[[nodiscard]] TubeCounts StoreCoins(TubeCounts tubes, const CoinCounts& coins);

// The coins that make `yen`, largest first; empty when coins cannot make it.
[[nodiscard]] std::vector<int> CoinsMaking(int yen);

// The coin value's index (0-3) in kCoinValues, or nullopt for anything else.
[[nodiscard]] std::optional<int> CoinIndex(int yen);

}  // namespace rivo::sim
