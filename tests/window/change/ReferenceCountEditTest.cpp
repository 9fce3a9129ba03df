/*
 * Edits reference counts through the value entry dialog and checks that an accepted count reaches
 * the coin grid and the window's device state while the simulated unit keeps its own. The
 * CountEntry table covers limits, labels and hints; the other tests cover the surplus column,
 * cancelling, the conditions under which no dialog opens, and the return to the unit's count after
 * a counter clear. Grid rows count from 1, the arrays behind them from 0.
 */
#include <QPushButton>
#include <ostream>

#include "tests/support/WindowFixture.h"
#include "window/look/CellLook.h"
#include "window/look/Colours.h"
#include "window/widgets/StringGrid.h"
#include "tests/support/RowName.h"

namespace rivo::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int kReferenceColumn = 2;
constexpr int kSurplusColumn = 4;

// The simulated unit's reference counts and maximum counts by row 1 to 8.
constexpr std::array<int, 8> kReference{30, 30, 30, 20, 500, 200, 200, 100};

// One value typed for one row, with the dialog texts expected. countAfter is the typed number if
// it is accepted and the row's starting count if it is refused.
struct CountEntry {
  std::string name;
  int row;
  QString typed;
  bool accepted;
  QString label;
  QString hint;
  int countAfter;

  friend void PrintTo(const CountEntry& row, std::ostream* out) { *out << row.name; }
};

class CountEntryTest : public WindowTest, public testing::WithParamInterface<CountEntry> {};

TEST_P(CountEntryTest, ChecksTheCountAndKeepsItInTheWindowOnly) {
  const CountEntry& entry = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  std::vector<Answer> answers{Type(entry.typed)};
  // A refused value brings up an error box after the dialog, and that box needs an answer of its
  // own.
  if (!entry.accepted) answers.push_back(Ok());
  const auto seen = Run([&] { View().EditReferenceCount(kReferenceColumn, entry.row); }, answers);

  ASSERT_EQ(seen.size(), answers.size());
  EXPECT_TRUE(seen[0].isDialog);
  EXPECT_EQ(seen[0].label, entry.label);
  EXPECT_EQ(seen[0].hint, entry.hint);
  EXPECT_EQ(seen[0].edit, QString::number(kReference[entry.row - 1]));
  if (!entry.accepted) {
    EXPECT_EQ(seen[1].title, u"Error"_s);
    EXPECT_EQ(seen[1].text, u"値が正しくありません"_s);
  }
  EXPECT_EQ(View().CoinGrid()->Cell(kReferenceColumn, entry.row), QString::number(entry.countAfter));
  EXPECT_EQ(View().DeviceState().referenceCount()[entry.row - 1], entry.countAfter);
  // Nothing goes to the unit until the coin settings are sent.
  EXPECT_TRUE(StretchesWithTicksBetween(Record(), {}));
  // The unit keeps its old count even after an accepted entry: with 99 typed in row 1, the window
  // shows 99 and the unit still holds 30.
  EXPECT_EQ(UnitState().referenceCount[entry.row - 1], kReference[entry.row - 1]);
}

// The rows test both sides of the limits: row 1 takes 99 and refuses 100, row 5 takes 9999 and
// refuses 10000. The range in the hint does not bind: row 6 takes 5000 although its hint ends at
// 999.
INSTANTIATE_TEST_SUITE_P(
    Counts, CountEntryTest,
    testing::Values(
        CountEntry{"Row1Accepts99", 1, u"99"_s, true, u"自動補充チューブ10円"_s, u"基準枚数 [ 0 ～ 50,99 ]"_s, 99},
        CountEntry{"Row1Refuses100", 1, u"100"_s, false, u"自動補充チューブ10円"_s, u"基準枚数 [ 0 ～ 50,99 ]"_s, 30},
        // The tube's maximum count is a hint only.
        CountEntry{"Row1AcceptsAboveItsMaximum", 1, u"60"_s, true, u"自動補充チューブ10円"_s,
                   u"基準枚数 [ 0 ～ 50,99 ]"_s, 60},
        CountEntry{"Row4RefusesNegative", 4, u"-1"_s, false, u"自動補充チューブ500円"_s, u"基準枚数 [ 0 ～ 50,99 ]"_s,
                   20},
        CountEntry{"Row5Accepts9999", 5, u"9999"_s, true, u"手動補充チューブ10円"_s, u"基準枚数 [ 0 ～ 2000,9999 ]"_s,
                   9999},
        CountEntry{"Row5Refuses10000", 5, u"10000"_s, false, u"手動補充チューブ10円"_s,
                   u"基準枚数 [ 0 ～ 2000,9999 ]"_s, 500},
        CountEntry{"Row6AcceptsFiveThousand", 6, u"5000"_s, true, u"手動補充チューブ50円"_s,
                   u"基準枚数 [ 0 ～ 999,999 ]"_s, 5000},
        CountEntry{"Row8AcceptsZero", 8, u"0"_s, true, u"手動補充チューブ500円"_s, u"基準枚数 [ 0 ～ 999,999 ]"_s, 0},
        CountEntry{"TrailingBlankIgnored", 7, u"300 "_s, true, u"手動補充チューブ100円"_s,
                   u"基準枚数 [ 0 ～ 999,999 ]"_s, 300},
        // Text that is no number is refused rather than taken as 1000.
        CountEntry{"LettersRefusedNotTakenAs1000", 5, u"abc"_s, false, u"手動補充チューブ10円"_s,
                   u"基準枚数 [ 0 ～ 2000,9999 ]"_s, 500},
        CountEntry{"EmptyRefusedNotTakenAs1000", 6, u""_s, false, u"手動補充チューブ50円"_s,
                   u"基準枚数 [ 0 ～ 999,999 ]"_s, 200}),
    rivo::test::RowName());

using ReferenceCountEditTest = WindowTest;

// The fill of a coinGrid_ cell as painted, taken a little inside its corner.
[[nodiscard]] QColor PaintedFill(StringGrid& grid, int column, int row) {
  // The model takes the row before the column, unlike the grid's own calls. visualRect is in
  // viewport coordinates, so the viewport is what gets grabbed.
  const QRect cell = grid.visualRect(grid.model()->index(row, column));
  return grid.viewport()->grab().toImage().pixelColor(cell.topLeft() + QPoint(2, 2));
}

TEST_F(ReferenceCountEditTest, SurplusColumnFollowsTheEditedCount) {
  sim::UnitState state = BalancedUnit();
  state.tubeCount[0] = 35;  // five above its reference count of 30
  ASSERT_NO_FATAL_FAILURE(StartAndConnect(state));
  StringGrid& grid = *View().CoinGrid();
  const auto surplusLook = [&grid] {
    // Reads the cells anew at each call, so the same lambda serves before and after the edit: 35
    // coins against 30 give +5, against 40 they give -5.
    return CoinCellLook(kSurplusColumn, false, grid.Cell(kSurplusColumn, 1), grid.Cell(3, 1), grid.Cell(2, 1));
  };
  ASSERT_EQ(surplusLook().text, u"+5"_s);
  ASSERT_EQ(PaintedFill(grid, kSurplusColumn, 1), QColor(kSurplusColour));

  Run([this] { View().EditReferenceCount(kReferenceColumn, 1); }, {Type(u"40"_s)});

  EXPECT_EQ(surplusLook().text, u"-5"_s);
  EXPECT_EQ(PaintedFill(grid, kSurplusColumn, 1), QColor(kShortageColour));
  EXPECT_TRUE(StretchesWithTicksBetween(Record(), {}));
}

TEST_F(ReferenceCountEditTest, CancelChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  // 10 differs from the current 30, so a value kept despite Cancel would show.
  Run([this] { View().EditReferenceCount(kReferenceColumn, 2); }, {TypeThenCancel(u"10"_s)});
  EXPECT_EQ(View().CoinGrid()->Cell(kReferenceColumn, 2), u"30"_s);
  EXPECT_EQ(View().DeviceState().referenceCount()[1], 30);
}

TEST_F(ReferenceCountEditTest, OpensNothingWhileAutomaticChangeMatchingIsOff) {
  sim::UnitState state = BalancedUnit();
  state.configFlags = sim::kAutoChangeMatchOffBit;
  ASSERT_NO_FATAL_FAILURE(StartAndConnect(state));
  // The disabled button shows that the window has taken in the flag before the edit is tried.
  ASSERT_FALSE(View().ChangeMatchingButton()->isEnabled());
  EXPECT_TRUE(Run([this] { View().EditReferenceCount(kReferenceColumn, 1); }, {}).empty());
}

TEST_F(ReferenceCountEditTest, OpensNothingOutsideTheReferenceColumnOrWhileDisconnected) {
  // Not connected yet at this point; the last check repeats this after a connection has been made
  // and dropped.
  EXPECT_TRUE(Run([this] { View().EditReferenceCount(kReferenceColumn, 1); }, {}).empty());
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  const auto seen = Run(
      [this] {
        View().EditReferenceCount(1, 1);
        View().EditReferenceCount(3, 1);
        View().EditReferenceCount(kReferenceColumn, 0);
      },
      {});
  EXPECT_TRUE(seen.empty());
  View().ToggleConnection();
  EXPECT_TRUE(Run([this] { View().EditReferenceCount(kReferenceColumn, 1); }, {}).empty());
}

TEST_F(ReferenceCountEditTest, CounterClearBringsBackTheUnitsCount) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  Run([this] { View().EditReferenceCount(kReferenceColumn, 3); }, {Type(u"45"_s)});
  // Makes sure the edit took effect first, or the 30 expected below would prove nothing.
  ASSERT_EQ(View().CoinGrid()->Cell(kReferenceColumn, 3), u"45"_s);

  // The 45 was not sent to the unit, which still holds 30, and that is the count the window must
  // show again once the clear is confirmed.
  Run([this] { View().CounterClearButton()->click(); }, {Ok()});

  EXPECT_EQ(View().CoinGrid()->Cell(kReferenceColumn, 3), u"30"_s);
  EXPECT_EQ(View().DeviceState().referenceCount()[2], 30);
}

}  // namespace
}  // namespace rivo::test
