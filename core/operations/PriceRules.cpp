/*
 * Judges a typed price and words the result: the selected list item becomes a unit, price and unit
 * become a verdict, and the verdict becomes a message.
 */
#include "core/operations/PriceRules.h"

#include "core/operations/OperationTexts.h"

namespace rivo {

namespace {

constexpr std::int32_t kPriceStep = 10;
constexpr std::int32_t kHundredYenStep = 100;

}  // namespace

PriceUnit PriceUnitFromOption(int selectedItem) {
  return selectedItem == 1 ? PriceUnit::HundredYen : PriceUnit::TenYen;
}

PriceVerdict CheckPrice(std::optional<std::int32_t> price, PriceUnit unit) {
  // The test for a missing value must stay first, because the later ones dereference the price.
  // 6990 passes; 7000 is out of range and 155 is off the step.
  if (!price || *price < kLowestPrice || *price > kHighestPrice || *price % kPriceStep != 0) {
    return PriceVerdict::NotValid;
  }
  // 150 is refused here but accepted in 10-yen units; 0 passes in both.
  if (unit == PriceUnit::HundredYen && *price % kHundredYenStep != 0) {
    return PriceVerdict::NotInHundredYenUnits;
  }
  return PriceVerdict::Accepted;
}

std::string PriceRefusalText(PriceVerdict verdict) {
  switch (verdict) {
    case PriceVerdict::NotValid:
      return ValueNotCorrectText();
    case PriceVerdict::NotInHundredYenUnits:
      return "100円単位設定です";
    case PriceVerdict::Accepted:
      break;
  }
  return {};
}

std::string PriceLabel(int column) { return "コラム" + std::to_string(column) + " 設定価格"; }

std::string PriceHint() { return "[ 0 ～ 6990 ]"; }

}  // namespace rivo
