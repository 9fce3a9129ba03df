#pragma once

namespace rivo {

// Where the window's grids keep their values. Rows of SalesGrid are the sales
// columns 1 to 4; rows of CoinGrid are the tubes, row r for tube index r - 1.
namespace sales_grid {
inline constexpr int kPriceColumn = 1;
inline constexpr int kCounterColumn = 2;
}  // namespace sales_grid

namespace coin_grid {
inline constexpr int kMaximumColumn = 1;
inline constexpr int kReferenceColumn = 2;
inline constexpr int kTubeCountColumn = 3;
inline constexpr int kDifferenceColumn = 4;
}  // namespace coin_grid

// TotalGrid1, TotalGrid2, OptGrid1 and OptGrid2 hold their values in column 1.
inline constexpr int kValueColumn = 1;

}  // namespace rivo
