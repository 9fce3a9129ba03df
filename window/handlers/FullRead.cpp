// The full read and the counter refresh: the unit's settings and counters,
// read into deviceState_ by the core's series, shown on the grids.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include "core/device/OptionEntry.h"
#include "core/device/UnitReads.h"
#include "core/link/NumberText.h"
#include "window/look/GridColumns.h"
#include "window/MainWindow.h"
#include "window/widgets/StringGrid.h"

namespace rivo {
namespace {

using coin_grid::kMaximumColumn;
using coin_grid::kReferenceColumn;
using coin_grid::kTubeCountColumn;
using sales_grid::kCounterColumn;
using sales_grid::kPriceColumn;
constexpr int kTotalSalesRow = 0;
constexpr int kTotalRefundsRow = 1;
constexpr int kChangeMatchRow = 2;
// The mirrors on the maintenance page.
constexpr int kMirrorTubeRow = 4;  // first tube row of priceMirrorGrid_ and counterMirrorGrid_
constexpr int kAutoTubes = 4;      // tubes 0-3 in priceMirrorGrid_, 4-7 in counterMirrorGrid_
constexpr int kInsertedAmountRow = 8;
constexpr int kMirrorTotalSalesRow = 8;
constexpr int kMirrorTotalRefundsRow = 9;

[[nodiscard]] QString Decimal(std::int32_t value) { return QString::number(value); }
[[nodiscard]] QString FourDigits(std::int32_t value) { return QString::fromStdString(FourDigitForm(value)); }

void ShowPricesAndCounters(StringGrid& salesGrid, const DeviceState& state) {
  for (int column = 1; column <= kColumnCount; ++column) {
    salesGrid.SetCell(kPriceColumn, column, Decimal(state.columnPrice()[column - 1]));
    salesGrid.SetCell(kCounterColumn, column, FourDigits(state.salesCounter()[column - 1]));
  }
  salesGrid.Repaint();
}

// The prices stay as they are: one the operator has just entered is kept.
void ShowCounters(StringGrid& salesGrid, const DeviceState& state) {
  for (int column = 1; column <= kColumnCount; ++column) {
    salesGrid.SetCell(kCounterColumn, column, FourDigits(state.salesCounter()[column - 1]));
  }
  salesGrid.Repaint();
}

void WriteTotals(StringGrid& totalsGrid, const DeviceState& state) {
  totalsGrid.SetCell(kValueColumn, kTotalSalesRow, Decimal(state.totalSales()));
  totalsGrid.SetCell(kValueColumn, kTotalRefundsRow, Decimal(state.totalRefunds()));
}

// The change-matching counter changes only with a change matching, after
// which the full read runs: the refresh leaves it alone.
void ShowTotals(StringGrid& totalsGrid, const DeviceState& state) {
  WriteTotals(totalsGrid, state);
  totalsGrid.Repaint();
}

void ShowTotalsAndChangeMatchCount(StringGrid& totalsGrid, const DeviceState& state) {
  WriteTotals(totalsGrid, state);
  totalsGrid.SetCell(kValueColumn, kChangeMatchRow, FourDigits(state.changeMatchCount()));
  totalsGrid.Repaint();
}

void BlankCoinGrid(StringGrid& coinGrid) {
  for (int row = 1; row <= kTubeCount; ++row) {
    for (int column : {kMaximumColumn, kReferenceColumn, kTubeCountColumn}) coinGrid.SetCell(column, row, {});
  }
  coinGrid.Repaint();
}

void ShowCoinGrid(StringGrid& coinGrid, const DeviceState& state) {
  for (int row = 1; row <= kTubeCount; ++row) {
    coinGrid.SetCell(kMaximumColumn, row, Decimal(state.maximumCount()[row - 1]));
    coinGrid.SetCell(kReferenceColumn, row, Decimal(state.referenceCount()[row - 1]));
    coinGrid.SetCell(kTubeCountColumn, row, Decimal(state.tubeCount()[row - 1]));
  }
  coinGrid.Repaint();
}

void ShowTubeCounts(StringGrid& coinGrid, const DeviceState& state) {
  for (int row = 1; row <= kTubeCount; ++row) {
    coinGrid.SetCell(kTubeCountColumn, row, Decimal(state.tubeCount()[row - 1]));
  }
  coinGrid.Repaint();
}

// The change page's totals repeat the texts of the sales page's rows 0 to
// lastRow.
void CopyTotals(const StringGrid& salesTotals, StringGrid& changeTotals, int lastRow) {
  for (int row = kTotalSalesRow; row <= lastRow; ++row) {
    changeTotals.SetCell(kValueColumn, row, salesTotals.Cell(kValueColumn, row));
  }
  changeTotals.Repaint();
}

// The maintenance page repeats the texts of other grids' cells, blank or
// freshly edited ones included; only the inserted amount comes from the record.
void MirrorCells(const StringGrid& salesGrid, const StringGrid& coinGrid, const StringGrid& salesTotals,
                 std::int32_t insertedAmount, StringGrid& priceMirror, StringGrid& counterMirror) {
  for (int column = 1; column <= kColumnCount; ++column) {
    priceMirror.SetCell(kValueColumn, column - 1, salesGrid.Cell(kPriceColumn, column));
  }
  for (int column = 1; column <= kColumnCount; ++column) {
    counterMirror.SetCell(kValueColumn, column - 1, salesGrid.Cell(kCounterColumn, column));
  }
  for (int tube = 0; tube < kAutoTubes; ++tube) {
    priceMirror.SetCell(kValueColumn, kMirrorTubeRow + tube, coinGrid.Cell(kTubeCountColumn, tube + 1));
  }
  for (int tube = kAutoTubes; tube < kTubeCount; ++tube) {
    counterMirror.SetCell(kValueColumn, kMirrorTubeRow + tube - kAutoTubes, coinGrid.Cell(kTubeCountColumn, tube + 1));
  }
  priceMirror.SetCell(kValueColumn, kInsertedAmountRow, Decimal(insertedAmount));
  counterMirror.SetCell(kValueColumn, kMirrorTotalSalesRow, salesTotals.Cell(kValueColumn, kTotalSalesRow));
  counterMirror.SetCell(kValueColumn, kMirrorTotalRefundsRow, salesTotals.Cell(kValueColumn, kTotalRefundsRow));
  priceMirror.Repaint();
  counterMirror.Repaint();
}

void SelectOption(QComboBox& box, std::int32_t salesOption) {
  box.setCurrentIndex(OptionEntryFor(salesOption, box.count()));
}

}  // namespace

// A line lost during the read leaves zeros that the unit never sent: they are
// not shown, and the reconnect reads everything again.
void MainWindow::ReadAllSettings() {
  FullRead(link_, deviceState_);
  if (link_.LineLost()) return;
  ShowSettings();
}

void MainWindow::ShowSettings() {
  ShowPricesAndCounters(*salesGrid_, deviceState_);
  ShowTotalsAndChangeMatchCount(*salesTotalsGrid_, deviceState_);
  if (deviceState_.autoChangeMatchOff()) {
    // The coin buttons keep whatever state they had.
    BlankCoinGrid(*coinGrid_);
    CopyTotals(*salesTotalsGrid_, *changeTotalsGrid_, kChangeMatchRow);
    autoChangeMatchOffNote_->setVisible(true);
  } else {
    ShowCoinGrid(*coinGrid_, deviceState_);
    CopyTotals(*salesTotalsGrid_, *changeTotalsGrid_, kChangeMatchRow);
    for (const ConnectedControl& connectedOnly : ConnectedControls()) {
      if (connectedOnly.needsAutoChangeMatching) connectedOnly.control->setEnabled(true);
    }
    autoChangeMatchOffNote_->setVisible(false);
  }
  MirrorMaintenancePage();
  SelectOption(*repeatSalesBox_, deviceState_.salesOption()[0]);
  SelectOption(*buzzerBox_, deviceState_.salesOption()[1]);
  SelectOption(*priceStepBox_, deviceState_.salesOption()[2]);
}

void MainWindow::RefreshCounters() {
  CounterRefresh(link_, deviceState_);
  ShowRefreshedCounters();
}

void MainWindow::ShowRefreshedCounters() {
  ShowCounters(*salesGrid_, deviceState_);
  ShowTotals(*salesTotalsGrid_, deviceState_);
  // With automatic change matching off the coin grid stays blank.
  if (!deviceState_.autoChangeMatchOff()) ShowTubeCounts(*coinGrid_, deviceState_);
  CopyTotals(*salesTotalsGrid_, *changeTotalsGrid_, kTotalRefundsRow);
  MirrorMaintenancePage();
}

void MainWindow::MirrorMaintenancePage() {
  MirrorCells(*salesGrid_, *coinGrid_, *salesTotalsGrid_, deviceState_.insertedAmount(), *priceMirrorGrid_,
              *counterMirrorGrid_);
}

}  // namespace rivo
