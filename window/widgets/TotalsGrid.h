#pragma once

class QWidget;

namespace rivo {

class StringGrid;

// The grid of the total sales, total refunds and change-matching count, at
// the foot of the sales page and again of the change page: captioned, its
// fixed cells in the totals' colour. Its rows are totals_grid's
// (window/look/GridColumns.h).
[[nodiscard]] StringGrid* MakeTotalsGrid(QWidget* page);

}  // namespace rivo
