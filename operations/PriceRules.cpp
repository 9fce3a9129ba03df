/*
 * Judges a typed price and words the refusal. The verdict depends on the range, the 10-yen step
 * and the unit chosen in the option list.
 */
#include "operations/PriceRules.h"

#include "operations/OperationTexts.h"

namespace rivo {

using namespace Qt::StringLiterals;

namespace {

constexpr std::int32_t kPriceStep = 10;
constexpr std::int32_t kHundredYenStep = 100;

}  // namespace

PriceUnit PriceUnitFromOption(int selectedItem) {
  // Any index but 1, including the -1 of an empty selection, means 10-yen units.
  return selectedItem == 1 ? PriceUnit::HundredYen : PriceUnit::TenYen;
}

PriceVerdict CheckPrice(std::optional<std::int32_t> price, PriceUnit unit) {
  // The null test must stay first, as the other tests dereference the price.
  if (!price || *price < kLowestPrice || *price > kHighestPrice || *price % kPriceStep != 0) {
    return PriceVerdict::NotValid;
  }
  // 1250 passes the 10-yen step but leaves 50 here, so it gets its own refusal.
  if (unit == PriceUnit::HundredYen && *price % kHundredYenStep != 0) {
    return PriceVerdict::NotInHundredYenUnits;
  }
  return PriceVerdict::Accepted;
}

QString PriceRefusalText(PriceVerdict verdict) {
  switch (verdict) {
    case PriceVerdict::NotValid:
      return ValueNotCorrectText();
    case PriceVerdict::NotInHundredYenUnits:
      return u"100円単位設定です"_s;
    case PriceVerdict::Accepted:
      break;
  }
  return {};
}

QString PriceLabel(int column) { return u"コラム"_s + QString::number(column) + u" 設定価格"_s; }

QString PriceHint() { return u"[ 0 ～ 6990 ]"_s; }

}  // namespace rivo
