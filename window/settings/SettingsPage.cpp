/*
 * Builds a page whose grids show copies: Mirror takes cell texts from the sales, coin and totals
 * grids, and only the inserted amount arrives as a number. Mirror therefore has to run after those
 * grids are filled, and again for a later change to show. The clear button leads to
 * ConfirmAndClearCounters, which passes on a callback that emits ReadAgain. The version field is
 * filled and emptied separately from the grids.
 */
#include "window/settings/SettingsPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/device/DeviceState.h"
#include "window/UnitSession.h"
#include "window/iopanel/PortPanel.h"
#include "window/look/Colours.h"
#include "window/look/GridColumns.h"
#include "window/widgets/CellPainting.h"
#include "window/widgets/Controls.h"
#include "window/widgets/StringGrid.h"

namespace rivo {

namespace {

using coin_grid::kTubeCountColumn;
using sales_grid::kCounterColumn;
using sales_grid::kPriceColumn;
using totals_grid::kTotalRefundsRow;
using totals_grid::kTotalSalesRow;

constexpr int kMirrorTubeRow = 4;  // first tube row of both mirror grids
constexpr int kAutoTubes = 4;      // tubes 0-3 in the price mirror, 4-7 in the counter mirror
// Row 8 differs between the two grids: the inserted amount in the price mirror, the total sales in
// the counter mirror.
constexpr int kInsertedAmountRow = 8;
constexpr int kMirrorTotalSalesRow = 8;
constexpr int kMirrorTotalRefundsRow = 9;

// Column 1 must have its final width before this runs, since column 0 takes the width it leaves.
void CaptionMirrorGrids(StringGrid* priceMirrorGrid, StringGrid* counterMirrorGrid) {
  for (StringGrid* grid : {priceMirrorGrid, counterMirrorGrid}) grid->SetColWidth(0, WidthBesideColumn(grid, 1));
  // The captions follow the rows that Mirror writes: four columns, four tubes, then the amounts. A
  // change to one order needs the same change in the other.
  SetColumnCaptions(priceMirrorGrid, 0,
                    {QStringLiteral("コラム1価格"), QStringLiteral("コラム2価格"), QStringLiteral("コラム3価格"),
                     QStringLiteral("コラム4価格"), QStringLiteral("自動10円枚数"), QStringLiteral("自動50円枚数"),
                     QStringLiteral("自動100円枚数"), QStringLiteral("自動500円枚数"),
                     QStringLiteral("投入金額(円)")},
                    0);
  SetColumnCaptions(counterMirrorGrid, 0,
                    {QStringLiteral("コラム1カウンタ"), QStringLiteral("コラム2カウンタ"),
                     QStringLiteral("コラム3カウンタ"), QStringLiteral("コラム4カウンタ"),
                     QStringLiteral("手動10円枚数"), QStringLiteral("手動50円枚数"), QStringLiteral("手動100円枚数"),
                     QStringLiteral("手動500円枚数"), QStringLiteral("総売上(円)"), QStringLiteral("総返金(円)")},
                    0);
}

}  // namespace

SettingsPage::SettingsPage(UnitSession& session, QWidget* pages) : QWidget(pages), session_(session) {
  portPanel_ = new PortPanel(this, session.link);

  priceMirrorGrid_ = MakeGrid(this, 2, 9, 1, 0, 64, 8, 4, 161, 191);
  priceMirrorGrid_->SetRowHeight(kTallRow, kTallRowHeight);
  counterMirrorGrid_ = MakeGrid(this, 2, 10, 1, 0, 64, 168, 4, 161, 212);
  counterMirrorGrid_->SetRowHeight(kTallRow, kTallRowHeight);

  counterClearButton_ = MakeButton(this, QStringLiteral("カウンタクリア"), 8, 204, 153, 25);
  // Stays disabled until the owner of the page enables it through CounterClearButton().
  counterClearButton_->setEnabled(false);
  unitVersion_ = MakeReadOnlyEdit(this, QString(), 8, 232, 321, 21);

  FillBackground(this, kSettingsPageColour);
  CaptionMirrorGrids(priceMirrorGrid_, counterMirrorGrid_);
  // A StringGrid without a draw handler paints no cell text, so the mirrors would look empty.
  DrawPlainCells(*priceMirrorGrid_, kMirrorFixedColour);
  DrawPlainCells(*counterMirrorGrid_, kMirrorFixedColour);

  connect(counterClearButton_, &QPushButton::clicked, this, &SettingsPage::ConfirmAndClearCounters);
}

void SettingsPage::Mirror(const StringGrid& salesGrid, const StringGrid& coinGrid, const StringGrid& salesTotals,
                          std::int32_t insertedAmount) {
  StringGrid& priceMirror = *priceMirrorGrid_;
  StringGrid& counterMirror = *counterMirrorGrid_;
  // Sales column n is on row n of the sales grid but on row n - 1 here, as the mirrors have no
  // caption row: column 1 goes from row 1 to row 0.
  for (int column = 1; column <= kColumnCount; ++column) {
    priceMirror.SetCell(kValueColumn, column - 1, salesGrid.Cell(kPriceColumn, column));
  }
  for (int column = 1; column <= kColumnCount; ++column) {
    counterMirror.SetCell(kValueColumn, column - 1, salesGrid.Cell(kCounterColumn, column));
  }
  for (int tube = 0; tube < kAutoTubes; ++tube) {
    priceMirror.SetCell(kValueColumn, kMirrorTubeRow + tube, coinGrid.Cell(kTubeCountColumn, tube + 1));
  }
  // Tube 4 is read from coin grid row 5 and written to row 4 + 4 - 4 = 4, so both tube groups
  // start on the same mirror row.
  for (int tube = kAutoTubes; tube < kTubeCount; ++tube) {
    counterMirror.SetCell(kValueColumn, kMirrorTubeRow + tube - kAutoTubes, coinGrid.Cell(kTubeCountColumn, tube + 1));
  }
  priceMirror.SetCell(kValueColumn, kInsertedAmountRow, QString::number(insertedAmount));
  counterMirror.SetCell(kValueColumn, kMirrorTotalSalesRow, salesTotals.Cell(kValueColumn, kTotalSalesRow));
  counterMirror.SetCell(kValueColumn, kMirrorTotalRefundsRow, salesTotals.Cell(kValueColumn, kTotalRefundsRow));
  // Paints both grids at once instead of waiting for the event loop.
  priceMirror.Repaint();
  counterMirror.Repaint();
}

void SettingsPage::ShowVersion(const QString& version) {
  unitVersion_->setText(version);
  // The unit pads its version text with blanks: show it from its start.
  unitVersion_->setCursorPosition(0);
}

void SettingsPage::ClearVersion() { unitVersion_->clear(); }

std::vector<QWidget*> SettingsPage::FocusOrder() const { return {priceMirrorGrid_, counterMirrorGrid_, portPanel_->ModeBox(), counterClearButton_, unitVersion_}; }

}  // namespace rivo
