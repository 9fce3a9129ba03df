/*
 * Paints a grid cell from a look chosen by the caller, and installs a handler that gives each cell
 * of a grid the plain look.
 */
#include "window/widgets/CellPainting.h"

#include <QPainter>

#include "window/look/CellLook.h"
#include "window/widgets/StringGrid.h"

namespace rivo {

void PaintCell(const StringGrid& grid, QPainter& painter, const QRect& rect, const CellLook& look, QRgb fixedColour) {
  painter.fillRect(rect, FillColour(look.fill, fixedColour, grid.palette().color(QPalette::Base)));
  painter.setPen(grid.palette().color(QPalette::Text));
  // The clip stays on the painter; StringGrid::DrawCell undoes it with restore() after each cell.
  painter.setClipRect(rect);
  painter.drawText(rect, CellTextFlags(look.centred), look.text);
}

void DrawPlainCells(StringGrid& grid, QRgb fixedColour) {
  grid.SetDrawCellHandler(
      [fixedColour](StringGrid& sender, QPainter& painter, int column, int row, const QRect& rect, bool fixed) {
        PaintCell(sender, painter, rect, PlainCellLook(fixed, sender.Cell(column, row)), fixedColour);
      });
}

}  // namespace rivo
