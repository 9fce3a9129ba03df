#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rivo {

// Coin grid rows 1 to 8 are the tubes in tube index order 0 to 7: rows 1-4
// the automatically refilled tubes, rows 5-8 the manually refilled ones.
inline constexpr int kFirstTubeRow = 1;
inline constexpr int kLastTubeRow = 8;

// The dialog's name of the tube in coin grid row `row`.
[[nodiscard]] std::string TubeLabel(int row);

// The dialog's range hint: "基準枚数 [ 0 ～ " + the tube's maximum count +
// the row's ending. Rows 6 to 8 end in ",999 ]" although they accept 9999:
// the hint is what the operator has always seen.
[[nodiscard]] std::string ReferenceCountHint(int row, std::int32_t maximumCount);

// 99 for the automatically refilled tubes, 9999 for the manual ones. The
// tube's maximum count is only a hint and is not compared.
[[nodiscard]] std::int32_t HighestReferenceCount(int row);

[[nodiscard]] bool ReferenceCountAccepted(int row, std::optional<std::int32_t> count);

}  // namespace rivo
