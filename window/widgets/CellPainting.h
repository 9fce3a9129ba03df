#pragma once

#include <QRgb>

class QPainter;
class QRect;

namespace rivo {

struct CellLook;
class StringGrid;

// Fills the cell and writes its text, clipped to the cell; a fixed cell takes
// `fixedColour`.
void PaintCell(const StringGrid& grid, QPainter& painter, const QRect& rect, const CellLook& look, QRgb fixedColour);

// The grid draws each cell as its text on the plain look, its fixed cells in
// `fixedColour`: the sales, totals and mirror grids.
void DrawPlainCells(StringGrid& grid, QRgb fixedColour);

}  // namespace rivo
