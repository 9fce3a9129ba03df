/*
 * Builds a three-row grid with fixed captions in column 0 and values in column 1.
 */
#include "window/widgets/TotalsGrid.h"

#include "window/look/Colours.h"
#include "window/widgets/CellPainting.h"
#include "window/widgets/Controls.h"
#include "window/widgets/StringGrid.h"

namespace rivo {

StringGrid* MakeTotalsGrid(QWidget* page) {
  StringGrid* grid = MakeGrid(page, 2, 3, 1, 0, 300, 8, 228, 449, 64);
  // Column 1's width is worked out from column 0, so any change to column 0's width belongs above
  // this line.
  grid->SetColWidth(1, WidthBesideColumn(grid, 0));
  SetColumnCaptions(grid, 0,
                    {QStringLiteral("前回の精算(つり銭合わせ)からの総売上(円)"),
                     QStringLiteral("前回の精算(つり銭合わせ)からの総返金(円)"),
                     QStringLiteral("精算(つり銭合わせ)の通算回数カウンタ値")},
                    0);
  DrawPlainCells(*grid, kTotalFixedColour);
  return grid;
}

}  // namespace rivo
