/*
 * Sends synthetic mouse and key events to a shown StringGrid and compares the SelectCell signals,
 * texts, sizes and painted cells with what is expected. The fixture's spy records signals from
 * construction on, and Selections turns them into column and row pairs in order of arrival. The
 * grid's own calls put the column first, while the item view calls put the row first.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "window/widgets/StringGrid.h"

namespace rivo {
namespace {

using Selection = std::pair<int, int>;

// A grid of 3 columns and 5 rows, one fixed column and one fixed row, shown.
class StringGridTest : public testing::Test {
 protected:
  void SetUp() override {
    grid.setGeometry(0, 0, 300, 120);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }

  QPoint CentreOf(int column, int row) const { return grid.CellRect(column, row).center(); }

  [[nodiscard]] std::vector<Selection> Selections() const {
    std::vector<Selection> seen;
    for (const QList<QVariant>& signal : spy) seen.emplace_back(signal[0].toInt(), signal[1].toInt());
    return seen;
  }

  StringGrid grid{3, 5, 1, 1};
  // Declared after grid, since members are built in order and the spy needs a finished grid to
  // connect to.
  QSignalSpy spy{&grid, &StringGrid::SelectCell};
};

TEST_F(StringGridTest, ClickSelectsCell) {
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CentreOf(2, 3));
  EXPECT_EQ(Selections(), (std::vector<Selection>{{2, 3}}));
}

TEST_F(StringGridTest, ClickOnCellAlreadySelectedSelectsItAgain) {
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CentreOf(1, 2));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CentreOf(1, 2));
  EXPECT_EQ(Selections(), (std::vector<Selection>{{1, 2}, {1, 2}}));
}

TEST_F(StringGridTest, DoubleClickSelectsOnBothPresses) {
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CentreOf(1, 4));
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, CentreOf(1, 4));
  EXPECT_EQ(Selections(), (std::vector<Selection>{{1, 4}, {1, 4}}));
}

TEST_F(StringGridTest, FixedCellsAndOtherButtonsSelectNothing) {
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CentreOf(0, 2));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CentreOf(2, 0));
  QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, CentreOf(2, 2));
  EXPECT_TRUE(Selections().empty());
}

TEST_F(StringGridTest, KeyboardMoveSelectsTheNewCell) {
  grid.setFocus();
  grid.setCurrentCell(1, 1);
  // From (1, 1), Down leads to (1, 2) and Right to (2, 2). setCurrentCell itself must add no
  // signal, or the list would start with (1, 1).
  QTest::keyClick(&grid, Qt::Key_Down);
  QTest::keyClick(&grid, Qt::Key_Right);
  EXPECT_EQ(Selections(), (std::vector<Selection>{{1, 2}, {2, 2}}));
}

TEST_F(StringGridTest, KeyboardCannotEnterFixedCells) {
  grid.setFocus();
  grid.setCurrentCell(1, 1);
  QTest::keyClick(&grid, Qt::Key_Up);
  QTest::keyClick(&grid, Qt::Key_Left);
  EXPECT_TRUE(Selections().empty());
  EXPECT_EQ(grid.currentRow(), 1);
  EXPECT_EQ(grid.currentColumn(), 1);
}

TEST_F(StringGridTest, TypingDoesNotJumpToMatchingCell) {
  // The text starts with the key typed below, which Qt's item views would otherwise take as a
  // keyboard search and jump to row 4.
  grid.SetCell(2, 4, QStringLiteral("abc"));
  grid.setFocus();
  grid.setCurrentCell(1, 1);
  QTest::keyClick(&grid, Qt::Key_A);
  EXPECT_TRUE(Selections().empty());
  EXPECT_EQ(grid.currentRow(), 1);
}

TEST_F(StringGridTest, CellsHoldTextsByColumnThenRow) {
  grid.SetCell(2, 1, QStringLiteral("x"));
  EXPECT_EQ(grid.Cell(2, 1), QStringLiteral("x"));
  EXPECT_EQ(grid.Cell(1, 2), QString());
  // The item view addresses (row, column).
  EXPECT_EQ(grid.item(1, 2)->text(), QStringLiteral("x"));
  EXPECT_EQ(grid.item(2, 1)->text(), QString());
  // Column 7 and row 7 lie outside the 3 by 5 grid; reading there gives an empty text and does not
  // fail.
  EXPECT_EQ(grid.Cell(7, 7), QString());
}

TEST_F(StringGridTest, WidthsAndHeightsExcludeTheGridLine) {
  grid.SetColWidth(1, 93);
  grid.SetRowHeight(3, 21);
  EXPECT_EQ(grid.ColWidth(1), 93);
  EXPECT_EQ(grid.RowHeight(3), 21);
  EXPECT_EQ(grid.ColWidth(2), 64);
  EXPECT_EQ(grid.RowHeight(2), 20);
  // The next cell starts after the grid line.
  EXPECT_EQ(grid.CellRect(2, 4).left(), grid.CellRect(1, 4).right() + 2);
  // QRect::bottom() is top + height - 1, so + 1 would be the adjoining pixel and + 2 leaves one
  // for the line: with height 21 and top t, bottom is t + 20 and the next cell starts at t + 22.
  EXPECT_EQ(grid.CellRect(1, 4).top(), grid.CellRect(1, 3).bottom() + 2);
}

TEST_F(StringGridTest, HandlerDrawsEveryCellWithItsRectAndFixedFlag) {
  std::map<Selection, std::pair<QRect, bool>> drawn;
  grid.SetDrawCellHandler([&drawn](StringGrid&, QPainter&, int column, int row, const QRect& rect, bool fixed) {
    drawn[{column, row}] = {rect, fixed};
  });
  grid.Repaint();
  // 3 columns by 5 rows, fixed cells included. The map keeps one entry per cell however often it
  // is painted, and its size is checked first because operator[] below would add missing cells.
  ASSERT_EQ(drawn.size(), 15u);
  EXPECT_EQ(drawn[Selection(0, 0)], std::make_pair(grid.CellRect(0, 0), true));
  EXPECT_EQ(drawn[Selection(1, 0)].second, true);
  EXPECT_EQ(drawn[Selection(0, 3)].second, true);
  EXPECT_EQ(drawn[Selection(2, 4)], std::make_pair(grid.CellRect(2, 4), false));
}

}  // namespace
}  // namespace rivo
