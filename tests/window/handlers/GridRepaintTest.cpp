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
  QWidget* MainForm::*page;
  StringGrid* MainForm::*grid;
  int column;
  int row;
  std::string newText;
  std::function<bool(const MainForm&)> laterStepPending;
};

class GridRepaint : public test::KnownUnitTest, public testing::WithParamInterface<RepaintCase> {};

TEST_P(GridRepaint, ShowsNewCellsBeforeTheOperationEnds) {
  const RepaintCase& c = GetParam();
  Connect(200);
  form->PageControl->setCurrentWidget((*form).*c.page);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  if (c.refresh) {
    form->ReadAllSettings();
    ChangeUnit([](sim::UnitState& unit) {
      unit.salesCounter[0] = 1;
      unit.tubeCount[0] = 36;
      unit.totalSales = 99;
    });
  }
  QApplication::processEvents();

  StringGrid& grid = *((*form).*c.grid);
  bool shownEarly = false;
  PaintWatch watch(grid.viewport(), [&] {
    if (grid.Cell(c.column, c.row).toStdString() == c.newText && c.laterStepPending(*form)) shownEarly = true;
  });
  if (c.refresh) {
    form->RefreshCounters();
  } else {
    form->ReadAllSettings();
  }
  EXPECT_TRUE(shownEarly);
}

// The step right after each grid's paint, not yet taken. A repaint of any
// grid also paints the other grids already marked for painting, so the check
// looks at the very next grid written, not at the end of the operation.
[[nodiscard]] bool TotalsNotWritten(const MainForm& form) { return form.TotalGrid1->Cell(1, 0).isEmpty(); }
[[nodiscard]] bool CoinsNotWritten(const MainForm& form) { return form.CoinGrid->Cell(3, 1).isEmpty(); }
[[nodiscard]] bool TotalCopyNotWritten(const MainForm& form) { return form.TotalGrid2->Cell(1, 0).isEmpty(); }
[[nodiscard]] bool CoinButtonsNotEnabled(const MainForm& form) { return !form.SendCoinBtn->isEnabled(); }
[[nodiscard]] bool OptionsUnselected(const MainForm& form) { return form.Opt1Sel->currentIndex() == -1; }
[[nodiscard]] bool TotalsOld(const MainForm& form) { return form.TotalGrid1->Cell(1, 0) == "123456"; }
[[nodiscard]] bool CoinsOld(const MainForm& form) { return form.CoinGrid->Cell(3, 1) == "35"; }
[[nodiscard]] bool TotalCopyOld(const MainForm& form) { return form.TotalGrid2->Cell(1, 0) == "123456"; }
[[nodiscard]] bool SalesMirrorOld(const MainForm& form) { return form.OptGrid2->Cell(1, 8) == "123456"; }

INSTANTIATE_TEST_SUITE_P(
    Grids, GridRepaint,
    testing::Values(
        RepaintCase{"FullReadSalesGrid", false, &MainForm::TabSheet1, &MainForm::SalesGrid, 1, 1, "100",
                    TotalsNotWritten},
        RepaintCase{"FullReadTotalGrid1", false, &MainForm::TabSheet1, &MainForm::TotalGrid1, 1, 0, "123456",
                    CoinsNotWritten},
        RepaintCase{"FullReadCoinGrid", false, &MainForm::TabSheet2, &MainForm::CoinGrid, 3, 1, "35",
                    TotalCopyNotWritten},
        RepaintCase{"FullReadTotalGrid2", false, &MainForm::TabSheet2, &MainForm::TotalGrid2, 1, 0, "123456",
                    CoinButtonsNotEnabled},
        RepaintCase{"FullReadOptGrid1", false, &MainForm::TabSheet3, &MainForm::OptGrid1, 1, 0, "100",
                    OptionsUnselected},
        RepaintCase{"FullReadOptGrid2", false, &MainForm::TabSheet3, &MainForm::OptGrid2, 1, 0, "0000",
                    OptionsUnselected},
        RepaintCase{"RefreshSalesGrid", true, &MainForm::TabSheet1, &MainForm::SalesGrid, 2, 1, "0001", TotalsOld},
        RepaintCase{"RefreshTotalGrid1", true, &MainForm::TabSheet1, &MainForm::TotalGrid1, 1, 0, "99", CoinsOld},
        RepaintCase{"RefreshCoinGrid", true, &MainForm::TabSheet2, &MainForm::CoinGrid, 3, 1, "36", TotalCopyOld},
        RepaintCase{"RefreshTotalGrid2", true, &MainForm::TabSheet2, &MainForm::TotalGrid2, 1, 0, "99",
                    SalesMirrorOld}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo
