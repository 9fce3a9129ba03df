#include <gtest/gtest.h>

#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/KnownUnitTest.h"
#include "window/widgets/StringGrid.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

// Notes, at each paint of a widget, what the caller wants to know then.
class PaintWatch : public QObject {
 public:
  PaintWatch(QWidget* watched, std::function<void()> onPaint) : onPaint_(std::move(onPaint)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) onPaint_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onPaint_;
};

// Each grid is painted as soon as its cells are written, while the operation
// still goes on: a paint must show the new cell while the next step of the
// same operation has not happened yet.
struct RepaintCase {
  const char* name;
  friend void PrintTo(const RepaintCase& c, std::ostream* os) { *os << c.name; }
  bool refresh;                  // a counter refresh after a first full read
  QWidget* MainWindow::*page;
  StringGrid* MainWindow::*grid;
  int column;
  int row;
  std::string newText;
  std::function<bool(const MainWindow&)> laterStepPending;
};

class GridRepaint : public test::KnownUnitTest, public testing::WithParamInterface<RepaintCase> {};

TEST_P(GridRepaint, ShowsNewCellsBeforeTheOperationEnds) {
  const RepaintCase& c = GetParam();
  Connect(200);
  mainWindow->PageControl->setCurrentWidget((*mainWindow).*c.page);
  mainWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow.get()));
  if (c.refresh) {
    mainWindow->ReadAllSettings();
    ChangeUnit([](sim::UnitState& unit) {
      unit.salesCounter[0] = 1;
      unit.tubeCount[0] = 36;
      unit.totalSales = 99;
    });
  }
  QApplication::processEvents();

  StringGrid& grid = *((*mainWindow).*c.grid);
  bool shownEarly = false;
  PaintWatch watch(grid.viewport(), [&] {
    if (grid.Cell(c.column, c.row).toStdString() == c.newText && c.laterStepPending(*mainWindow)) shownEarly = true;
  });
  if (c.refresh) {
    mainWindow->RefreshCounters();
  } else {
    mainWindow->ReadAllSettings();
  }
  EXPECT_TRUE(shownEarly);
}

// The step right after each grid's paint, not yet taken. A repaint of any
// grid also paints the other grids already marked for painting, so the check
// looks at the very next grid written, not at the end of the operation.
[[nodiscard]] bool TotalsNotWritten(const MainWindow& mainWindow) { return mainWindow.TotalGrid1->Cell(1, 0).isEmpty(); }
[[nodiscard]] bool CoinsNotWritten(const MainWindow& mainWindow) { return mainWindow.CoinGrid->Cell(3, 1).isEmpty(); }
[[nodiscard]] bool TotalCopyNotWritten(const MainWindow& mainWindow) { return mainWindow.TotalGrid2->Cell(1, 0).isEmpty(); }
[[nodiscard]] bool CoinButtonsNotEnabled(const MainWindow& mainWindow) { return !mainWindow.SendCoinBtn->isEnabled(); }
[[nodiscard]] bool OptionsUnselected(const MainWindow& mainWindow) { return mainWindow.Opt1Sel->currentIndex() == -1; }
[[nodiscard]] bool TotalsOld(const MainWindow& mainWindow) { return mainWindow.TotalGrid1->Cell(1, 0) == "123456"; }
[[nodiscard]] bool CoinsOld(const MainWindow& mainWindow) { return mainWindow.CoinGrid->Cell(3, 1) == "35"; }
[[nodiscard]] bool TotalCopyOld(const MainWindow& mainWindow) { return mainWindow.TotalGrid2->Cell(1, 0) == "123456"; }
[[nodiscard]] bool SalesMirrorOld(const MainWindow& mainWindow) { return mainWindow.OptGrid2->Cell(1, 8) == "123456"; }

INSTANTIATE_TEST_SUITE_P(
    Grids, GridRepaint,
    testing::Values(
        RepaintCase{"FullReadSalesGrid", false, &MainWindow::TabSheet1, &MainWindow::SalesGrid, 1, 1, "100",
                    TotalsNotWritten},
        RepaintCase{"FullReadTotalGrid1", false, &MainWindow::TabSheet1, &MainWindow::TotalGrid1, 1, 0, "123456",
                    CoinsNotWritten},
        RepaintCase{"FullReadCoinGrid", false, &MainWindow::TabSheet2, &MainWindow::CoinGrid, 3, 1, "35",
                    TotalCopyNotWritten},
        RepaintCase{"FullReadTotalGrid2", false, &MainWindow::TabSheet2, &MainWindow::TotalGrid2, 1, 0, "123456",
                    CoinButtonsNotEnabled},
        RepaintCase{"FullReadOptGrid1", false, &MainWindow::TabSheet3, &MainWindow::OptGrid1, 1, 0, "100",
                    OptionsUnselected},
        RepaintCase{"FullReadOptGrid2", false, &MainWindow::TabSheet3, &MainWindow::OptGrid2, 1, 0, "0000",
                    OptionsUnselected},
        RepaintCase{"RefreshSalesGrid", true, &MainWindow::TabSheet1, &MainWindow::SalesGrid, 2, 1, "0001", TotalsOld},
        RepaintCase{"RefreshTotalGrid1", true, &MainWindow::TabSheet1, &MainWindow::TotalGrid1, 1, 0, "99", CoinsOld},
        RepaintCase{"RefreshCoinGrid", true, &MainWindow::TabSheet2, &MainWindow::CoinGrid, 3, 1, "36", TotalCopyOld},
        RepaintCase{"RefreshTotalGrid2", true, &MainWindow::TabSheet2, &MainWindow::TotalGrid2, 1, 0, "99",
                    SalesMirrorOld}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo
