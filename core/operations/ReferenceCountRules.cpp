#include "core/operations/ReferenceCountRules.h"

#include <array>
#include <string_view>

namespace rivo {

namespace {

constexpr int kLastAutomaticRow = 4;
constexpr std::int32_t kHighestAutomaticCount = 99;
constexpr std::int32_t kHighestManualCount = 9999;

struct TubeRowTexts {
  std::string_view label;
  std::string_view hintEnding;
};

constexpr std::array<TubeRowTexts, kLastTubeRow> kTubeRows{{
    {"自動補充チューブ10円", ",99 ]"},
    {"自動補充チューブ50円", ",99 ]"},
    {"自動補充チューブ100円", ",99 ]"},
    {"自動補充チューブ500円", ",99 ]"},
    {"手動補充チューブ10円", ",9999 ]"},
    {"手動補充チューブ50円", ",999 ]"},
    {"手動補充チューブ100円", ",999 ]"},
    {"手動補充チューブ500円", ",999 ]"},
}};

[[nodiscard]] const TubeRowTexts& TextsOf(int row) { return kTubeRows.at(static_cast<std::size_t>(row - kFirstTubeRow)); }

}  // namespace

std::string TubeLabel(int row) { return std::string(TextsOf(row).label); }

std::string ReferenceCountHint(int row, std::int32_t maximumCount) {
  return "基準枚数 [ 0 ～ " + std::to_string(maximumCount) + std::string(TextsOf(row).hintEnding);
}

std::int32_t HighestReferenceCount(int row) {
  return row <= kLastAutomaticRow ? kHighestAutomaticCount : kHighestManualCount;
}

bool ReferenceCountAccepted(int row, std::optional<std::int32_t> count) {
  return count && *count >= 0 && *count <= HighestReferenceCount(row);
}

}  // namespace rivo
