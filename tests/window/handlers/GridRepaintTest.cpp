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
#include "tests/window/handlers/RefreshingTick.h"

namespace rivo {
namespace {

using Window = MainWindow::TestView;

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
  QWidget* (Window::*page)() const;
  StringGrid* (Window::*grid)() const;
  int column;
  int row;
  std::string newText;
  std::function<bool(const Window&)> laterStepPending;
};

class GridRepaint : public test::KnownUnitTest, public testing::WithParamInterface<RepaintCase> {};

TEST_P(GridRepaint, ShowsNewCellsBeforeTheOperationEnds) {
  const RepaintCase& c = GetParam();
  Connect(200);
  View().Pages()->setCurrentWidget((View().*c.page)());
  mainWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow.get()));
  if (c.refresh) {
    View().ReadAllSettings();
    ChangeUnit([](sim::UnitState& unit) {
      unit.salesCounter[0] = 1;
      unit.tubeCount[0] = 36;
      unit.totalSales = 99;
    });
  }
  QApplication::processEvents();

  StringGrid& grid = *(View().*c.grid)();
  bool shownEarly = false;
  PaintWatch watch(grid.viewport(), [&] {
    if (grid.Cell(c.column, c.row).toStdString() == c.newText && c.laterStepPending(View())) shownEarly = true;
  });
  if (c.refresh) {
    test::RunRefreshingTick(View(), Unit());
  } else {
    View().ReadAllSettings();
  }
  EXPECT_TRUE(shownEarly);
}

// The step right after each grid's paint, not yet taken. A repaint of any
// grid also paints the other grids already marked for painting, so the check
// looks at the very next grid written, not at the end of the operation.
[[nodiscard]] bool TotalsNotWritten(const Window& window) { return window.SalesTotalsGrid()->Cell(1, 0).isEmpty(); }
[[nodiscard]] bool CoinsNotWritten(const Window& window) { return window.CoinGrid()->Cell(3, 1).isEmpty(); }
[[nodiscard]] bool TotalCopyNotWritten(const Window& window) { return window.ChangeTotalsGrid()->Cell(1, 0).isEmpty(); }
[[nodiscard]] bool CoinButtonsNotEnabled(const Window& window) {
  return !window.SendReferenceCountsButton()->isEnabled();
}
[[nodiscard]] bool OptionsUnselected(const Window& window) { return window.RepeatSalesBox()->currentIndex() == -1; }
[[nodiscard]] bool TotalsOld(const Window& window) { return window.SalesTotalsGrid()->Cell(1, 0) == "123456"; }
[[nodiscard]] bool CoinsOld(const Window& window) { return window.CoinGrid()->Cell(3, 1) == "35"; }
[[nodiscard]] bool TotalCopyOld(const Window& window) { return window.ChangeTotalsGrid()->Cell(1, 0) == "123456"; }
[[nodiscard]] bool SalesMirrorOld(const Window& window) { return window.CounterMirrorGrid()->Cell(1, 8) == "123456"; }

INSTANTIATE_TEST_SUITE_P(
    Grids, GridRepaint,
    testing::Values(
        RepaintCase{"FullReadSalesGrid", false, &Window::SalesPage, &Window::SalesGrid, 1, 1, "100", TotalsNotWritten},
        RepaintCase{"FullReadSalesTotalsGrid", false, &Window::SalesPage, &Window::SalesTotalsGrid, 1, 0, "123456",
                    CoinsNotWritten},
        RepaintCase{"FullReadCoinGrid", false, &Window::ChangePage, &Window::CoinGrid, 3, 1, "35", TotalCopyNotWritten},
        RepaintCase{"FullReadChangeTotalsGrid", false, &Window::ChangePage, &Window::ChangeTotalsGrid, 1, 0, "123456",
                    CoinButtonsNotEnabled},
        RepaintCase{"FullReadPriceMirrorGrid", false, &Window::SettingsPage, &Window::PriceMirrorGrid, 1, 0, "100",
                    OptionsUnselected},
        RepaintCase{"FullReadCounterMirrorGrid", false, &Window::SettingsPage, &Window::CounterMirrorGrid, 1, 0, "0000",
                    OptionsUnselected},
        RepaintCase{"RefreshSalesGrid", true, &Window::SalesPage, &Window::SalesGrid, 2, 1, "0001", TotalsOld},
        RepaintCase{"RefreshSalesTotalsGrid", true, &Window::SalesPage, &Window::SalesTotalsGrid, 1, 0, "99", CoinsOld},
        RepaintCase{"RefreshCoinGrid", true, &Window::ChangePage, &Window::CoinGrid, 3, 1, "36", TotalCopyOld},
        RepaintCase{"RefreshChangeTotalsGrid", true, &Window::ChangePage, &Window::ChangeTotalsGrid, 1, 0, "99",
                    SalesMirrorOld}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo
