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

void ShowPricesAndCounters(MainWindow& window) {
  for (int column = 1; column <= kColumnCount; ++column) {
    window.salesGrid_->SetCell(kPriceColumn, column, Decimal(window.deviceState_.columnPrice()[column - 1]));
    window.salesGrid_->SetCell(kCounterColumn, column, FourDigits(window.deviceState_.salesCounter()[column - 1]));
  }
  window.salesGrid_->Repaint();
}

// The prices stay as they are: one the operator has just entered is kept.
void ShowCounters(MainWindow& window) {
  for (int column = 1; column <= kColumnCount; ++column) {
    window.salesGrid_->SetCell(kCounterColumn, column, FourDigits(window.deviceState_.salesCounter()[column - 1]));
  }
  window.salesGrid_->Repaint();
}

void WriteTotals(MainWindow& window) {
  window.salesTotalsGrid_->SetCell(kValueColumn, kTotalSalesRow, Decimal(window.deviceState_.totalSales()));
  window.salesTotalsGrid_->SetCell(kValueColumn, kTotalRefundsRow, Decimal(window.deviceState_.totalRefunds()));
}

// The change-matching counter changes only with a change matching, after
// which the full read runs: the refresh leaves it alone.
void ShowTotals(MainWindow& window) {
  WriteTotals(window);
  window.salesTotalsGrid_->Repaint();
}

void ShowTotalsAndChangeMatchCount(MainWindow& window) {
  WriteTotals(window);
  window.salesTotalsGrid_->SetCell(kValueColumn, kChangeMatchRow, FourDigits(window.deviceState_.changeMatchCount()));
  window.salesTotalsGrid_->Repaint();
}

void BlankCoinGrid(MainWindow& window) {
  for (int row = 1; row <= kTubeCount; ++row) {
    for (int column : {kMaximumColumn, kReferenceColumn, kTubeCountColumn}) window.coinGrid_->SetCell(column, row, {});
  }
  window.coinGrid_->Repaint();
}

void ShowCoinGrid(MainWindow& window) {
  rivo::DeviceState& state = window.deviceState_;
  for (int row = 1; row <= kTubeCount; ++row) {
    window.coinGrid_->SetCell(kMaximumColumn, row, Decimal(state.maximumCount()[row - 1]));
    window.coinGrid_->SetCell(kReferenceColumn, row, Decimal(state.referenceCount()[row - 1]));
    window.coinGrid_->SetCell(kTubeCountColumn, row, Decimal(state.tubeCount()[row - 1]));
  }
  window.coinGrid_->Repaint();
}

void ShowTubeCounts(MainWindow& window) {
  for (int row = 1; row <= kTubeCount; ++row) {
    window.coinGrid_->SetCell(kTubeCountColumn, row, Decimal(window.deviceState_.tubeCount()[row - 1]));
  }
  window.coinGrid_->Repaint();
}

// changeTotalsGrid_ repeats the texts of salesTotalsGrid_'s rows 0 to lastRow.
void CopyTotals(MainWindow& window, int lastRow) {
  for (int row = kTotalSalesRow; row <= lastRow; ++row) {
    window.changeTotalsGrid_->SetCell(kValueColumn, row, window.salesTotalsGrid_->Cell(kValueColumn, row));
  }
  window.changeTotalsGrid_->Repaint();
}

// The maintenance page repeats the texts of other grids' cells, blank or
// freshly edited ones included; only the inserted amount comes from the record.
void MirrorCells(MainWindow& window) {
  StringGrid& opt1 = *window.priceMirrorGrid_;
  StringGrid& opt2 = *window.counterMirrorGrid_;
  for (int column = 1; column <= kColumnCount; ++column) {
    opt1.SetCell(kValueColumn, column - 1, window.salesGrid_->Cell(kPriceColumn, column));
  }
  for (int column = 1; column <= kColumnCount; ++column) {
    opt2.SetCell(kValueColumn, column - 1, window.salesGrid_->Cell(kCounterColumn, column));
  }
  for (int tube = 0; tube < kAutoTubes; ++tube) {
    opt1.SetCell(kValueColumn, kMirrorTubeRow + tube, window.coinGrid_->Cell(kTubeCountColumn, tube + 1));
  }
  for (int tube = kAutoTubes; tube < kTubeCount; ++tube) {
    opt2.SetCell(kValueColumn, kMirrorTubeRow + tube - kAutoTubes, window.coinGrid_->Cell(kTubeCountColumn, tube + 1));
  }
  opt1.SetCell(kValueColumn, kInsertedAmountRow, Decimal(window.deviceState_.insertedAmount()));
  opt2.SetCell(kValueColumn, kMirrorTotalSalesRow, window.salesTotalsGrid_->Cell(kValueColumn, kTotalSalesRow));
  opt2.SetCell(kValueColumn, kMirrorTotalRefundsRow, window.salesTotalsGrid_->Cell(kValueColumn, kTotalRefundsRow));
  opt1.Repaint();
  opt2.Repaint();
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
  ShowPricesAndCounters(*this);
  ShowTotalsAndChangeMatchCount(*this);
  if (deviceState_.autoChangeMatchOff()) {
    // The coin buttons keep whatever state they had.
    BlankCoinGrid(*this);
    CopyTotals(*this, kChangeMatchRow);
    autoChangeMatchOffNote_->setVisible(true);
  } else {
    ShowCoinGrid(*this);
    CopyTotals(*this, kChangeMatchRow);
    sendReferenceCountsButton_->setEnabled(true);
    changeMatchingButton_->setEnabled(true);
    autoChangeMatchOffNote_->setVisible(false);
  }
  MirrorCells(*this);
  SelectOption(*repeatSalesBox_, deviceState_.salesOption()[0]);
  SelectOption(*buzzerBox_, deviceState_.salesOption()[1]);
  SelectOption(*priceStepBox_, deviceState_.salesOption()[2]);
}

void MainWindow::RefreshCounters() {
  CounterRefresh(link_, deviceState_);
  ShowRefreshedCounters();
}

void MainWindow::ShowRefreshedCounters() {
  ShowCounters(*this);
  ShowTotals(*this);
  // With automatic change matching off the coin grid stays blank.
  if (!deviceState_.autoChangeMatchOff()) ShowTubeCounts(*this);
  CopyTotals(*this, kTotalRefundsRow);
  MirrorCells(*this);
}

}  // namespace rivo
