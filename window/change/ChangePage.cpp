/*
 * Builds the change page's controls and fills its two grids. The window calls the page after a
 * full read or a counter refresh; coin counts then come from the device record, while totals are
 * copied as text from the sales page's grid, which must therefore be filled first. Painting works
 * from the texts in the coin grid, not from the record. Clicks and cell selections go to the
 * page's handlers, which share the session with the window.
 */
#include "window/change/ChangePage.h"

#include <QLabel>
#include <QPushButton>

#include "core/device/DeviceState.h"
#include "window/look/CellLook.h"
#include "window/look/Colours.h"
#include "window/look/Fonts.h"
#include "window/look/GridColumns.h"
#include "window/widgets/CellPainting.h"
#include "window/widgets/Controls.h"
#include "window/widgets/StringGrid.h"
#include "window/widgets/TotalsGrid.h"

namespace rivo {

namespace {

using coin_grid::kMaximumColumn;
using coin_grid::kReferenceColumn;
using coin_grid::kTubeCountColumn;

constexpr int kNoticeFontPixels = 15;

void CaptionCoinGrid(StringGrid* grid) {
  // Whole-number division may leave a few pixels over: 378 would give 94, 94, 94 and 93.
  const int width = WidthBesideColumn(grid, 0) / 4;
  grid->SetColWidth(1, width);
  grid->SetColWidth(2, width);
  grid->SetColWidth(3, width);
  grid->SetColWidth(4, width - 1);
  SetRowCaptions(grid, 0,
                 {QStringLiteral("設定可能数"), QStringLiteral("基準枚数"), QStringLiteral("現在枚数"),
                  QStringLiteral("過不足")},
                 1);
  SetColumnCaptions(grid, 0,
                    {QStringLiteral("自動補充チューブ10円硬貨"), QStringLiteral("自動補充チューブ50円硬貨"),
                     QStringLiteral("自動補充チューブ100円硬貨"), QStringLiteral("自動補充チューブ500円硬貨"),
                     QStringLiteral("手動補充チューブ10円硬貨"), QStringLiteral("手動補充チューブ50円硬貨"),
                     QStringLiteral("手動補充チューブ100円硬貨"), QStringLiteral("手動補充チューブ500円硬貨")},
                    1);
}

// A row is shaded by its surplus or shortage, which the cell looks work out
// from the row's current and reference counts.
void DrawCoinCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect, bool fixed) {
  // The texts are read at every paint, so shading follows whatever counts the row holds at that
  // moment and no surplus is stored.
  const CellLook look =
      CoinCellLook(col, fixed, sender.Cell(col, row), sender.Cell(kTubeCountColumn, row), sender.Cell(kReferenceColumn, row));
  PaintCell(sender, painter, rect, look, kCoinFixedColour);
}

[[nodiscard]] QString Decimal(std::int32_t value) { return QString::number(value); }

// Cells become empty rather than 0, so a blank grid can't be mistaken for empty tubes. Row 0 keeps
// its captions.
void BlankCoinGrid(StringGrid& coinGrid) {
  for (int row = 1; row <= kTubeCount; ++row) {
    for (int column : {kMaximumColumn, kReferenceColumn, kTubeCountColumn}) coinGrid.SetCell(column, row, {});
  }
  coinGrid.Repaint();
}

void ShowCoinGrid(StringGrid& coinGrid, const DeviceState& state) {
  for (int row = 1; row <= kTubeCount; ++row) {
    // Row 0 holds captions, so row 1 shows element 0 of each count array.
    coinGrid.SetCell(kMaximumColumn, row, Decimal(state.maximumCount()[row - 1]));
    coinGrid.SetCell(kReferenceColumn, row, Decimal(state.referenceCount()[row - 1]));
    coinGrid.SetCell(kTubeCountColumn, row, Decimal(state.tubeCount()[row - 1]));
  }
  coinGrid.Repaint();
}

// The maximum and reference cells are left alone, so a reference count typed but not yet sent
// stays visible.
void ShowTubeCounts(StringGrid& coinGrid, const DeviceState& state) {
  for (int row = 1; row <= kTubeCount; ++row) {
    coinGrid.SetCell(kTubeCountColumn, row, Decimal(state.tubeCount()[row - 1]));
  }
  coinGrid.Repaint();
}

}  // namespace

ChangePage::ChangePage(UnitSession& session, QWidget* pages) : QWidget(pages), session_(session) {
  coinGrid_ = MakeGrid(this, 5, 9, 1, 1, 200, 8, 4, 577, 191);
  coinGrid_->SetRowHeight(kTallRow, kTallRowHeight);

  autoChangeMatchOffNote_ =
      MakeLabel(this, QStringLiteral("※自動つり銭合わせ(精算)機能は不使用設定になっています"), 16, 200, 432, 15);
  autoChangeMatchOffNote_->setFont(PixelFont(kGothicFace, kNoticeFontPixels));
  autoChangeMatchOffNote_->hide();

  totalsGrid_ = MakeTotalsGrid(this);

  // Lies exactly over the grid's top-left fixed cell, in front of the grid.
  sendReferenceCountsButton_ = MakeButton(this, QStringLiteral("確定・送信"), 9, 5, 200, 20);
  sendReferenceCountsButton_->setToolTip(QStringLiteral("基準枚数設定とオプション設定を確定しRIVOに送信します"));
  sendReferenceCountsButton_->setEnabled(false);
  sendReferenceCountsButton_->raise();

  changeMatchingButton_ = MakeButton(this, QString(), 480, 236, 105, 41);
  // This enabled state is also a condition: EditReferenceCount ignores selections while the button
  // is disabled.
  changeMatchingButton_->setEnabled(false);
  // Line feed then carriage return: the caption shows on two lines.
  changeMatchingButton_->setText(QStringLiteral("精算\n\rつり銭合わせ"));

  FillBackground(this, kChangePageColour);
  FillBackground(autoChangeMatchOffNote_, kChangePageColour);
  CaptionCoinGrid(coinGrid_);
  coinGrid_->SetDrawCellHandler(DrawCoinCell);

  connect(sendReferenceCountsButton_, &QPushButton::clicked, this, &ChangePage::SendReferenceCounts);
  connect(changeMatchingButton_, &QPushButton::clicked, this, &ChangePage::RunChangeMatching);
  // Selection is reported for other cells too; EditReferenceCount itself filters out wrong
  // columns, wrong rows and the unconnected state.
  connect(coinGrid_, &StringGrid::SelectCell, this, &ChangePage::EditReferenceCount);
}

// The coin buttons keep whatever state they had: enabling them is the
// window's.
void ChangePage::ShowTubes(const DeviceState& state, const StringGrid& salesTotals) {
  // Blanking also removes counts left from an earlier read.
  if (state.autoChangeMatchOff()) {
    BlankCoinGrid(*coinGrid_);
  } else {
    ShowCoinGrid(*coinGrid_, state);
  }
  CopyTotals(salesTotals, totals_grid::kChangeMatchRow);
  autoChangeMatchOffNote_->setVisible(state.autoChangeMatchOff());
}

void ChangePage::ShowRefreshedTubes(const DeviceState& state, const StringGrid& salesTotals) {
  // With automatic change matching off the coin grid stays blank.
  if (!state.autoChangeMatchOff()) ShowTubeCounts(*coinGrid_, state);
  // Stops at the refunds row, so any row below keeps its text from the last full read.
  CopyTotals(salesTotals, totals_grid::kTotalRefundsRow);
}

void ChangePage::HideAutoChangeMatchOffNote() { autoChangeMatchOffNote_->hide(); }

// lastRow is included. Copying the shown texts instead of formatting the record again keeps both
// pages' wording the same.
void ChangePage::CopyTotals(const StringGrid& salesTotals, int lastRow) {
  for (int row = totals_grid::kTotalSalesRow; row <= lastRow; ++row) {
    totalsGrid_->SetCell(kValueColumn, row, salesTotals.Cell(kValueColumn, row));
  }
  totalsGrid_->Repaint();
}

// The window chains these lists page after page, so the first entry follows the sales page's last
// control and the last leads into the settings page.
std::vector<QWidget*> ChangePage::FocusOrder() const { return {coinGrid_, totalsGrid_, sendReferenceCountsButton_, changeMatchingButton_}; }

}  // namespace rivo
