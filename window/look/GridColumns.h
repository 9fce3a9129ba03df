#pragma once

namespace rivo {

// Where the window's grids keep their values. Rows of the sales grid are the
// sales columns 1 to 4; rows of the coin grid are the tubes, row r for tube index r - 1.
// Outside the grids a tube is its number 1 to 8: the window converts here.
namespace sales_grid {
inline constexpr int kPriceColumn = 1;
inline constexpr int kCounterColumn = 2;
}  // namespace sales_grid

namespace coin_grid {
inline constexpr int kMaximumColumn = 1;
inline constexpr int kReferenceColumn = 2;
inline constexpr int kTubeCountColumn = 3;
inline constexpr int kDifferenceColumn = 4;

// Rows 1 to 8 are tubes 1 to 8, below the row of headings.
inline constexpr int kFirstTubeRow = 1;
inline constexpr int kLastTubeRow = 8;

[[nodiscard]] constexpr bool IsTubeRow(int row) { return row >= kFirstTubeRow && row <= kLastTubeRow; }
[[nodiscard]] constexpr int TubeInRow(int row) { return row - kFirstTubeRow + 1; }
}  // namespace coin_grid

// The totals grids, the mirror grids hold their values in column 1.
inline constexpr int kValueColumn = 1;

// The rows of both totals grids.
namespace totals_grid {
inline constexpr int kTotalSalesRow = 0;
inline constexpr int kTotalRefundsRow = 1;
inline constexpr int kChangeMatchRow = 2;
}  // namespace totals_grid

}  // namespace rivo
