// The full read and the counter refresh: the unit's settings and counters,
// read into DeviceState by the core's series, shown on the grids.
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
constexpr int kMirrorTubeRow = 4;  // first tube row of OptGrid1 and OptGrid2
constexpr int kAutoTubes = 4;      // tubes 0-3 in OptGrid1, 4-7 in OptGrid2
constexpr int kInsertedAmountRow = 8;
constexpr int kMirrorTotalSalesRow = 8;
constexpr int kMirrorTotalRefundsRow = 9;

[[nodiscard]] QString Decimal(std::int32_t value) { return QString::number(value); }
[[nodiscard]] QString FourDigits(std::int32_t value) { return QString::fromStdString(FourDigitForm(value)); }

void ShowPricesAndCounters(MainWindow& window) {
  for (int column = 1; column <= kColumnCount; ++column) {
    window.SalesGrid->SetCell(kPriceColumn, column, Decimal(window.DeviceState.columnPrice()[column - 1]));
    window.SalesGrid->SetCell(kCounterColumn, column, FourDigits(window.DeviceState.salesCounter()[column - 1]));
  }
  window.SalesGrid->Repaint();
}

// The prices stay as they are: one the operator has just entered is kept.
void ShowCounters(MainWindow& window) {
  for (int column = 1; column <= kColumnCount; ++column) {
    window.SalesGrid->SetCell(kCounterColumn, column, FourDigits(window.DeviceState.salesCounter()[column - 1]));
  }
  window.SalesGrid->Repaint();
}

void WriteTotals(MainWindow& window) {
  window.TotalGrid1->SetCell(kValueColumn, kTotalSalesRow, Decimal(window.DeviceState.totalSales()));
  window.TotalGrid1->SetCell(kValueColumn, kTotalRefundsRow, Decimal(window.DeviceState.totalRefunds()));
}

// The change-matching counter changes only with a change matching, after
// which the full read runs: the refresh leaves it alone.
void ShowTotals(MainWindow& window) {
  WriteTotals(window);
  window.TotalGrid1->Repaint();
}

void ShowTotalsAndChangeMatchCount(MainWindow& window) {
  WriteTotals(window);
  window.TotalGrid1->SetCell(kValueColumn, kChangeMatchRow, FourDigits(window.DeviceState.changeMatchCount()));
  window.TotalGrid1->Repaint();
}

void BlankCoinGrid(MainWindow& window) {
  for (int row = 1; row <= kTubeCount; ++row) {
    for (int column : {kMaximumColumn, kReferenceColumn, kTubeCountColumn}) window.CoinGrid->SetCell(column, row, {});
  }
  window.CoinGrid->Repaint();
}

void ShowCoinGrid(MainWindow& window) {
  rivo::DeviceState& state = window.DeviceState;
  for (int row = 1; row <= kTubeCount; ++row) {
    window.CoinGrid->SetCell(kMaximumColumn, row, Decimal(state.maximumCount()[row - 1]));
    window.CoinGrid->SetCell(kReferenceColumn, row, Decimal(state.referenceCount()[row - 1]));
    window.CoinGrid->SetCell(kTubeCountColumn, row, Decimal(state.tubeCount()[row - 1]));
  }
  window.CoinGrid->Repaint();
}

void ShowTubeCounts(MainWindow& window) {
  for (int row = 1; row <= kTubeCount; ++row) {
    window.CoinGrid->SetCell(kTubeCountColumn, row, Decimal(window.DeviceState.tubeCount()[row - 1]));
  }
  window.CoinGrid->Repaint();
}

// TotalGrid2 repeats the texts of TotalGrid1's rows 0 to lastRow.
void CopyTotals(MainWindow& window, int lastRow) {
  for (int row = kTotalSalesRow; row <= lastRow; ++row) {
    window.TotalGrid2->SetCell(kValueColumn, row, window.TotalGrid1->Cell(kValueColumn, row));
  }
  window.TotalGrid2->Repaint();
}

// The maintenance page repeats the texts of other grids' cells, blank or
// freshly edited ones included; only the inserted amount comes from the record.
void MirrorCells(MainWindow& window) {
  StringGrid& opt1 = *window.OptGrid1;
  StringGrid& opt2 = *window.OptGrid2;
  for (int column = 1; column <= kColumnCount; ++column) {
    opt1.SetCell(kValueColumn, column - 1, window.SalesGrid->Cell(kPriceColumn, column));
  }
  for (int column = 1; column <= kColumnCount; ++column) {
    opt2.SetCell(kValueColumn, column - 1, window.SalesGrid->Cell(kCounterColumn, column));
  }
  for (int tube = 0; tube < kAutoTubes; ++tube) {
    opt1.SetCell(kValueColumn, kMirrorTubeRow + tube, window.CoinGrid->Cell(kTubeCountColumn, tube + 1));
  }
  for (int tube = kAutoTubes; tube < kTubeCount; ++tube) {
    opt2.SetCell(kValueColumn, kMirrorTubeRow + tube - kAutoTubes, window.CoinGrid->Cell(kTubeCountColumn, tube + 1));
  }
  opt1.SetCell(kValueColumn, kInsertedAmountRow, Decimal(window.DeviceState.insertedAmount()));
  opt2.SetCell(kValueColumn, kMirrorTotalSalesRow, window.TotalGrid1->Cell(kValueColumn, kTotalSalesRow));
  opt2.SetCell(kValueColumn, kMirrorTotalRefundsRow, window.TotalGrid1->Cell(kValueColumn, kTotalRefundsRow));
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
  FullRead(Link, DeviceState);
  if (Link.LineLost()) return;
  ShowSettings();
}

void MainWindow::ShowSettings() {
  ShowPricesAndCounters(*this);
  ShowTotalsAndChangeMatchCount(*this);
  if (DeviceState.autoChangeMatchOff()) {
    // The coin buttons keep whatever state they had.
    BlankCoinGrid(*this);
    CopyTotals(*this, kChangeMatchRow);
    LabelAutoFlag->setVisible(true);
  } else {
    ShowCoinGrid(*this);
    CopyTotals(*this, kChangeMatchRow);
    SendCoinBtn->setEnabled(true);
    EarnBtn->setEnabled(true);
    LabelAutoFlag->setVisible(false);
  }
  MirrorCells(*this);
  SelectOption(*Opt1Sel, DeviceState.salesOption()[0]);
  SelectOption(*Opt2Sel, DeviceState.salesOption()[1]);
  SelectOption(*Opt3Sel, DeviceState.salesOption()[2]);
}

void MainWindow::RefreshCounters() {
  CounterRefresh(Link, DeviceState);
  ShowRefreshedCounters();
}

void MainWindow::ShowRefreshedCounters() {
  ShowCounters(*this);
  ShowTotals(*this);
  // With automatic change matching off the coin grid stays blank.
  if (!DeviceState.autoChangeMatchOff()) ShowTubeCounts(*this);
  CopyTotals(*this, kTotalRefundsRow);
  MirrorCells(*this);
}

}  // namespace rivo
