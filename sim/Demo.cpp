#include "sim/Demo.h"

#include <algorithm>

#include "sim/CoinChange.h"

namespace rivo::sim {
namespace {

// Between two coins of one customer.
inline constexpr std::chrono::milliseconds kCoinPause{400};
// From choosing a column to the first coin.
inline constexpr std::chrono::milliseconds kChoosePause{800};
// How often a unit that is not ready is looked at again.
inline constexpr std::chrono::milliseconds kNotReadyPause{1000};
// After a sale, a refund, or finding no priced column.
inline constexpr std::chrono::milliseconds kAfterSalePause{3000};
// Every this many customers one changes their mind.
inline constexpr int kRefundEvery = 5;

}  // namespace

DemoScript::DemoScript(std::uint32_t seed) : random_(seed) {}

DemoStep DemoScript::Next(UnitModel& unit, UnitModel::Clock::time_point now) {
  unit.Advance(now);
  if (unit.CurrentPhase() != Phase::Ready) return {kNotReadyPause, ""};
  switch (stage_) {
    case Stage::Choose: return Choose(unit.State());
    case Stage::Insert: {
      const int coin = coins_.back();
      coins_.pop_back();
      if (coins_.empty()) stage_ = Stage::Decide;
      if (!unit.Insert(coin, now)) {
        stage_ = Stage::Decide;
        return {kCoinPause, std::to_string(coin) + " yen rejected"};
      }
      return {kCoinPause, "insert " + std::to_string(coin) + " (inserted " + std::to_string(InsertedAmount(unit.State())) +
                          ")"};
    }
    case Stage::Decide: return Decide(unit, now);
  }
  return {kNotReadyPause, ""};
}

DemoStep DemoScript::Choose(const UnitState& state) {
  std::vector<int> priced;
  for (int column = 1; column <= kColumns; ++column) {
    const int price = state.columnPrice[static_cast<std::size_t>(column - 1)];
    if (price > 0 && price <= kInsertLimit) priced.push_back(column);
  }
  if (priced.empty()) return {kAfterSalePause, "no column has a price"};
  column_ = priced[std::uniform_int_distribution<std::size_t>(0, priced.size() - 1)(random_)];
  const int price = state.columnPrice[static_cast<std::size_t>(column_ - 1)];
  // Half the customers pay exactly, the others with 500 yen coins.
  if (std::bernoulli_distribution(0.5)(random_)) {
    coins_ = CoinsMaking(price);
  } else {
    coins_.assign(static_cast<std::size_t>((price + 499) / 500), 500);
  }
  std::reverse(coins_.begin(), coins_.end());  // taken from the back: largest first
  ++customers_;
  stage_ = coins_.empty() ? Stage::Decide : Stage::Insert;
  return {kChoosePause, "customer " + std::to_string(customers_) + " wants column " + std::to_string(column_) + " (" +
                      std::to_string(price) + " yen)"};
}

DemoStep DemoScript::Decide(UnitModel& unit, UnitModel::Clock::time_point now) {
  stage_ = Stage::Choose;
  coins_.clear();
  if (customers_ % kRefundEvery == 0) {
    return {kAfterSalePause, "changed their mind: refund " + std::to_string(unit.Refund(now)) + " yen"};
  }
  const SaleResult result = unit.Sell(column_, now);
  if (result == SaleResult::Sold) return {kAfterSalePause, "sold column " + std::to_string(column_)};
  const int refunded = unit.Refund(now);
  return {kAfterSalePause, "column " + std::to_string(column_) + ": " + SaleResultName(result) + ", refund " +
                       std::to_string(refunded) + " yen"};
}

}  // namespace rivo::sim
