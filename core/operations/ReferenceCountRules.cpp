/*
 * Holds the limits and dialog texts for the tubes' reference counts. The limit that decides
 * acceptance comes from the tube number alone, while the hint is assembled from the table and the
 * caller's maximum, so changing one does not change the other.
 */
#include "core/operations/ReferenceCountRules.h"

#include <array>
#include <string_view>

namespace rivo {

namespace {

constexpr int kLastAutomaticTube = 4;
constexpr std::int32_t kHighestAutomaticCount = 99;
constexpr std::int32_t kHighestManualCount = 9999;

struct TubeTexts {
  std::string_view label;
  std::string_view hintEnding;
};

constexpr std::array<TubeTexts, kTubeCount> kTubeTexts{{
    {"自動補充チューブ10円", ",99 ]"},
    {"自動補充チューブ50円", ",99 ]"},
    {"自動補充チューブ100円", ",99 ]"},
    {"自動補充チューブ500円", ",99 ]"},
    {"手動補充チューブ10円", ",9999 ]"},
    {"手動補充チューブ50円", ",999 ]"},
    {"手動補充チューブ100円", ",999 ]"},
    {"手動補充チューブ500円", ",999 ]"},
}};

// Tube 1 is entry 0. A number outside 1 to 8 makes at() throw std::out_of_range; 0 wraps to a huge
// index.
[[nodiscard]] const TubeTexts& TextsOf(int tube) { return kTubeTexts.at(static_cast<std::size_t>(tube - 1)); }

}  // namespace

std::string TubeLabel(int tube) { return std::string(TextsOf(tube).label); }

std::string ReferenceCountHint(int tube, std::int32_t maximumCount) {
  // Tube 1 with a maximum of 50 reads "基準枚数 [ 0 ～ 50,99 ]".
  return "基準枚数 [ 0 ～ " + std::to_string(maximumCount) + std::string(TextsOf(tube).hintEnding);
}

std::int32_t HighestReferenceCount(int tube) {
  return tube <= kLastAutomaticTube ? kHighestAutomaticCount : kHighestManualCount;
}

bool ReferenceCountAccepted(int tube, std::optional<std::int32_t> count) {
  return count && *count >= 0 && *count <= HighestReferenceCount(tube);
}

}  // namespace rivo
