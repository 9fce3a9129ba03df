/*
 * Pins down which column prices are accepted, in 10-yen and in 100-yen units, and the texts that
 * go with them. The table test passes each price and unit to CheckPrice and compares the verdict,
 * which also fixes the order of the rules. The other tests cover how a list index selects the
 * unit, and the refusal, label and hint texts.
 */
#include "core/operations/PriceRules.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace rivo {
namespace {

struct PriceCase {
  std::string name;
  // An empty value means that no number was given. It must be refused and not be taken for 0,
  // which is a valid price.
  std::optional<std::int32_t> price;
  PriceUnit unit;
  PriceVerdict expected;

  friend void PrintTo(const PriceCase& row, std::ostream* out) { *out << row.name; }
};

class PriceRulesTest : public testing::TestWithParam<PriceCase> {};

TEST_P(PriceRulesTest, AppliesTheRulesInOrder) {
  EXPECT_EQ(CheckPrice(GetParam().price, GetParam().unit), GetParam().expected);
}

constexpr auto kTen = PriceUnit::TenYen;
constexpr auto kHundred = PriceUnit::HundredYen;

// 6995 lies below 7000 but is off the 10-yen step, so 6990 is the highest price. 150 passes the
// general rule and fails only the 100-yen one, while 155 and 7100 already fail the general rule,
// whatever the unit.
INSTANTIATE_TEST_SUITE_P(
    Prices, PriceRulesTest,
    testing::Values(PriceCase{"ZeroAccepted", 0, kTen, PriceVerdict::Accepted},
                    PriceCase{"HighestAccepted", 6990, kTen, PriceVerdict::Accepted},
                    PriceCase{"SevenThousandRefused", 7000, kTen, PriceVerdict::NotValid},
                    PriceCase{"OffStepJustBelowHighestRefused", 6995, kTen, PriceVerdict::NotValid},
                    PriceCase{"NegativeRefused", -10, kTen, PriceVerdict::NotValid},
                    PriceCase{"FiveYenStepRefused", 1505, kTen, PriceVerdict::NotValid},
                    PriceCase{"TenYenStepAccepted", 1510, kTen, PriceVerdict::Accepted},
                    PriceCase{"NoNumberRefused", std::nullopt, kTen, PriceVerdict::NotValid},
                    PriceCase{"NoNumberRefusedInHundredYenUnits", std::nullopt, kHundred, PriceVerdict::NotValid},
                    PriceCase{"HundredYenUnitRefusesFifty", 150, kHundred, PriceVerdict::NotInHundredYenUnits},
                    PriceCase{"HundredYenUnitAcceptsTwoHundred", 200, kHundred, PriceVerdict::Accepted},
                    PriceCase{"HundredYenUnitRefusesHighestTenYenPrice", 6990, kHundred,
                              PriceVerdict::NotInHundredYenUnits},
                    PriceCase{"HundredYenUnitAcceptsSixThousandNineHundred", 6900, kHundred, PriceVerdict::Accepted},
                    // The general rule goes first: an off-step value is "not correct", not "100-yen units".
                    PriceCase{"HundredYenUnitOffStepIsNotValid", 155, kHundred, PriceVerdict::NotValid},
                    PriceCase{"HundredYenUnitAboveHighestIsNotValid", 7100, kHundred, PriceVerdict::NotValid},
                    PriceCase{"HundredYenUnitZeroAccepted", 0, kHundred, PriceVerdict::Accepted}),
    rivo::test::RowName());

TEST(PriceUnitTest, OnlyItemOneOfTheListIsTheHundredYenUnit) {
  EXPECT_EQ(PriceUnitFromOption(0), PriceUnit::TenYen);
  EXPECT_EQ(PriceUnitFromOption(1), PriceUnit::HundredYen);
  // An index of -1 falls back to 10-yen units like item 0 does.
  EXPECT_EQ(PriceUnitFromOption(-1), PriceUnit::TenYen);
}

TEST(PriceTextsTest, RefusalsHaveTheirMessages) {
  EXPECT_EQ(PriceRefusalText(PriceVerdict::NotValid), std::string("値が正しくありません"));
  EXPECT_EQ(PriceRefusalText(PriceVerdict::NotInHundredYenUnits), "100円単位設定です");
  // An accepted price has no message, so the text is empty.
  EXPECT_TRUE(PriceRefusalText(PriceVerdict::Accepted).empty());
}

TEST(PriceTextsTest, DialogNamesTheColumnWithAnAsciiDigit) {
  EXPECT_EQ(PriceLabel(1), "コラム1 設定価格");
  EXPECT_EQ(PriceLabel(3), "コラム3 設定価格");
  EXPECT_EQ(PriceHint(), "[ 0 ～ 6990 ]");
}

}  // namespace
}  // namespace rivo
