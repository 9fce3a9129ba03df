/*
 * Drives the price dialog of the sales grid against the simulated unit. Run performs the action
 * that opens a dialog, answers each dialog or message box in the order given and returns what was
 * seen. The tests then compare that with the commands in the record, the grid cell, the window's
 * copy of the price and the unit's own price. StartAndConnect has to come first, because a price
 * edit opens nothing while disconnected. A refused price still causes a write, of the old price,
 * while a cancelled dialog causes none.
 */
#include <QComboBox>
#include <QTest>
#include <ostream>

#include "tests/support/WindowFixture.h"
#include "window/widgets/StringGrid.h"
#include "tests/support/RowName.h"

namespace rivo::test {
namespace {

using namespace Qt::StringLiterals;

// The grid's column of prices. A cell is addressed as grid column first, then grid row, and the
// row number equals the sales column number.
constexpr int kPriceColumn = 1;
// Sales column 3 starts at 500 yen (hex 01F4) in the simulated unit.
constexpr int kColumn = 3;
const QString kOldPrice = u"500"_s;

// One typed price and everything it must lead to. cellAfter is also turned into an integer and
// compared with both stored prices, so it has to be plain decimal text: "$5DC" typed gives "1500"
// here.
struct PriceEntry {
  std::string name;
  int priceUnitItem;      // the price-unit list's item the operator has chosen
  QString typed;
  QString refusal;        // the error box's text; empty when accepted
  std::string sent;       // the price command that follows either way
  QString cellAfter;

  // GoogleTest finds this by argument lookup and prints the row's name in a failure instead of its
  // raw bytes.
  friend void PrintTo(const PriceEntry& row, std::ostream* out) { *out << row.name; }
};

class PriceEntryTest : public WindowTest, public testing::WithParamInterface<PriceEntry> {};

TEST_P(PriceEntryTest, ChecksTheTypedPriceThenWritesThePriceHeld) {
  const PriceEntry& entry = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  // The chosen item decides which prices the dialog accepts; the choice itself sends nothing, as
  // the record expected below holds the price command alone.
  View().PriceStepBox()->setCurrentIndex(entry.priceUnitItem);

  std::vector<Answer> answers{Type(entry.typed)};
  // A refusal puts up an error box after the dialog, so it needs a second answer.
  if (!entry.refusal.isEmpty()) answers.push_back(Ok());
  const auto seen = Run([this] { View().EditPrice(kPriceColumn, kColumn); }, answers);

  // Fatal on a mismatch, because seen[0] and, after a refusal, seen[1] are indexed below.
  ASSERT_EQ(seen.size(), answers.size());
  EXPECT_TRUE(seen[0].isDialog);
  EXPECT_EQ(seen[0].label, u"コラム3 設定価格"_s);
  EXPECT_EQ(seen[0].hint, u"[ 0 ～ 6990 ]"_s);
  EXPECT_EQ(seen[0].edit, kOldPrice);
  if (!entry.refusal.isEmpty()) {
    EXPECT_EQ(seen[1].title, u"Error"_s);
    EXPECT_EQ(seen[1].text, entry.refusal);
  }
  // Accepted or refused, the edit is one unbroken stretch: host control on, one price command,
  // host control off.
  EXPECT_TRUE(StretchesWithTicksBetween(Record(), {{"RVU1", entry.sent, "RVU0"}}));
  EXPECT_EQ(View().SalesGrid()->Cell(kPriceColumn, kColumn), entry.cellAfter);
  // The price arrays count from 0, so sales column 3 is at index 2.
  EXPECT_EQ(View().DeviceState().columnPrice()[kColumn - 1], entry.cellAfter.toInt());
  EXPECT_EQ(UnitState().columnPrice[kColumn - 1], entry.cellAfter.toInt());
}

// Empty text gets this message even with the hundred-yen item chosen, so the check for a number
// comes before the one for the unit.
const QString kNotCorrect = u"値が正しくありません"_s;
const QString kHundredYenUnits = u"100円単位設定です"_s;

// The command carries the price as four hexadecimal digits: 200 is sent as 00C8 and 6990 as 1B4E.
// Each refused row expects 01F4, the 500 yen held before.
INSTANTIATE_TEST_SUITE_P(
    Prices, PriceEntryTest,
    testing::Values(
        PriceEntry{"HighestPriceSentAs1B4E", 0, u"6990"_s, {}, "RVSP3=1B4E", u"6990"_s},
        PriceEntry{"SevenThousandRefusedOldPriceSentAgain", 0, u"7000"_s, kNotCorrect, "RVSP3=01F4", kOldPrice},
        PriceEntry{"OffStepRefusedOldPriceSentAgain", 0, u"6995"_s, kNotCorrect, "RVSP3=01F4", kOldPrice},
        PriceEntry{"NegativeRefused", 0, u"-10"_s, kNotCorrect, "RVSP3=01F4", kOldPrice},
        PriceEntry{"ZeroAcceptedSentAsZeros", 0, u"0"_s, {}, "RVSP3=0000", u"0"_s},
        PriceEntry{"HundredYenUnitsRefuse150", 1, u"150"_s, kHundredYenUnits, "RVSP3=01F4", kOldPrice},
        PriceEntry{"HundredYenUnitsAccept200", 1, u"200"_s, {}, "RVSP3=00C8", u"200"_s},
        PriceEntry{"TenYenUnitsAccept150", 0, u"150"_s, {}, "RVSP3=0096", u"150"_s},
        // A number with a blank after it is the number, not a stand-in price.
        PriceEntry{"TrailingBlankIgnored", 0, u"1500 "_s, {}, "RVSP3=05DC", u"1500"_s},
        PriceEntry{"HexadecimalAccepted", 0, u"$5DC"_s, {}, "RVSP3=05DC", u"1500"_s},
        // Text that is no number is refused, and the unit keeps its price.
        PriceEntry{"LettersRefusedNotTakenAs2000", 0, u"15OO"_s, kNotCorrect, "RVSP3=01F4", kOldPrice},
        PriceEntry{"EmptyRefusedNotTakenAs2000", 1, u""_s, kNotCorrect, "RVSP3=01F4", kOldPrice}),
    rivo::test::RowName());


using PriceEditTest = WindowTest;

// Cancelling differs from a refusal: not even the old price is sent, so the list of expected
// stretches is empty.
TEST_F(PriceEditTest, CancelStoresAndSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  Run([this] { View().EditPrice(kPriceColumn, kColumn); }, {TypeThenCancel(u"1000"_s)});

  EXPECT_TRUE(StretchesWithTicksBetween(Record(), {}));
  EXPECT_EQ(View().SalesGrid()->Cell(kPriceColumn, kColumn), kOldPrice);
  EXPECT_EQ(View().DeviceState().columnPrice()[kColumn - 1], 500);
  EXPECT_EQ(UnitState().columnPrice[kColumn - 1], 500);
}

// In manual mode the stretch has no closing RVU0, which would take the unit out of the mode the
// operator chose.
TEST_F(PriceEditTest, ManualModeLeavesTheUnitInHostControl) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  ASSERT_NO_FATAL_FAILURE(ChooseManualMode());
  Run([this] { View().EditPrice(kPriceColumn, 2); }, {Type(u"1500"_s)});

  EXPECT_TRUE(StretchesWithTicksBetween(Record(), {{"RVU1", "RVSP2=05DC"}}));
  EXPECT_EQ(View().SalesGrid()->Cell(kPriceColumn, 2), u"1500"_s);
}

TEST_F(PriceEditTest, ManualModeRefusalSendsTheOldPriceWithoutLeavingHostControl) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  ASSERT_NO_FATAL_FAILURE(ChooseManualMode());
  Run([this] { View().EditPrice(kPriceColumn, kColumn); }, {Type(u"7000"_s), Ok()});

  EXPECT_TRUE(StretchesWithTicksBetween(Record(), {{"RVU1", "RVSP3=01F4"}}));
}

// Edits the first and last sales columns, so a label or command number that is off by one shows
// up.
TEST_F(PriceEditTest, EachSalesColumnHasItsOwnLabelAndCommand) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  const auto seen = Run([this] { View().EditPrice(kPriceColumn, 1); }, {Type(u"130"_s)});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].label, u"コラム1 設定価格"_s);
  EXPECT_EQ(seen[0].edit, u"120"_s);
  // Drops the commands of the first edit, so that the comparison below sees column 4 alone.
  ClearRecord();
  Run([this] { View().EditPrice(kPriceColumn, 4); }, {Type(u"1490"_s)});

  EXPECT_TRUE(StretchesWithTicksBetween(Record(), {{"RVU1", "RVSP4=05D2", "RVU0"}}));
  // Column 1 must still hold its new price after column 4 was edited.
  EXPECT_EQ(View().SalesGrid()->Cell(kPriceColumn, 1), u"130"_s);
  EXPECT_EQ(View().SalesGrid()->Cell(kPriceColumn, 4), u"1490"_s);
}

TEST_F(PriceEditTest, OpensNothingOutsideThePriceCellsOrWhileDisconnected) {
  // Before connecting, and then on the sales counters and the caption cells.
  EXPECT_TRUE(Run([this] { View().EditPrice(kPriceColumn, 1); }, {}).empty());
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  // One run with no answers covers the three calls; an entry in seen would mean that one of them
  // opened a dialog.
  const auto seen = Run(
      [this] {
        View().EditPrice(2, 1);
        View().EditPrice(0, 1);
        View().EditPrice(kPriceColumn, 0);
      },
      {});
  EXPECT_TRUE(seen.empty());
  // Disconnecting after a session checks a different state from the start, when no connection had
  // been made yet.
  View().ToggleConnection();
  ASSERT_FALSE(View().Connected());
  EXPECT_TRUE(Run([this] { View().EditPrice(kPriceColumn, 1); }, {}).empty());
  EXPECT_TRUE(StretchesWithTicksBetween(Record(), {}));
}

TEST_F(PriceEditTest, PollTicksRunWhileTheDialogIsOpenButNotAmongTheWrites) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  Answer slowOperator = Type(u"700"_s);
  // Keeps the dialog open long enough for the poll timer to fire before the answer.
  slowOperator.hold = kSlowOperatorHold;
  const auto seen = Run([this] { View().EditPrice(kPriceColumn, kColumn); }, {slowOperator});

  ASSERT_EQ(seen.size(), 1u);
  // The two record positions enclose what was logged while the dialog was open.
  EXPECT_GE(PollTicksBetween(Record(), seen[0].recordWhenSeen, seen[0].recordWhenAnswered), 1);
  EXPECT_TRUE(StretchesWithTicksBetween(Record(), {{"RVU1", "RVSP3=02BC", "RVU0"}}));
}

TEST_F(PriceEditTest, ClickingTheSelectedPriceCellAgainOpensTheDialogAgain) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  StringGrid& grid = *View().SalesGrid();
  // The model index takes row first, the reverse of Cell and EditPrice. visualRect gives viewport
  // coordinates, so the clicks go to the viewport.
  const QPoint cell = grid.visualRect(grid.model()->index(2, kPriceColumn)).center();
  const auto seen = Run(
      [&] {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
        // The cell is already selected by now, so a dialog tied to a change of selection would not
        // open a second time.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
      },
      {Type(u"300"_s), Type(u"310"_s)});

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].label, u"コラム2 設定価格"_s);
  // The second dialog starts from the price the first one stored.
  EXPECT_EQ(seen[1].edit, u"300"_s);
  EXPECT_TRUE(StretchesWithTicksBetween(Record(), {{"RVU1", "RVSP2=012C", "RVU0"}, {"RVU1", "RVSP2=0136", "RVU0"}}));
}

}  // namespace
}  // namespace rivo::test
