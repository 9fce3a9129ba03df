/*
 * Checks the limits for a tube's reference count and the texts that name the tube and its range.
 * Tubes 1 to 4 are the automatic ones and 5 to 8 the manual ones, each group running through 10,
 * 50, 100 and 500 yen. The limit and the hint are tested apart because they do not agree for every
 * tube.
 */
#include "core/operations/ReferenceCountRules.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace rivo {
namespace {

struct CountCase {
  std::string name;
  int tube;
  std::optional<std::int32_t> count;
  bool accepted;

  friend void PrintTo(const CountCase& row, std::ostream* out) { *out << row.name; }
};

class ReferenceCountLimitTest : public testing::TestWithParam<CountCase> {};

TEST_P(ReferenceCountLimitTest, AcceptsOnlyCountsWithinTheTubesLimits) {
  EXPECT_EQ(ReferenceCountAccepted(GetParam().tube, GetParam().count), GetParam().accepted);
}

// Automatic tubes take 0 to 99 and manual tubes 0 to 9999, tested on both sides of each edge. Tube
// 6 accepts 5000 although its hint ends at 999, so the hint must not be used as the limit.
INSTANTIATE_TEST_SUITE_P(
    Limits, ReferenceCountLimitTest,
    testing::Values(CountCase{"Tube1Accepts99", 1, 99, true},
                    CountCase{"Tube1Refuses100", 1, 100, false},
                    CountCase{"Tube1AcceptsZero", 1, 0, true},
                    CountCase{"Tube1RefusesMinusOne", 1, -1, false},
                    CountCase{"Tube4Accepts99", 4, 99, true},
                    CountCase{"Tube4Refuses100", 4, 100, false},
                    CountCase{"Tube5Accepts9999", 5, 9999, true},
                    CountCase{"Tube5Refuses10000", 5, 10000, false},
                    CountCase{"Tube5Accepts100", 5, 100, true},
                    CountCase{"Tube6AcceptsFiveThousandDespiteItsHint", 6, 5000, true},
                    CountCase{"Tube8Accepts9999", 8, 9999, true},
                    CountCase{"Tube8Refuses10000", 8, 10000, false},
                    CountCase{"Tube8RefusesMinusOne", 8, -1, false},
                    CountCase{"NoNumberRefusedInAnAutomaticTube", 2, std::nullopt, false},
                    CountCase{"NoNumberRefusedInAManualTube", 7, std::nullopt, false}),
    rivo::test::RowName());

struct TubeTextCase {
  std::string name;
  int tube;
  // Appears only in the hint, as its first upper number; the check for accepted counts does not
  // take it.
  std::int32_t maximumCount;
  std::string label;
  std::string hint;

  friend void PrintTo(const TubeTextCase& row, std::ostream* out) { *out << row.name; }
};

class ReferenceCountTextTest : public testing::TestWithParam<TubeTextCase> {};

TEST_P(ReferenceCountTextTest, NamesTheTubeAndItsRange) {
  EXPECT_EQ(TubeLabel(GetParam().tube), GetParam().label);
  EXPECT_EQ(ReferenceCountHint(GetParam().tube, GetParam().maximumCount), GetParam().hint);
}

// The second upper number is fixed by the tube: 99 for tubes 1 to 4, 9999 for tube 5 and 999 for
// tubes 6 to 8. A maximum of 0 is still printed, as "0,99".
INSTANTIATE_TEST_SUITE_P(
    Tubes, ReferenceCountTextTest,
    testing::Values(
        TubeTextCase{"Tube1Automatic10Yen", 1, 50, "自動補充チューブ10円", "基準枚数 [ 0 ～ 50,99 ]"},
        TubeTextCase{"Tube2Automatic50Yen", 2, 40, "自動補充チューブ50円", "基準枚数 [ 0 ～ 40,99 ]"},
        TubeTextCase{"Tube3Automatic100Yen", 3, 0, "自動補充チューブ100円", "基準枚数 [ 0 ～ 0,99 ]"},
        TubeTextCase{"Tube4Automatic500Yen", 4, 99, "自動補充チューブ500円", "基準枚数 [ 0 ～ 99,99 ]"},
        TubeTextCase{"Tube5Manual10Yen", 5, 3000, "手動補充チューブ10円", "基準枚数 [ 0 ～ 3000,9999 ]"},
        TubeTextCase{"Tube6Manual50Yen", 6, 800, "手動補充チューブ50円", "基準枚数 [ 0 ～ 800,999 ]"},
        TubeTextCase{"Tube7Manual100Yen", 7, 1200, "手動補充チューブ100円", "基準枚数 [ 0 ～ 1200,999 ]"},
        TubeTextCase{"Tube8Manual500Yen", 8, 10, "手動補充チューブ500円", "基準枚数 [ 0 ～ 10,999 ]"}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo
