#include <QFontInfo>
#include <QPainter>

#include "window/look/CellLook.h"
#include "window/look/Colours.h"
#include "window/look/GridColumns.h"
#include "window/MainWindow.h"
#include "window/widgets/StringGrid.h"

namespace rivo {

namespace {

// Fills the cell and writes its text, clipped to the cell.
void PaintCell(const StringGrid& grid, QPainter& painter, const QRect& rect, const CellLook& look, QRgb fixedColour) {
  painter.fillRect(rect, FillColour(look.fill, fixedColour, grid.palette().color(QPalette::Base)));
  painter.setPen(grid.palette().color(QPalette::Text));
  painter.setClipRect(rect);
  painter.drawText(rect, CellTextFlags(look.centred), look.text);
}

void DrawPlainCell(StringGrid& grid, QPainter& painter, int column, int row, const QRect& rect, bool fixed,
                   QRgb fixedColour) {
  PaintCell(grid, painter, rect, PlainCellLook(fixed, grid.Cell(column, row)), fixedColour);
}

}  // namespace

void MainWindow::DrawSalesCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect, bool fixed) {
  DrawPlainCell(sender, painter, col, row, rect, fixed, kSalesFixedColour);
}

// Shared by both totals grids: draws on whichever grid sent it.
void MainWindow::DrawTotalsCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect,
                                bool fixed) {
  DrawPlainCell(sender, painter, col, row, rect, fixed, kTotalFixedColour);
}

// Shared by both mirror grids: draws on whichever grid sent it.
void MainWindow::DrawMirrorCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect,
                                bool fixed) {
  DrawPlainCell(sender, painter, col, row, rect, fixed, kMirrorFixedColour);
}

void MainWindow::DrawCoinCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect, bool fixed) {
  const CellLook look = CoinCellLook(col, fixed, sender.Cell(col, row), sender.Cell(coin_grid::kTubeCountColumn, row),
                                     sender.Cell(coin_grid::kReferenceColumn, row));
  PaintCell(sender, painter, rect, look, kCoinFixedColour);
}

void MainWindow::DrawPageTab(QPainter& painter, int tabIndex, const QRect& rect, bool active) {
  const std::optional<TabLook> look = PageTabLook(tabIndex);
  if (!look) return;
  QFont font = painter.font();
  // The canvas font's height in pixels: 13 with the window font.
  const int height = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  font.setBold(active);
  painter.setFont(font);
  // QRect's right() is its last pixel; the span is [left, left + width).
  const int x = VerticalCaptionLeft(rect.left(), rect.left() + rect.width(), height);
  painter.setBrush(QColor(look->colour));
  painter.fillRect(rect, QColor(look->colour));
  DrawVerticalCaption(painter, x, rect.top() + height, height, look->caption);
}

void MainWindow::DrawVerticalCaption(QPainter& painter, int x, int y, int step, const QString& caption) {
  // Each character on the fill colour, its top-left corner at (x, y).
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(painter.brush().color());
  painter.setPen(palette().color(QPalette::WindowText));
  for (const QString& character : CaptionCharacters(caption)) {
    const QRect box(x, y, painter.fontMetrics().horizontalAdvance(character), painter.fontMetrics().height());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, character);
    y += step;
  }
}

}  // namespace rivo
