/*
 * Coin arithmetic on copies of the counts: the callers' arrays stay as they were, and a payout
 * that fails leaves nothing half taken. Coin i has its automatically refilled tube at index i and
 * its manually refilled one at i + kAutoTubes.
 */
#include "sim/CoinChange.h"

#include <algorithm>

namespace rivo::sim {

int CoinTotal(const CoinCounts& coins) {
  int total = 0;
  for (std::size_t i = 0; i < coins.size(); ++i) total += coins[i] * kCoinValues[i];
  return total;
}

std::optional<TubeCounts> PayOut(TubeCounts tubes, int amount) {
  if (amount < 0) return std::nullopt;
  for (int coin = static_cast<int>(kCoinValues.size()) - 1; coin >= 0; --coin) {
    const int value = kCoinValues[static_cast<std::size_t>(coin)];
    for (const int tube : {coin, coin + kAutoTubes}) {
      // Bounded by stock and by need: for 700 yen with three 500s in the tube, min(3, 1) takes one
      // and leaves 200 for the smaller coins.
      const int taken = std::min(tubes[static_cast<std::size_t>(tube)], amount / value);
      tubes[static_cast<std::size_t>(tube)] -= taken;
      amount -= taken * value;
    }
  }
  if (amount != 0) return std::nullopt;
  return tubes;
}

TubeCounts StoreCoins(TubeCounts tubes, const CoinCounts& coins) {
  for (int coin = 0; coin < static_cast<int>(coins.size()); ++coin) {
    int& count = tubes[static_cast<std::size_t>(coin)];
    count = std::min(kAutoTubeLimit, count + coins[static_cast<std::size_t>(coin)]);
  }
  return tubes;
}

std::vector<int> CoinsMaking(int yen) {
  std::vector<int> coins;
  for (auto value = kCoinValues.rbegin(); value != kCoinValues.rend(); ++value) {
    for (; yen >= *value; yen -= *value) coins.push_back(*value);
  }
  // 385 ends with 5 left over, so the coins gathered for 380 are dropped.
  if (yen != 0) coins.clear();
  return coins;
}

std::optional<int> CoinIndex(int yen) {
  const auto found = std::find(kCoinValues.begin(), kCoinValues.end(), yen);
  if (found == kCoinValues.end()) return std::nullopt;
  return static_cast<int>(found - kCoinValues.begin());
}

}  // namespace rivo::sim
