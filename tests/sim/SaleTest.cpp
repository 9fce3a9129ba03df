/*
 * Checks how money moves through UnitModel: coins wait as inserted money, a sale stores them in
 * the tubes and pays change out of the same tubes, and a refund or restart hands them back.
 * OutputSignals, PayOut and StoreCoins are called directly on plain state, without a unit. Time is
 * passed in as an argument, so settling is tested by adding to one start instant instead of
 * sleeping. Tube arrays hold the automatic tubes for 10, 50, 100 and 500 yen first, then the
 * manual tubes in the same order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "sim/CoinChange.h"
#include "sim/Sale.h"
#include "sim/UnitModel.h"
#include "tests/support/RowName.h"

namespace rivo::sim {
namespace {

using namespace std::chrono_literals;
using Clock = UnitModel::Clock;

const Clock::time_point kStart = Clock::time_point{} + 1h;

// ---------------------------------------------------------------------------
// A sale: the coins go into the tubes, the change comes out of them.

struct SaleRow {
  const char* name;
  TubeCounts tubes;
  std::vector<int> coins;
  // Counts from 1, while the arrays in the state count from 0: column 3 is salesCounter[2].
  int column;
  SaleResult result;
  TubeCounts tubesAfter;
};

class Sale : public testing::TestWithParam<SaleRow> {};

TEST_P(Sale, TubesAndResultFollowTheCoins) {
  UnitState state;  // prices 120, 150, 500, 1500
  state.tubeCount = GetParam().tubes;
  UnitModel unit(state);
  // A refused coin would leave the row testing another amount than its result is based on, so the
  // test ends there.
  for (int coin : GetParam().coins) ASSERT_TRUE(unit.Insert(coin, kStart));
  EXPECT_EQ(unit.Sell(GetParam().column, kStart), GetParam().result);
  EXPECT_EQ(unit.State().tubeCount, GetParam().tubesAfter);
}

constexpr TubeCounts kTubes{35, 28, 40, 20, 520, 180, 200, 90};

// Change is paid after the inserted coins are stored. 500 yen for column 1 leaves 380, paid as
// 3x100, 1x50 and 3x10, so the automatic tubes go from 35, 28, 40, 20 to 32, 27, 37, 21. With
// those tubes empty, the 350 yen for column 2 come from the manual ones as 3x100 and 5x10. 170 yen
// for column 2 works with empty tubes because the two 10 yen coins just paid in come straight
// back. A failed sale leaves the tubes as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sale,
    testing::Values(
        SaleRow{"ExactMoneyGoesIntoTheTubes", kTubes, {100, 10, 10}, 1, SaleResult::Sold,
                {37, 28, 41, 20, 520, 180, 200, 90}},
        SaleRow{"ChangeComesLargestCoinsFirst", kTubes, {500}, 1, SaleResult::Sold,
                {32, 27, 37, 21, 520, 180, 200, 90}},
        SaleRow{"ManualTubeHelpsWhenTheAutoTubeIsEmpty", {0, 0, 0, 0, 10, 0, 5, 0}, {500}, 2, SaleResult::Sold,
                {0, 0, 0, 1, 5, 0, 2, 0}},
        SaleRow{"ChangeFromTheCoinsJustInserted", {0, 0, 0, 0, 0, 0, 0, 0}, {100, 50, 10, 10}, 2, SaleResult::Sold,
                {0, 1, 1, 0, 0, 0, 0, 0}},
        SaleRow{"NoChangeLeavesEverything", {0, 0, 0, 0, 0, 0, 0, 0}, {500}, 1, SaleResult::NoChange,
                {0, 0, 0, 0, 0, 0, 0, 0}},
        SaleRow{"TooLittleMoney", kTubes, {100}, 2, SaleResult::TooLittleMoney, kTubes},
        SaleRow{"NoSuchColumn", kTubes, {500}, 5, SaleResult::NoSuchColumn, kTubes}),
    rivo::test::RowName());

TEST(SaleCounters, ASaleCountsAndSettles) {
  UnitModel unit;
  const UnitState before = unit.State();
  ASSERT_TRUE(unit.Insert(500, kStart));
  ASSERT_TRUE(unit.Insert(100, kStart));
  EXPECT_EQ(unit.Respond("RVC", kStart), "OK   :0258\r");  // 600 yen inserted

  // Column 3 costs 500, so 100 of the 600 yen go back as change; the sales total grows by the
  // price, not by the money paid in.
  ASSERT_EQ(unit.Sell(3, kStart), SaleResult::Sold);
  EXPECT_EQ(unit.State().salesCounter[2], before.salesCounter[2] + 1);
  EXPECT_EQ(unit.State().totalSales, before.totalSales + 500);
  EXPECT_EQ(InsertedAmount(unit.State()), 0);
  // Settling: the poll hears "BBUSY:" with "selection accepted" on.
  EXPECT_EQ(unit.Respond("RVP", kStart + 100ms), "BBUSY:0090\r");
  // Settling blocks a second sale at 100 ms. At 500 ms it is over, and the 0x10 bit has gone from
  // the signals.
  EXPECT_EQ(unit.Sell(3, kStart + 100ms), SaleResult::NotReady);
  EXPECT_EQ(unit.Respond("RVP", kStart + 500ms), "OK   :0080\r");
}

TEST(SaleCounters, CounterWrapsAfter65535) {
  UnitState state;
  state.salesCounter[0] = 0xFFFF;
  UnitModel unit(state);
  ASSERT_TRUE(unit.Insert(100, kStart));
  ASSERT_TRUE(unit.Insert(10, kStart));
  ASSERT_TRUE(unit.Insert(10, kStart));
  ASSERT_EQ(unit.Sell(1, kStart), SaleResult::Sold);
  // The query comes a second after the sale, when settling is over; earlier the header would be
  // BBUSY.
  EXPECT_EQ(unit.Respond("RVRC1", kStart + 1s), "OK   :0000\r");
}

TEST(SaleRefund, RefundHandsTheCoinsBackAndCountsThem) {
  UnitModel unit;
  const UnitState before = unit.State();
  ASSERT_TRUE(unit.Insert(100, kStart));
  ASSERT_TRUE(unit.Insert(50, kStart));
  // A refund bypasses the tubes, so their counts stay the same and only the refund total moves;
  // 150 yen reads back as hex 96.
  EXPECT_EQ(unit.Refund(kStart), 150);
  EXPECT_EQ(unit.State().totalRefunds, before.totalRefunds + 150);
  EXPECT_EQ(unit.State().tubeCount, before.tubeCount);
  EXPECT_EQ(unit.Respond("RVC", kStart), "BBUSY:0000\r");
  EXPECT_EQ(unit.Respond("RVREB", kStart + 1s), "OK   :00000096\r");
}

TEST(SaleRefund, NothingInsertedNothingToSettle) {
  UnitModel unit;
  EXPECT_EQ(unit.Refund(kStart), 0);
  // An empty refund must not start settling, or the unit would be busy with nothing to hand back.
  EXPECT_EQ(unit.CurrentPhase(), Phase::Ready);
}

TEST(SaleRefund, RestartHandsWaitingCoinsBack) {
  UnitModel unit;
  ASSERT_TRUE(unit.Insert(500, kStart));
  // Waiting coins are booked as a refund, so the money does not vanish from the totals.
  unit.Restart(kStart);
  EXPECT_EQ(InsertedAmount(unit.State()), 0);
  EXPECT_EQ(unit.State().totalRefunds, 500u);
}

struct InsertRow {
  const char* name;
  std::vector<int> before;
  int coin;
  bool taken;
};

class Insert : public testing::TestWithParam<InsertRow> {};

TEST_P(Insert, UnitTakesOnlyItsCoinsUpToTheLimit) {
  UnitModel unit;
  for (int coin : GetParam().before) ASSERT_TRUE(unit.Insert(coin, kStart));
  const int amount = InsertedAmount(unit.State());
  // A refused coin must leave the inserted amount as it was, which is why the amount is noted
  // first.
  EXPECT_EQ(unit.Insert(GetParam().coin, kStart), GetParam().taken);
  EXPECT_EQ(InsertedAmount(unit.State()), amount + (GetParam().taken ? GetParam().coin : 0));
}

// Nineteen 500 yen coins make 9500. Another 100 gives 9600 and is taken; another 500 would give
// 10000 and is refused.
INSTANTIATE_TEST_SUITE_P(
    Coins, Insert,
    testing::Values(InsertRow{"TenYen", {}, 10, true}, InsertRow{"FiveHundredYen", {}, 500, true},
                    InsertRow{"FiveYenIsNoCoinOfTheUnit", {}, 5, false},
                    InsertRow{"ThousandYenNoteIsNotTaken", {}, 1000, false},
                    InsertRow{"UpToTheLimit", std::vector<int>(19, 500), 100, true},
                    InsertRow{"BeyondTheLimit", std::vector<int>(19, 500), 500, false}),
    rivo::test::RowName());

// ---------------------------------------------------------------------------
// Output signals.

struct SignalRow {
  const char* name;
  std::function<void(UnitState&)> setUp;
  Phase phase;
  bool selectionAccepted;
  std::uint8_t outputs;
};

class Outputs : public testing::TestWithParam<SignalRow> {};

TEST_P(Outputs, SignalsFollowTheState) {
  UnitState state;
  GetParam().setUp(state);
  EXPECT_EQ(OutputSignals(state, GetParam().phase, GetParam().selectionAccepted), GetParam().outputs);
}

void Nothing(UnitState&) {}
void Inserted150(UnitState& s) { s.insertedCoins = {0, 1, 1, 0}; }

// The outputs are bits: 0x80 normal operation, 0x40 10 yen change out, 0x20 100 yen change out,
// 0x10 selection accepted, and one low bit per sellable column, column 1 at bit 0. 150 yen covers
// columns 1 and 2, so 0x80 + 0x03 gives 0x83. A change-out bit needs the automatic and the manual
// tube of that coin both empty.
INSTANTIATE_TEST_SUITE_P(
    Signals, Outputs,
    testing::Values(
        SignalRow{"ReadyWithoutMoney", Nothing, Phase::Ready, false, 0x80},
        SignalRow{"MoneyForColumns1And2", Inserted150, Phase::Ready, false, 0x83},
        SignalRow{"ColumnWithoutPriceIsNotSellable",
                  [](UnitState& s) {
                    Inserted150(s);
                    s.columnPrice[0] = 0;
                  },
                  Phase::Ready, false, 0x82},
        SignalRow{"OnlyTheExactPriceSellsWithoutChange",
                  [](UnitState& s) {
                    // One 500 yen coin and no change: columns 1 and 2 would need change, column 4
                    // costs 1500, so column 3 alone is left. 0x80 + 0x40 + 0x20 + 0x04 is 0xE4.
                    s.insertedCoins = {0, 0, 0, 1};
                    s.tubeCount = {};
                  },
                  Phase::Ready, false, 0xE4},
        SignalRow{"NoSaleWhileChangeMatching", Inserted150, Phase::ChangeMatching, false, 0x80},
        SignalRow{"SelectionAcceptedWhileSettlingASale", Nothing, Phase::Settling, true, 0x90},
        SignalRow{"RefundSettlesWithoutSelection", Nothing, Phase::Settling, false, 0x80},
        SignalRow{"NoNormalOperationWhileRestarting", Nothing, Phase::Restarting, false, 0x00},
        SignalRow{"HundredYenChangeOut", [](UnitState& s) { s.tubeCount[2] = s.tubeCount[6] = 0; }, Phase::Ready,
                  false, 0xA0},
        SignalRow{"HundredYenLeftInTheManualTube", [](UnitState& s) { s.tubeCount[2] = 0; }, Phase::Ready, false,
                  0x80},
        SignalRow{"TenYenChangeOut", [](UnitState& s) { s.tubeCount[0] = s.tubeCount[4] = 0; }, Phase::Ready, false,
                  0xC0},
        SignalRow{"TenYenChangeOutNotShownInHundredYenSteps",
                  [](UnitState& s) {
                    s.tubeCount[0] = s.tubeCount[4] = 0;
                    s.salesOption[2] = 1;
                  },
                  Phase::Ready, false, 0x80}),
    rivo::test::RowName());

// ---------------------------------------------------------------------------
// Paying out.

struct PayOutRow {
  const char* name;
  TubeCounts tubes;
  int amount;
  // Empty when the amount cannot be made. An amount of 0 succeeds and returns the tubes unchanged.
  std::optional<TubeCounts> after;
};

class PayOutChange : public testing::TestWithParam<PayOutRow> {};

TEST_P(PayOutChange, TubesMakeTheAmountOrNothingIsTaken) {
  EXPECT_EQ(PayOut(GetParam().tubes, GetParam().amount), GetParam().after);
}

// 4x10 + 1x50 is 90, so 100 yen cannot be made and the result is nullopt rather than a partial
// payment.
INSTANTIATE_TEST_SUITE_P(
    Amounts, PayOutChange,
    testing::Values(PayOutRow{"Nothing", {}, 0, TubeCounts{}},
                    PayOutRow{"AutoTubeBeforeManual", {1, 0, 0, 0, 1, 0, 0, 0}, 10, TubeCounts{0, 0, 0, 0, 1, 0, 0, 0}},
                    PayOutRow{"ManualWhenAutoIsEmpty", {0, 0, 0, 0, 1, 0, 0, 0}, 10, TubeCounts{}},
                    PayOutRow{"TensInsteadOfAFifty", {6, 0, 0, 0, 0, 0, 0, 0}, 60, TubeCounts{}},
                    PayOutRow{"CannotMakeIt", {4, 1, 0, 0, 0, 0, 0, 0}, 100, std::nullopt},
                    PayOutRow{"NegativeAmount", {}, -10, std::nullopt}),
    rivo::test::RowName());

// 254 + 3 would be 257, so the 10 yen tube stops at 255 and two coins are left over. The manual
// tubes stay at 0, as inserted coins do not go there.
TEST(StoreCoins, AutoTubeStopsAt255AndTheRestGoesToTheCashBox) {
  const TubeCounts after = StoreCoins({254, 0, 0, 0, 0, 0, 0, 0}, {3, 0, 1, 0});
  EXPECT_EQ(after, (TubeCounts{255, 0, 1, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace rivo::sim
