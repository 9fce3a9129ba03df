/*
 * Holds the label, hint and upper limit of each tube row and judges a typed reference count. Rows
 * count from kFirstTubeRow, and those up to kLastAutomaticRow take the lower limit.
 */
#include "operations/ReferenceCountRules.h"

#include <array>

namespace rivo {

using namespace Qt::StringLiterals;

namespace {

constexpr int kLastAutomaticRow = 4;
constexpr std::int32_t kHighestAutomaticCount = 99;
constexpr std::int32_t kHighestManualCount = 9999;

struct TubeRowTexts {
  const char16_t* label;
  const char16_t* hintEnding;
};

constexpr std::array<TubeRowTexts, kLastTubeRow> kTubeRows{{
    {u"自動補充チューブ10円", u",99 ]"},
    {u"自動補充チューブ50円", u",99 ]"},
    {u"自動補充チューブ100円", u",99 ]"},
    {u"自動補充チューブ500円", u",99 ]"},
    {u"手動補充チューブ10円", u",9999 ]"},
    {u"手動補充チューブ50円", u",999 ]"},
    {u"手動補充チューブ100円", u",999 ]"},
    {u"手動補充チューブ500円", u",999 ]"},
}};

// A row below kFirstTubeRow wraps to a huge index, so at() throws std::out_of_range instead of
// reading outside the table.
[[nodiscard]] const TubeRowTexts& TextsOf(int row) { return kTubeRows.at(static_cast<std::size_t>(row - kFirstTubeRow)); }

}  // namespace

QString TubeLabel(int row) { return QString::fromUtf16(TextsOf(row).label); }

QString ReferenceCountHint(int row, std::int32_t maximumCount) {
  // For the first row a maximumCount of 50 gives "基準枚数 [ 0 ～ 50,99 ]".
  return u"基準枚数 [ 0 ～ "_s + QString::number(maximumCount) + QString::fromUtf16(TextsOf(row).hintEnding);
}

std::int32_t HighestReferenceCount(int row) {
  return row <= kLastAutomaticRow ? kHighestAutomaticCount : kHighestManualCount;
}

bool ReferenceCountAccepted(int row, std::optional<std::int32_t> count) {
  // An empty count is refused before it can be dereferenced.
  return count && *count >= 0 && *count <= HighestReferenceCount(row);
}

}  // namespace rivo
