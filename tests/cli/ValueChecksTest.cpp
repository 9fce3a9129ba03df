/*
 * Runs the command line's value checks without a unit: RefuseValues judges the texts of an
 * invocation, RefusePriceForUnit a price against the unit's price unit option. Both return nothing
 * for an accepted value and a message for a refused one. The tests look for a fragment of that
 * message, so the rest of its wording may change.
 */
#include "cli/ValueChecks.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

namespace rivo::cli {
namespace {

struct ValueCase {
  const char* name;
  Subcommand subcommand;
  // Filled for the SetPrice rows only. Tube1At99 leaves it empty and is accepted, while
  // PriceEmptyIsNoStandIn is refused for it, so the check has to go by the subcommand.
  std::string yenText;
  std::vector<Assignment> assignments;
  const char* refusalHolds;  // empty: accepted
};

class Values : public testing::TestWithParam<ValueCase> {};

TEST_P(Values, AreJudgedByTheWindowsRules) {
  Invocation invocation;
  invocation.subcommand = GetParam().subcommand;
  invocation.column = 1;
  invocation.yenText = GetParam().yenText;
  invocation.assignments = GetParam().assignments;
  const std::optional<std::string> refusal = RefuseValues(invocation);
  // Accepted rows are told apart first, because find() with an empty fragment succeeds in every
  // string and would prove nothing.
  if (*GetParam().refusalHolds == '\0') {
    // The streamed *refusal is evaluated only when the expectation fails, which is when there is a
    // message to dereference.
    EXPECT_FALSE(refusal) << *refusal;
  } else {
    // ASSERT and not EXPECT: the next line dereferences the optional, so the test has to end here
    // when there is no message.
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find(GetParam().refusalHolds), std::string::npos) << *refusal;
  }
}

// The rows sit on both sides of each limit: 6990 passes and 7000 does not, tube 1 ends at 99 but
// tube 5 takes 9999, option 1 ends at 10 and option 2 at 1. In SecondTubeRefused the first
// assignment is valid, so the check must go on to the next one to name tube 2.
INSTANTIATE_TEST_SUITE_P(
    ValueChecks, Values,
    testing::Values(
        ValueCase{"PriceHighest", Subcommand::SetPrice, "6990", {}, ""},
        ValueCase{"PriceZero", Subcommand::SetPrice, "0", {}, ""},
        ValueCase{"PriceHexadecimal", Subcommand::SetPrice, "0x5DC", {}, ""},
        ValueCase{"Price7000", Subcommand::SetPrice, "7000", {}, "値が正しくありません"},
        ValueCase{"Price6995", Subcommand::SetPrice, "6995", {}, "値が正しくありません"},
        ValueCase{"PriceNegative", Subcommand::SetPrice, "-10", {}, "値が正しくありません"},
        ValueCase{"PriceEmptyIsNoStandIn", Subcommand::SetPrice, "", {}, "値が正しくありません"},
        ValueCase{"PriceTrailingLetter", Subcommand::SetPrice, "1500a", {}, "値が正しくありません"},
        ValueCase{"Tube1At99", Subcommand::SetReferences, "", {{1, "99"}}, ""},
        ValueCase{"Tube1At100", Subcommand::SetReferences, "", {{1, "100"}}, "値が正しくありません"},
        ValueCase{"Tube5At9999", Subcommand::SetReferences, "", {{5, "9999"}}, ""},
        ValueCase{"Tube6At5000", Subcommand::SetReferences, "", {{6, "5000"}}, ""},
        ValueCase{"Tube8At10000", Subcommand::SetReferences, "", {{8, "10000"}}, "0 to 9999"},
        ValueCase{"TubeEmptyIsNoStandIn", Subcommand::SetReferences, "", {{5, ""}}, "値が正しくありません"},
        ValueCase{"SecondTubeRefused", Subcommand::SetReferences, "", {{5, "1"}, {2, "-1"}}, "tube 2"},
        ValueCase{"Option1At10", Subcommand::SetOptions, "", {{1, "10"}}, ""},
        ValueCase{"Option1At11", Subcommand::SetOptions, "", {{1, "11"}}, "0 to 10"},
        ValueCase{"Option2At2", Subcommand::SetOptions, "", {{2, "2"}}, "0 to 1"},
        ValueCase{"Option3Negative", Subcommand::SetOptions, "", {{3, "-1"}}, "0 to 1"},
        ValueCase{"OptionNoNumber", Subcommand::SetOptions, "", {{2, "off"}}, "option 2"}),
    rivo::test::RowName());

struct UnitPriceCase {
  const char* name;
  const char* yen;
  // With 1 a price has to be a multiple of 100, so 150 is refused and 200 passes; with 0, and also
  // with 7, 150 passes.
  std::int32_t priceUnitOption;
  const char* refusalHolds;
};

class PricesForTheUnit : public testing::TestWithParam<UnitPriceCase> {};

TEST_P(PricesForTheUnit, FollowItsPriceUnit) {
  const std::optional<std::string> refusal = RefusePriceForUnit(GetParam().yen, GetParam().priceUnitOption);
  if (*GetParam().refusalHolds == '\0') {
    EXPECT_FALSE(refusal) << *refusal;
  } else {
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find(GetParam().refusalHolds), std::string::npos) << *refusal;
  }
}

// 7000 is a multiple of 100 but beyond the highest price, so its row expects the general message
// and not the one about the price unit.
INSTANTIATE_TEST_SUITE_P(ValueChecks, PricesForTheUnit,
                         testing::Values(UnitPriceCase{"TenYenUnit150", "150", 0, ""},
                                         UnitPriceCase{"HundredYenUnit150", "150", 1, "100円単位設定です"},
                                         UnitPriceCase{"HundredYenUnit200", "200", 1, ""},
                                         UnitPriceCase{"UnitOutOfListPricesInTens", "150", 7, ""},
                                         UnitPriceCase{"HundredYenUnit7000", "7000", 1, "値が正しくありません"}),
                         rivo::test::RowName());

}  // namespace
}  // namespace rivo::cli
