/*
 * Checks the two ways the window reads the unit, the full read and the refreshing poll tick, down
 * to the commands sent, the slots stored and the texts shown. A test connects with a chosen
 * firmware version, changes the simulated unit where it needs to, runs one of the reads, and then
 * compares the window's record and its grids. The full read fills everything and sets the option
 * boxes, the coin buttons and the note; the refresh touches counters, sales and refund totals,
 * coins held and the inserted amount. Firmware from 200 on is also asked for refunds. Changes to
 * the unit show in the window only after the next read, so the order of these steps matters.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/KnownUnitTest.h"
#include "window/widgets/StringGrid.h"
#include "tests/support/CommandSeries.h"
#include "tests/support/RowName.h"
#include "tests/window/handlers/RefreshingTick.h"

namespace rivo {
namespace {


using Commands = std::vector<std::string>;
using Texts = std::vector<std::string>;
// Declared ahead because Operation points to a member of this class, while the class itself needs
// SeriesCase, which holds an Operation.
class ExchangeSeries;
// What the test drives: the full read, or the poll tick that refreshes the
// counters.
using Operation = void (ExchangeSeries::*)();

// ---------------------------------------------------------------------------
// The series of exchanges.

const Commands kFullReadBefore200 = test::FullReadSeries(false);
// A reference to the shared list, so these tests and the other users of that list expect the same
// series.
const Commands& kFullReadFrom200 = test::kFullReadSeries;
// The refreshing tick: the counters, then the tick's own exchanges.
const Commands kRefreshBefore200 = {"RVRC1", "RVRC2", "RVRC3", "RVRC4", "RVREA", "RVMN", "RVC", "RVY", "RVP"};
// RVREB is the one difference from the older series. It stands straight after RVREA, and the
// position counts because the series are compared in order.
const Commands kRefreshFrom200 = {"RVRC1", "RVRC2", "RVRC3", "RVRC4", "RVREA", "RVREB", "RVMN", "RVC", "RVY", "RVP"};

// One firmware version, one way of reading, and the exact commands that must result.
struct SeriesCase {
  const char* name;
  // GoogleTest finds this function through the type of its argument and prints the case's name in
  // place of its raw bytes.
  friend void PrintTo(const SeriesCase& c, std::ostream* os) { *os << c.name; }
  int firmwareVersion;
  Operation operation;
  Commands series;
};

// The two operations are public because the table of cases takes their addresses from outside the
// class.
class ExchangeSeries : public test::KnownUnitTest, public testing::WithParamInterface<SeriesCase> {
 public:
  void ReadAll() { View().ReadAllSettings(); }
  // Wraps the shared helper in a member without arguments, so that it has the same pointer type as
  // ReadAll.
  void RefreshingTick() { test::RunRefreshingTick(View(), Unit()); }
};

TEST_P(ExchangeSeries, SendsItsCommandsInOrder) {
  Connect(GetParam().firmwareVersion);
  // Connecting has its own exchanges; without this they would stand in front of the series under
  // test.
  Unit().ClearRecord();
  (this->*GetParam().operation)();
  EXPECT_EQ(Unit().Record(), GetParam().series);
}

// 199 and 200 lie on either side of the limit. Version 0 stands for a version that was not read
// and must get the older, shorter form.
INSTANTIATE_TEST_SUITE_P(
    Firmware, ExchangeSeries,
    testing::Values(SeriesCase{"FullReadVersion199", 199, &ExchangeSeries::ReadAll, kFullReadBefore200},
                    SeriesCase{"FullReadVersion200", 200, &ExchangeSeries::ReadAll, kFullReadFrom200},
                    SeriesCase{"FullReadVersion205", 205, &ExchangeSeries::ReadAll, kFullReadFrom200},
                    SeriesCase{"FullReadVersionUnread", 0, &ExchangeSeries::ReadAll, kFullReadBefore200},
                    SeriesCase{"RefreshVersion199", 199, &ExchangeSeries::RefreshingTick, kRefreshBefore200},
                    SeriesCase{"RefreshVersion200", 200, &ExchangeSeries::RefreshingTick, kRefreshFrom200}),
    rivo::test::RowName());

// ---------------------------------------------------------------------------
// What a full read stores and shows.

class FullRead : public test::KnownUnitTest {};

// Shows the state before anything is read, where the grids are blank rather than 0. In the calls
// to Column the last two numbers are the first and last row, both included, so 1 to 4 gives four
// texts. An index of -1 means that no entry is selected.
TEST_F(FullRead, WindowStartsWithEverySlotZeroAndNoValueShown) {
  EXPECT_TRUE(std::ranges::all_of(View().DeviceState().slot, [](std::int32_t v) { return v == 0; }));
  EXPECT_EQ(Column(*View().SalesGrid(), 1, 1, 4), Texts(4, ""));
  EXPECT_EQ(Column(*View().CoinGrid(), 3, 1, 8), Texts(8, ""));
  EXPECT_EQ(View().RepeatSalesBox()->currentIndex(), -1);
}

// The array lists the slots in order: slots 0 to 39 are filled by the read, and slot 40 is the
// version, which must come through unchanged.
TEST_F(FullRead, StoresSlotsZeroTo39AndKeepsTheVersion) {
  Connect(200);
  View().ReadAllSettings();
  // The groups start at slots 0, 4, 8, 16, 24, 32, 36, 39 and 40. A value in the wrong place
  // therefore shows up even where two groups hold similar numbers.
  const std::array<std::int32_t, kSlotCount> expected{
      100,  1500, 6990, 0,                                  // prices
      0,    7,    12345, 65535,                             // sales counters
      35,   28,   40,   255, 520,  180, 0,   65535,         // coins held
      30,   31,   32,   20,  500,  201, 202, 100,           // reference counts
      50,   51,   52,   53,  2000, 999, 998, 997,           // maximum counts
      123456, 12345, 7890, 660,                             // totals, matchings, refunds, inserted
      10,   1,    1,                                        // sales options
      0,                                                    // configuration flags
      200};                                                 // firmware version
  EXPECT_EQ(View().DeviceState().slot, expected);
}

// Sales counters show their last four digits, padded with zeros: 7 gives 0007, 12345 gives 2345
// and 65535 gives 5535. Prices and totals are shown as plain numbers.
TEST_F(FullRead, FillsSalesAndTotalGridsWithFourDigitCounters) {
  Connect(200);
  // A small count makes the padding visible; it must appear as 0007 in both total grids.
  ChangeUnit([](sim::UnitState& unit) { unit.changeMatchCount = 7; });
  View().ReadAllSettings();
  EXPECT_EQ(Column(*View().SalesGrid(), 1, 1, 4), (Texts{"100", "1500", "6990", "0"}));
  EXPECT_EQ(Column(*View().SalesGrid(), 2, 1, 4), (Texts{"0000", "0007", "2345", "5535"}));
  EXPECT_EQ(Column(*View().SalesTotalsGrid(), 1, 0, 2), (Texts{"123456", "7890", "0007"}));
  EXPECT_EQ(Column(*View().ChangeTotalsGrid(), 1, 0, 2), (Texts{"123456", "7890", "0007"}));
}

// Column 1 holds the maximum counts, column 2 the reference counts and column 3 the coins held.
// These are plain numbers, so 65535 keeps all five digits here, unlike in the sales counters.
TEST_F(FullRead, FillsCoinGridByTubeIndex) {
  Connect(200);
  View().ReadAllSettings();
  EXPECT_EQ(Column(*View().CoinGrid(), 1, 1, 8), (Texts{"50", "51", "52", "53", "2000", "999", "998", "997"}));
  EXPECT_EQ(Column(*View().CoinGrid(), 2, 1, 8), (Texts{"30", "31", "32", "20", "500", "201", "202", "100"}));
  EXPECT_EQ(Column(*View().CoinGrid(), 3, 1, 8), (Texts{"35", "28", "40", "255", "520", "180", "0", "65535"}));
  EXPECT_EQ(Column(*View().CoinGrid(), 4, 1, 8), Texts(8, "")) << "the surplus column is not written";
}

TEST_F(FullRead, MirrorsCellsOnTheMaintenancePage) {
  Connect(200);
  View().ReadAllSettings();
  // Rows 0 to 3 mirror the prices, rows 4 to 7 the coins held in the first four tubes, and row 8
  // is the inserted amount.
  EXPECT_EQ(Column(*View().PriceMirrorGrid(), 1, 0, 8),
            (Texts{"100", "1500", "6990", "0", "35", "28", "40", "255", "660"}));
  // Rows 0 to 3 mirror the sales counters in their four-digit form, rows 4 to 7 the last four
  // tubes, and rows 8 and 9 the totals of sales and refunds.
  EXPECT_EQ(Column(*View().CounterMirrorGrid(), 1, 0, 9),
            (Texts{"0000", "0007", "2345", "5535", "520", "180", "0", "65535", "123456", "7890"}));
}

// An option's value is used directly as the index of its entry, so the stored 10 selects index 10.
TEST_F(FullRead, SelectsTheOptionEntriesFromTheSlots) {
  Connect(200);
  View().ReadAllSettings();
  EXPECT_EQ(View().RepeatSalesBox()->currentIndex(), 10);
  EXPECT_EQ(View().BuzzerBox()->currentIndex(), 1);
  EXPECT_EQ(View().PriceStepBox()->currentIndex(), 1);
}

// The first read selects valid entries, so the -1 afterwards must come from the second one. The
// values 11 and 2 have no entry and clear their boxes, while 0 still selects the first price step.
// The record keeps the 11 as the unit sent it.
TEST_F(FullRead, OptionWithoutAnEntryLeavesItsBoxWithNoneSelected) {
  Connect(200);
  View().ReadAllSettings();
  ChangeUnit([](sim::UnitState& unit) { unit.salesOption = {11, 2, 0}; });
  View().ReadAllSettings();
  EXPECT_EQ(View().DeviceState().salesOption()[0], 11);
  EXPECT_EQ(View().RepeatSalesBox()->currentIndex(), -1);
  EXPECT_EQ(View().BuzzerBox()->currentIndex(), -1);
  EXPECT_EQ(View().PriceStepBox()->currentIndex(), 0);
}

TEST_F(FullRead, WithAutoChangeMatchClearEnablesCoinButtonsAndHidesTheNote) {
  Connect(200);
  // The button must still be disabled before the read, or finding it enabled afterwards would say
  // nothing.
  ASSERT_FALSE(View().SendReferenceCountsButton()->isEnabled());
  // Shown by hand, so that the read has something to hide.
  View().AutoChangeMatchOffNote()->setVisible(true);
  View().ReadAllSettings();
  EXPECT_TRUE(View().SendReferenceCountsButton()->isEnabled());
  EXPECT_TRUE(View().ChangeMatchingButton()->isEnabled());
  EXPECT_TRUE(View().AutoChangeMatchOffNote()->isHidden());
}

// FD sets every bit of the byte but the one of value 2, which is the bit that turns automatic
// change matching off. The other seven must not blank the coin grid.
TEST_F(FullRead, OtherConfigurationBitsLeaveAutoChangeMatchClear) {
  Connect(200);
  ChangeUnit([](sim::UnitState& unit) { unit.configFlags = 0xFD; });
  View().ReadAllSettings();
  EXPECT_EQ(View().DeviceState().configFlags(), 0xFD);
  EXPECT_EQ(Column(*View().CoinGrid(), 3, 1, 8), (Texts{"35", "28", "40", "255", "520", "180", "0", "65535"}));
  EXPECT_TRUE(View().AutoChangeMatchOffNote()->isHidden());
}

TEST_F(FullRead, BelowVersion200ShowsNoRefundsWhateverTheUnitHolds) {
  Connect(199);
  // A leftover value in the record. The older full read does not ask for refunds, so the window
  // has to write the 0 itself instead of leaving 555 in place.
  View().DeviceState().totalRefunds() = 555;
  View().ReadAllSettings();
  EXPECT_EQ(View().DeviceState().totalRefunds(), 0);
  EXPECT_EQ(View().SalesTotalsGrid()->Cell(1, 1), "0");
  EXPECT_EQ(View().CounterMirrorGrid()->Cell(1, 9), "0");
}

// ---------------------------------------------------------------------------
// The four-digit form of the sales counters and the change-matching counter.

struct CounterCase {
  // The value the unit holds, and the text that all four grids must show for it.
  const char* name;
  friend void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }
  int value;
  std::string text;
};

class CounterText : public test::KnownUnitTest, public testing::WithParamInterface<CounterCase> {};

// Grid rows for the sales counters start at 1, so index 2 is in row 3 of the sales grid, but in
// row 2 of the mirror, which starts at 0.
TEST_P(CounterText, ShowsFourDigitsInSalesAndTotalGrids) {
  Connect(200);
  ChangeUnit([](sim::UnitState& unit) {
    unit.salesCounter[2] = GetParam().value;
    unit.changeMatchCount = GetParam().value;
  });
  View().ReadAllSettings();
  EXPECT_EQ(View().SalesGrid()->Cell(2, 3).toStdString(), GetParam().text);
  EXPECT_EQ(View().CounterMirrorGrid()->Cell(1, 2).toStdString(), GetParam().text);
  EXPECT_EQ(View().SalesTotalsGrid()->Cell(1, 2).toStdString(), GetParam().text);
  EXPECT_EQ(View().ChangeTotalsGrid()->Cell(1, 2).toStdString(), GetParam().text);
}

// The text is the remainder after division by 10000, padded to four digits: 10000 gives 0000 and
// 12345 gives 2345.
INSTANTIATE_TEST_SUITE_P(Counters, CounterText,
                         testing::Values(CounterCase{"Zero", 0, "0000"}, CounterCase{"Seven", 7, "0007"},
                                         CounterCase{"FourDigits", 9999, "9999"},
                                         CounterCase{"TenThousand", 10000, "0000"},
                                         CounterCase{"FiveDigits", 12345, "2345"},
                                         CounterCase{"Largest", 65535, "5535"}),
                         rivo::test::RowName());

// ---------------------------------------------------------------------------
// Eight-digit totals from 80000000 on are the 32-bit patterns they spell.

struct TotalCase {
  const char* name;
  friend void PrintTo(const TotalCase& c, std::ostream* os) { *os << c.name; }
  // The unit holds totals without a sign, while the record stores the same 32 bits with one. That
  // is why the expected values have fields of their own.
  std::uint32_t sales;
  std::uint32_t refunds;
  std::int32_t storedSales;
  std::int32_t storedRefunds;
};

class EightDigitTotal : public test::KnownUnitTest, public testing::WithParamInterface<TotalCase> {
 protected:
  // Shared by the full read and the refresh, which must agree. The grids show the stored signed
  // value in decimal, so a total of FFFFFFFF appears as -1.
  void ExpectShown() {
    EXPECT_EQ(View().DeviceState().totalSales(), GetParam().storedSales);
    EXPECT_EQ(View().DeviceState().totalRefunds(), GetParam().storedRefunds);
    const std::string sales = std::to_string(GetParam().storedSales);
    const std::string refunds = std::to_string(GetParam().storedRefunds);
    EXPECT_EQ(Column(*View().SalesTotalsGrid(), 1, 0, 1), (Texts{sales, refunds}));
    EXPECT_EQ(Column(*View().ChangeTotalsGrid(), 1, 0, 1), (Texts{sales, refunds}));
    EXPECT_EQ(Column(*View().CounterMirrorGrid(), 1, 8, 9), (Texts{sales, refunds}));
  }
};

TEST_P(EightDigitTotal, FullReadStoresTheSignedPattern) {
  Connect(200);
  ChangeUnit([](sim::UnitState& unit) {
    unit.totalSales = GetParam().sales;
    unit.totalRefunds = GetParam().refunds;
  });
  View().ReadAllSettings();
  ExpectShown();
}

// The full read comes first and stores the ordinary totals, so the signed values can only have
// come from the refresh.
TEST_P(EightDigitTotal, RefreshStoresTheSignedPattern) {
  Connect(200);
  View().ReadAllSettings();
  ChangeUnit([](sim::UnitState& unit) {
    unit.totalSales = GetParam().sales;
    unit.totalRefunds = GetParam().refunds;
  });
  test::RunRefreshingTick(View(), Unit());
  ExpectShown();
}

// The rows step across the sign limit: 7FFFFFFF is the largest positive value, 80000000 becomes
// -2147483648 and 80000001 becomes -2147483647. In the last two rows sales and refunds differ, so
// an exchange of the two would be noticed.
INSTANTIATE_TEST_SUITE_P(
    Totals, EightDigitTotal,
    testing::Values(TotalCase{"LargestPositive", 0x7FFFFFFF, 0x7FFFFFFF, INT32_MAX, INT32_MAX},
                    TotalCase{"From80000000Negative", 0x80000000, 0x80000001, INT32_MIN, INT32_MIN + 1},
                    TotalCase{"AllFsMinusOne", 0xFFFFFFFF, 0xFFFFFFFE, -1, -2}),
    rivo::test::RowName());

// ---------------------------------------------------------------------------
// Automatic change matching set not to be used.

class AutoChangeMatchOff : public test::KnownUnitTest {
 protected:
  // The value 2 sets the bit that turns automatic change matching off. This changes the unit
  // alone; the window learns of it at its next full read.
  void SetFlag(bool on) {
    ChangeUnit([on](sim::UnitState& unit) { unit.configFlags = on ? 2 : 0; });
  }
  // The mirrors have the coins held in rows 4 to 7, so those go blank together with the coin
  // grid's three columns, while their other rows stay filled.
  void ExpectCoinGridAndMirrorsBlank() {
    for (int column = 1; column <= 3; ++column) {
      EXPECT_EQ(Column(*View().CoinGrid(), column, 1, 8), Texts(8, "")) << "coinGrid_ column " << column;
    }
    EXPECT_EQ(Column(*View().PriceMirrorGrid(), 1, 4, 7), Texts(4, ""));
    EXPECT_EQ(Column(*View().CounterMirrorGrid(), 1, 4, 7), Texts(4, ""));
  }
};

// Only what concerns the tubes goes blank: totals and the inserted amount are still shown. The two
// buttons are not switched off by this read; they are just not enabled.
TEST_F(AutoChangeMatchOff, BlanksTheCoinGridAndShowsTheNote) {
  Connect(200);
  SetFlag(true);
  View().ReadAllSettings();
  ExpectCoinGridAndMirrorsBlank();
  EXPECT_FALSE(View().AutoChangeMatchOffNote()->isHidden());
  EXPECT_FALSE(View().SendReferenceCountsButton()->isEnabled()) << "left as it was after start-up";
  EXPECT_FALSE(View().ChangeMatchingButton()->isEnabled()) << "left as it was after start-up";
  EXPECT_EQ(Column(*View().ChangeTotalsGrid(), 1, 0, 2), (Texts{"123456", "7890", "2345"}));
  EXPECT_EQ(View().PriceMirrorGrid()->Cell(1, 8), "660");
}

TEST_F(AutoChangeMatchOff, BlanksAFilledCoinGridAndLeavesEnabledButtonsEnabled) {
  Connect(200);
  View().ReadAllSettings();
  // Makes sure that the grid was filled, so that the second read really has cells to blank.
  ASSERT_EQ(View().CoinGrid()->Cell(3, 1), "35");
  SetFlag(true);
  View().ReadAllSettings();
  ExpectCoinGridAndMirrorsBlank();
  // The flag being set leaves the buttons as they are. Only a read that finds it clear changes
  // them, and then it enables them.
  EXPECT_TRUE(View().SendReferenceCountsButton()->isEnabled());
  EXPECT_TRUE(View().ChangeMatchingButton()->isEnabled());
}

// A refresh still reads and stores the coins held, but must not write them into the blanked grid.
// Two refreshes are run, so that a cell filled again by the later one would be caught too.
TEST_F(AutoChangeMatchOff, LaterRefreshesLeaveTheCoinGridBlankButUpdateCounters) {
  Connect(200);
  SetFlag(true);
  View().ReadAllSettings();
  ChangeUnit([](sim::UnitState& unit) {
    unit.tubeCount[0] = 36;
    unit.tubeCount[7] = 12;
    unit.salesCounter[0] = 1;
  });
  test::RunRefreshingTick(View(), Unit());
  test::RunRefreshingTick(View(), Unit());
  ExpectCoinGridAndMirrorsBlank();
  EXPECT_EQ(View().DeviceState().tubeCount()[0], 36) << "the record follows the unit";
  EXPECT_EQ(View().SalesGrid()->Cell(2, 1), "0001");
  EXPECT_EQ(View().CounterMirrorGrid()->Cell(1, 0), "0001");
}

// Going back needs no reconnection: the next full read that finds the flag clear fills the grid,
// hides the note and enables the buttons.
TEST_F(AutoChangeMatchOff, ClearedAgainFillsTheGridAndHidesTheNote) {
  Connect(200);
  SetFlag(true);
  View().ReadAllSettings();
  SetFlag(false);
  View().ReadAllSettings();
  EXPECT_EQ(Column(*View().CoinGrid(), 3, 1, 8), (Texts{"35", "28", "40", "255", "520", "180", "0", "65535"}));
  EXPECT_EQ(Column(*View().PriceMirrorGrid(), 1, 4, 7), (Texts{"35", "28", "40", "255"}));
  EXPECT_TRUE(View().AutoChangeMatchOffNote()->isHidden());
  EXPECT_TRUE(View().SendReferenceCountsButton()->isEnabled());
  EXPECT_TRUE(View().ChangeMatchingButton()->isEnabled());
}

// ---------------------------------------------------------------------------
// The counter refresh.

class Refresh : public test::KnownUnitTest {
 protected:
  // Everything in the unit changes after the first full read.
  void ChangeEverything() {
    // Each group of values gets new contents, including those a refresh must leave alone, such as
    // prices, options, reference counts and the change matching count. Had those kept their
    // values, an unwanted read of them would go unnoticed.
    ChangeUnit([](sim::UnitState& unit) {
      unit.columnPrice = {200, 300, 400, 500};
      unit.salesCounter = {1, 8, 12346, 3};
      unit.salesOption = {2, 0, 0};
      unit.tubeCount = {34, 27, 39, 254, 519, 179, 1, 65534};
      unit.referenceCount = {10, 11, 12, 13, 14, 15, 16, 17};
      unit.maximumCount = {20, 21, 22, 23, 24, 25, 26, 27};
      unit.totalSales = 123556;
      unit.totalRefunds = 7990;
      unit.changeMatchCount = 99;
      unit.insertedCoins = {0, 0, 2, 0};  // 200 yen
      unit.configFlags = 0x80;
    });
  }
};

TEST_F(Refresh, SetsOnlyTheCounterSlots) {
  Connect(200);
  View().ReadAllSettings();
  const auto before = View().DeviceState().slot;
  ChangeEverything();
  test::RunRefreshingTick(View(), Unit());
  // Starts from the slots as the full read left them and lays only the refreshed groups over them.
  // The comparison then covers both sides: what must change, and what must not. The change
  // matching count, for one, stays 12345 although the unit now holds 99.
  auto expected = before;
  const std::array<std::int32_t, 4> counters{1, 8, 12346, 3};
  const std::array<std::int32_t, 8> tubes{34, 27, 39, 254, 519, 179, 1, 65534};
  std::ranges::copy(counters, expected.begin() + rivo::DeviceState::kSalesCounterSlot);
  std::ranges::copy(tubes, expected.begin() + rivo::DeviceState::kTubeCountSlot);
  expected[rivo::DeviceState::kTotalSalesSlot] = 123556;
  expected[rivo::DeviceState::kTotalRefundsSlot] = 7990;
  expected[rivo::DeviceState::kInsertedAmountSlot] = 200;
  EXPECT_EQ(View().DeviceState().slot, expected);
}

// The third row of both total grids keeps 2345, since the change matching count is not part of a
// refresh. The third sales counter does move, and 12346 is shown as 2346.
TEST_F(Refresh, WritesCountersTotalsAndCoinsHeldOnly) {
  Connect(200);
  View().ReadAllSettings();
  ChangeEverything();
  test::RunRefreshingTick(View(), Unit());
  EXPECT_EQ(Column(*View().SalesGrid(), 1, 1, 4), (Texts{"100", "1500", "6990", "0"}));
  EXPECT_EQ(Column(*View().SalesGrid(), 2, 1, 4), (Texts{"0001", "0008", "2346", "0003"}));
  EXPECT_EQ(Column(*View().SalesTotalsGrid(), 1, 0, 2), (Texts{"123556", "7990", "2345"}));
  EXPECT_EQ(Column(*View().ChangeTotalsGrid(), 1, 0, 2), (Texts{"123556", "7990", "2345"}));
  EXPECT_EQ(Column(*View().CoinGrid(), 1, 1, 8), (Texts{"50", "51", "52", "53", "2000", "999", "998", "997"}));
  EXPECT_EQ(Column(*View().CoinGrid(), 2, 1, 8), (Texts{"30", "31", "32", "20", "500", "201", "202", "100"}));
  EXPECT_EQ(Column(*View().CoinGrid(), 3, 1, 8), (Texts{"34", "27", "39", "254", "519", "179", "1", "65534"}));
  // The mirror mixes both kinds of value: its prices stay as they were, while the coins held and
  // the inserted amount follow the unit.
  EXPECT_EQ(Column(*View().PriceMirrorGrid(), 1, 0, 8),
            (Texts{"100", "1500", "6990", "0", "34", "27", "39", "254", "200"}));
  EXPECT_EQ(Column(*View().CounterMirrorGrid(), 1, 0, 9),
            (Texts{"0001", "0008", "2346", "0003", "519", "179", "1", "65534", "123556", "7990"}));
  EXPECT_EQ(View().RepeatSalesBox()->currentIndex(), 10) << "option boxes are not touched";
}

TEST_F(Refresh, LeavesButtonsAndNoteAlone) {
  Connect(200);
  View().ReadAllSettings();
  // Buttons and note are set to the opposite of what a full read would leave, so a refresh that
  // touched them would be seen.
  View().SendReferenceCountsButton()->setEnabled(false);
  View().ChangeMatchingButton()->setEnabled(false);
  View().AutoChangeMatchOffNote()->setVisible(true);
  test::RunRefreshingTick(View(), Unit());
  EXPECT_FALSE(View().SendReferenceCountsButton()->isEnabled());
  EXPECT_FALSE(View().ChangeMatchingButton()->isEnabled());
  EXPECT_FALSE(View().AutoChangeMatchOffNote()->isHidden());
}

// A price the operator has just entered (written into the record and the cell,
// sent to the unit by the price edit) stays through refreshes; only a full
// read brings back what the unit holds.
TEST_F(Refresh, KeepsAPriceJustTypedIntoTheSalesGrid) {
  Connect(200);
  View().ReadAllSettings();
  // The entry goes into the record and the cell but not into the simulated unit, which keeps 1500.
  // The full read at the end can therefore be told from the refreshes before it.
  View().DeviceState().columnPrice()[1] = 2000;
  View().SalesGrid()->SetCell(1, 2, "2000");
  test::RunRefreshingTick(View(), Unit());
  test::RunRefreshingTick(View(), Unit());
  EXPECT_EQ(View().SalesGrid()->Cell(1, 2), "2000");
  EXPECT_EQ(View().PriceMirrorGrid()->Cell(1, 1), "2000") << "the mirror copies the cell's text";
  EXPECT_EQ(View().DeviceState().columnPrice()[1], 2000);
  View().ReadAllSettings();
  EXPECT_EQ(View().SalesGrid()->Cell(1, 2), "1500");
  EXPECT_EQ(View().PriceMirrorGrid()->Cell(1, 1), "1500");
  EXPECT_EQ(View().DeviceState().columnPrice()[1], 1500);
}

// The refresh for older firmware does not send RVREB, so it has to put the 0 in place of the
// planted 555 by itself.
TEST_F(Refresh, BelowVersion200KeepsRefundsAtZero) {
  Connect(199);
  View().ReadAllSettings();
  View().DeviceState().totalRefunds() = 555;
  test::RunRefreshingTick(View(), Unit());
  EXPECT_EQ(View().DeviceState().totalRefunds(), 0);
  EXPECT_EQ(View().SalesTotalsGrid()->Cell(1, 1), "0");
  EXPECT_EQ(View().ChangeTotalsGrid()->Cell(1, 1), "0");
}

// ---------------------------------------------------------------------------
// A silent unit: every exchange waits out its time-out and reads 0. Run once;
// it holds the thread for 19 time-outs.

TEST_F(FullRead, SilentUnitGivesZerosEverywhereAndTheFirstOptions) {
  Connect(200);
  // Fills every slot with a value other than 0, so that each 0 found below must have been written
  // by the read.
  View().DeviceState().slot.fill(0x5A5A);
  // The fill has overwritten the version too, and the version decides which commands are sent, so
  // it is put back before reading.
  View().DeviceState().firmwareVersion() = 200;
  View().AutoChangeMatchOffNote()->setVisible(true);
  // The silence begins only after connecting, which needs a unit that answers.
  Unit().Faults().Always(sim::Fault{.kind = sim::FaultKind::Silence});
  View().ReadAllSettings();

  // The unit records commands even when it does not answer, so the full series must appear: one
  // time-out does not end the read.
  EXPECT_EQ(Unit().Record(), kFullReadFrom200);
  // Stops before the version slot, which the read must leave at 200.
  for (int slot = 0; slot < rivo::DeviceState::kFirmwareVersionSlot; ++slot) {
    EXPECT_EQ(View().DeviceState().slot[slot], 0) << "slot " << slot;
  }
  EXPECT_EQ(View().DeviceState().firmwareVersion(), 200);
  EXPECT_EQ(Column(*View().SalesGrid(), 1, 1, 4), Texts(4, "0"));
  EXPECT_EQ(Column(*View().SalesGrid(), 2, 1, 4), Texts(4, "0000"));
  EXPECT_EQ(Column(*View().SalesTotalsGrid(), 1, 0, 2), (Texts{"0", "0", "0000"}));
  EXPECT_EQ(Column(*View().ChangeTotalsGrid(), 1, 0, 2), (Texts{"0", "0", "0000"}));
  for (int column = 1; column <= 3; ++column) EXPECT_EQ(Column(*View().CoinGrid(), column, 1, 8), Texts(8, "0"));
  EXPECT_EQ(Column(*View().PriceMirrorGrid(), 1, 0, 8), Texts(9, "0"));
  EXPECT_EQ(Column(*View().CounterMirrorGrid(), 1, 0, 9),
            (Texts{"0000", "0000", "0000", "0000", "0", "0", "0", "0", "0", "0"}));
  // Unanswered flags read as 0, which means that automatic change matching is in use, so the
  // buttons are enabled and the note is hidden.
  EXPECT_TRUE(View().SendReferenceCountsButton()->isEnabled());
  EXPECT_TRUE(View().ChangeMatchingButton()->isEnabled());
  EXPECT_TRUE(View().AutoChangeMatchOffNote()->isHidden());
  // The options also read as 0, a valid index, so the first entries are selected and not -1.
  EXPECT_EQ(View().RepeatSalesBox()->currentIndex(), 0);
  EXPECT_EQ(View().BuzzerBox()->currentIndex(), 0);
  EXPECT_EQ(View().PriceStepBox()->currentIndex(), 0);
}

}  // namespace
}  // namespace rivo
