/*
 * Works out whether a column can be sold and which output signals follow from that. Both functions
 * only read the state; OutputSignals runs TubesAfterSale as a trial for each column and discards
 * the counts.
 */
#include "sim/Sale.h"

namespace rivo::sim {

std::optional<TubeCounts> TubesAfterSale(const UnitState& state, int column) {
  if (column < 0 || column >= kColumns) return std::nullopt;
  const int price = state.columnPrice[static_cast<std::size_t>(column)];
  const int inserted = CoinTotal(state.insertedCoins);
  if (price <= 0 || inserted < price) return std::nullopt;
  // The inserted coins are stored before the change is paid, so they can serve as change
  // themselves.
  return PayOut(StoreCoins(state.tubeCount, state.insertedCoins), inserted - price);
}

std::uint8_t OutputSignals(const UnitState& state, Phase phase, bool selectionAccepted) {
  std::uint8_t outputs = 0;
  if (phase == Phase::Ready) {
    for (int column = 0; column < kColumns; ++column) {
      // Column 2 sets 0x01 << 2 = 0x04.
      if (TubesAfterSale(state, column)) outputs |= static_cast<std::uint8_t>(kSalePossibleBit << column);
    }
  }
  if (selectionAccepted && phase == Phase::Settling) outputs |= kSelectionAcceptedBit;
  if (state.tubeCount[2] + state.tubeCount[6] == 0) outputs |= k100YenChangeOutBit;
  // In 100 yen price steps the unit gives no 10 yen change and says nothing of it.
  const bool hundredYenSteps = state.salesOption[kPriceUnitOption] == 1;
  if (!hundredYenSteps && state.tubeCount[0] + state.tubeCount[4] == 0) outputs |= k10YenChangeOutBit;
  if (phase != Phase::Restarting) outputs |= kNormalOperationBit;
  return outputs;
}

}  // namespace rivo::sim
