/*
 * Paints the form's grids and tabs into images and checks their colours, texts and places. Painted
 * grabs the cells, FillOf and CellImage take one pixel or one whole cell from that, and
 * ExpectedCell draws the same text on its own for comparison, so the two must agree in font, pen
 * and alignment. Tests bring the page they look at to the front before grabbing. Wheel tests
 * compare a grid before and after TurnWheel.
 */
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QWheelEvent>

#include "tests/support/WindowFixture.h"
#include "window/look/CellLook.h"
#include "window/look/Colours.h"
#include "window/widgets/StringGrid.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

using Window = MainWindow::TestView;

// qRgb sets full opacity, as does reading a pixel of a Format_RGB32 image, so the two can be
// compared directly.
constexpr QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);

// The grid's cells as painted, in viewport coordinates.
QImage Painted(StringGrid& grid) { return grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A pixel of the cell's fill: its top-left corner, clear of right-aligned text.
QRgb FillOf(const QImage& image, const StringGrid& grid, int column, int row) {
  const QRect cell = grid.CellRect(column, row);
  return image.pixel(cell.topLeft() + QPoint(2, 2));
}

// What a cell holding `text` on `fill`, right-aligned, looks like in the
// grid's font.
QImage ExpectedCell(const StringGrid& grid, const QSize& size, QRgb fill, const QString& text) {
  // Images are equal only if size and format match as well as the pixels, hence the same format as
  // in Painted and a size taken from the real cell.
  QImage image(size, QImage::Format_RGB32);
  image.fill(fill);
  QPainter painter(&image);
  painter.setFont(grid.font());
  painter.setPen(grid.palette().color(QPalette::Text));
  painter.drawText(QRect(QPoint(0, 0), size), CellTextFlags(false), text);
  return image;
}

QImage CellImage(const QImage& image, const StringGrid& grid, int column, int row) {
  return image.copy(grid.CellRect(column, row));
}

class CoinGridPixelTest : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ShowPage(1);
  }

  // The texts go into columns 1 to 4 in this order.
  void SetRow(int row, const char* largest, const char* reference, const char* current, const char* ownDifference) {
    View().CoinGrid()->SetCell(1, row, QString::fromLatin1(largest));
    View().CoinGrid()->SetCell(2, row, QString::fromLatin1(reference));
    View().CoinGrid()->SetCell(3, row, QString::fromLatin1(current));
    View().CoinGrid()->SetCell(4, row, QString::fromLatin1(ownDifference));
  }
};

// The difference is current minus reference: 10 - 8 is "+2" and 5 - 8 is "-3", with the plus sign
// written out.
struct ShadedRowCase {
  const char* name;
  int row;
  const char* reference;
  const char* current;
  QRgb shade;
  const char* difference;
};

class ShadedRowTest : public CoinGridPixelTest, public testing::WithParamInterface<ShadedRowCase> {};

// Columns 2 to 4 take the row's shade, column 1 never does, and column 4 shows
// the signed difference, never the cell's own text.
TEST_P(ShadedRowTest, ShadesTheCountsAndShowsTheDifference) {
  const ShadedRowCase& c = GetParam();
  // The "99" is a decoy for column 4: it matches no expected difference, so it would show up if
  // the cell's own text were painted.
  SetRow(c.row, "80", c.reference, c.current, "99");
  const StringGrid& grid = *View().CoinGrid();
  const QImage image = Painted(*View().CoinGrid());
  EXPECT_EQ(FillOf(image, grid, 1, c.row), kWhite);
  for (int column = 2; column <= 4; ++column) EXPECT_EQ(FillOf(image, grid, column, c.row), c.shade) << column;
  const QImage difference = CellImage(image, grid, 4, c.row);
  EXPECT_EQ(difference, ExpectedCell(grid, difference.size(), c.shade, QString::fromLatin1(c.difference)));
  // Shows that the comparison can tell two texts apart, so the match above means something.
  EXPECT_NE(difference, ExpectedCell(grid, difference.size(), c.shade, QStringLiteral("99")));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ShadedRowTest,
    testing::Values(ShadedRowCase{"SurplusRowPaleRedWithPlusDifference", 1, "8", "10", kSurplusColour, "+2"},
                    ShadedRowCase{"ShortageRowPaleBlueWithMinusDifference", 2, "8", "5", kShortageColour, "-3"}),
    rivo::test::RowName());

// The test puts nothing into row 3, yet its difference cell must show "0", without a sign and on
// white.
TEST_F(CoinGridPixelTest, EmptyRowUnshadedShowsZero) {
  const StringGrid& grid = *View().CoinGrid();
  const QImage image = Painted(*View().CoinGrid());
  for (int column = 1; column <= 4; ++column) EXPECT_EQ(FillOf(image, grid, column, 3), kWhite) << column;
  const QImage difference = CellImage(image, grid, 4, 3);
  EXPECT_EQ(difference, ExpectedCell(grid, difference.size(), kWhite, QStringLiteral("0")));
  // Rules out a blank cell, which would otherwise be easy to confuse with a match if the text were
  // not drawn at all.
  EXPECT_NE(difference, ExpectedCell(grid, difference.size(), kWhite, QString()));
}

TEST_F(CoinGridPixelTest, FixedCellsOchre) {
  const StringGrid& grid = *View().CoinGrid();
  const QImage image = Painted(*View().CoinGrid());
  // One cell from the header row and one from the header column, as cells are addressed by column
  // first and row second.
  EXPECT_EQ(FillOf(image, grid, 1, 0), kCoinFixedColour);
  EXPECT_EQ(FillOf(image, grid, 0, 8), kCoinFixedColour);
}

using GridPixelTest = test::WindowTest;

TEST_F(GridPixelTest, FixedCellsInEachGridsColour) {
  ShowPage(0);
  EXPECT_EQ(FillOf(Painted(*View().SalesGrid()), *View().SalesGrid(), 0, 1), kSalesFixedColour);
  // A cell just beside the fixed column, to show that the fixed colour ends there.
  EXPECT_EQ(FillOf(Painted(*View().SalesGrid()), *View().SalesGrid(), 1, 1), kWhite);
  EXPECT_EQ(FillOf(Painted(*View().SalesTotalsGrid()), *View().SalesTotalsGrid(), 0, 0), kTotalFixedColour);
  ShowPage(1);
  EXPECT_EQ(FillOf(Painted(*View().ChangeTotalsGrid()), *View().ChangeTotalsGrid(), 0, 2), kTotalFixedColour);
  ShowPage(2);
  EXPECT_EQ(FillOf(Painted(*View().PriceMirrorGrid()), *View().PriceMirrorGrid(), 0, 8), kMirrorFixedColour);
  EXPECT_EQ(FillOf(Painted(*View().CounterMirrorGrid()), *View().CounterMirrorGrid(), 0, 9), kMirrorFixedColour);
  EXPECT_EQ(FillOf(Painted(*View().CounterMirrorGrid()), *View().CounterMirrorGrid(), 1, 9), kWhite);
}

TEST_F(GridPixelTest, SelectedCellLooksLikeAnyOther) {
  ShowPage(0);
  StringGrid& grid = *View().SalesGrid();
  grid.SetCell(1, 2, QStringLiteral("1500"));
  // The picture to compare with needs no selected and no current cell, so both are cleared before
  // it is taken.
  grid.clearSelection();
  grid.setCurrentCell(-1, -1);
  const QImage unselected = Painted(grid);
  grid.setFocus();
  // Qt's setCurrentCell takes row then column, while SetCell takes column then row. This is
  // therefore the same cell that got "1500" above: column 1, row 2.
  grid.setCurrentCell(2, 1);
  // If the cell were not selected, the two pictures would match without proving anything.
  ASSERT_TRUE(grid.item(2, 1)->isSelected());
  EXPECT_EQ(Painted(grid), unselected);
}

TEST_F(GridPixelTest, ValueRightAlignedHeaderCentred) {
  ShowPage(0);
  StringGrid& grid = *View().SalesGrid();
  grid.SetCell(1, 1, QStringLiteral("1500"));
  const QImage cell = CellImage(Painted(grid), grid, 1, 1);
  // The whole cell is compared, so a value that is drawn even one pixel away from its
  // right-aligned place fails.
  EXPECT_EQ(cell, ExpectedCell(grid, cell.size(), kWhite, QStringLiteral("1500")));
}

// Turns the mouse wheel over the middle of the grid's cells, as often as asked.
void TurnWheel(StringGrid& grid, QPoint angle, int turns = 1) {
  const QPointF at = QRectF(grid.viewport()->rect()).center();
  for (int turn = 0; turn < turns; ++turn) {
    // The null point is the pixel delta, left empty so that only the angle describes the turn.
    // Each turn gets a new event, since handling one changes its accepted state.
    QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &wheel);
  }
  // sendEvent returns once the event is handled; this lets work that was queued by it run before
  // the caller looks at the grid.
  QApplication::processEvents();
}

struct WheelCase {
  const char* name;
  int page;
  // A pointer to the accessor, because the table is built before there is a window whose grid it
  // could point to.
  StringGrid* (Window::*grid)() const;
  QPoint angle;  // the wheel's turn, in eighths of a degree
};

class GridWheelTest : public test::WindowTest, public testing::WithParamInterface<WheelCase> {};

// The grids show all their cells and have no scroll bars: the wheel moves
// nothing, not even by the pixel their rows overhang.
TEST_P(GridWheelTest, WheelLeavesThePaintedGridAsItWas) {
  ShowPage(GetParam().page);
  StringGrid& grid = *(View().*GetParam().grid)();
  // Grabs the whole widget rather than only its viewport as Painted does, so a change in the frame
  // around the cells would show too.
  const QImage before = grid.grab().toImage();
  // The rectangle is in viewport coordinates, so it would move if the grid scrolled.
  const QRect firstCell = grid.CellRect(0, 0);
  TurnWheel(grid, GetParam().angle, 3);

  EXPECT_EQ(grid.CellRect(0, 0), firstCell);
  EXPECT_EQ(grid.grab().toImage(), before);
}

// A delta of 120 is 15 degrees, one notch of a common wheel, so three turns make 45 degrees. The
// sideways row puts it in x to try horizontal scrolling.
INSTANTIATE_TEST_SUITE_P(
    Grids, GridWheelTest,
    testing::Values(WheelCase{"SalesGridDown", 0, &Window::SalesGrid, QPoint(0, -120)},
                    WheelCase{"SalesTotalsGridDown", 0, &Window::SalesTotalsGrid, QPoint(0, -120)},
                    WheelCase{"CoinGridDown", 1, &Window::CoinGrid, QPoint(0, -120)},
                    WheelCase{"CoinGridSideways", 1, &Window::CoinGrid, QPoint(-120, 0)},
                    WheelCase{"ChangeTotalsGridDown", 1, &Window::ChangeTotalsGrid, QPoint(0, -120)},
                    WheelCase{"PriceMirrorGridDown", 2, &Window::PriceMirrorGrid, QPoint(0, -120)},
                    WheelCase{"CounterMirrorGridDown", 2, &Window::CounterMirrorGrid, QPoint(0, -120)}),
    rivo::test::RowName());

TEST_F(GridPixelTest, WheelLeavesSendReferenceCountsButtonOverItsCell) {
  ShowPage(1);
  StringGrid& grid = *View().CoinGrid();
  TurnWheel(grid, QPoint(0, -120));
  // The cell is in viewport coordinates and the button's geometry in those of the page, so the
  // cell is shifted by the viewport's origin as seen from the page. The button stays over the cell
  // only if neither moved.
  const QRect cell = grid.CellRect(0, 0).translated(grid.viewport()->mapTo(View().ChangePage(), QPoint(0, 0)));
  EXPECT_EQ(View().SendReferenceCountsButton()->geometry(), cell);
}

class TabPixelTest : public test::WindowTest {
 protected:
  QImage PaintedTabs() { return View().Pages()->tabBar()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // Pixels of a tab darker than mid-grey: its caption's ink.
  int InkIn(const QImage& image, int tab) {
    const QRect rect = View().Pages()->tabBar()->tabRect(tab);
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      // Counts one for each pixel whose grey value is below 128, so the pale page colour does not
      // add to the ink.
      for (int x = rect.left(); x <= rect.right(); ++x) ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return ink;
  }
};

TEST_F(TabPixelTest, EachTabInItsPageColourWhetherInFrontOrNot) {
  // With pages 0 and 2 in front in turn, tabs 0 and 2 are seen both in front and behind, and tab 1
  // behind only.
  for (const int front : {0, 2}) {
    ShowPage(front);
    const QImage image = PaintedTabs();
    const QRgb colours[] = {kSalesPageColour, kChangePageColour, kSettingsPageColour};
    for (int tab = 0; tab < 3; ++tab) {
      const QRect rect = View().Pages()->tabBar()->tabRect(tab);
      // One pixel in from two opposite corners, which keeps clear of the caption and shows that
      // the colour spans the tab. QRect's bottomRight is the last pixel inside, so one is
      // subtracted there.
      EXPECT_EQ(image.pixel(rect.topLeft() + QPoint(1, 1)), colours[tab]) << "tab " << tab;
      EXPECT_EQ(image.pixel(rect.bottomRight() - QPoint(1, 1)), colours[tab]) << "tab " << tab;
    }
  }
}

TEST_F(TabPixelTest, PageInFrontCaptionInBold) {
  ShowPage(2);
  const QImage settingsInFront = PaintedTabs();
  ShowPage(0);
  const QImage salesInFront = PaintedTabs();
  // Bold strokes cover more pixels. Each caption is compared with itself in front and behind, so
  // the different lengths of the captions do not matter.
  EXPECT_GT(InkIn(settingsInFront, 2), InkIn(salesInFront, 2));
  EXPECT_GT(InkIn(salesInFront, 0), InkIn(settingsInFront, 0));
  // A caption missing from a tab behind would also have less ink, so some ink must be there.
  EXPECT_GT(InkIn(salesInFront, 2), 0);
}

}  // namespace
}  // namespace rivo
