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
  int row;
  std::optional<std::int32_t> count;
  bool accepted;

  friend void PrintTo(const CountCase& row, std::ostream* out) { *out << row.name; }
};

class ReferenceCountLimitTest : public testing::TestWithParam<CountCase> {};

TEST_P(ReferenceCountLimitTest, AcceptsOnlyCountsWithinTheRowsLimits) {
  EXPECT_EQ(ReferenceCountAccepted(GetParam().row, GetParam().count), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ReferenceCountLimitTest,
    testing::Values(CountCase{"Row1Accepts99", 1, 99, true},
                    CountCase{"Row1Refuses100", 1, 100, false},
                    CountCase{"Row1AcceptsZero", 1, 0, true},
                    CountCase{"Row1RefusesMinusOne", 1, -1, false},
                    CountCase{"Row4Accepts99", 4, 99, true},
                    CountCase{"Row4Refuses100", 4, 100, false},
                    CountCase{"Row5Accepts9999", 5, 9999, true},
                    CountCase{"Row5Refuses10000", 5, 10000, false},
                    CountCase{"Row5Accepts100", 5, 100, true},
                    CountCase{"Row6AcceptsFiveThousandDespiteItsHint", 6, 5000, true},
                    CountCase{"Row8Accepts9999", 8, 9999, true},
                    CountCase{"Row8Refuses10000", 8, 10000, false},
                    CountCase{"Row8RefusesMinusOne", 8, -1, false},
                    CountCase{"NoNumberRefusedInAnAutomaticRow", 2, std::nullopt, false},
                    CountCase{"NoNumberRefusedInAManualRow", 7, std::nullopt, false}),
    rivo::test::RowName());

struct RowTextCase {
  std::string name;
  int row;
  std::int32_t maximumCount;
  std::string label;
  std::string hint;

  friend void PrintTo(const RowTextCase& row, std::ostream* out) { *out << row.name; }
};

class ReferenceCountTextTest : public testing::TestWithParam<RowTextCase> {};

TEST_P(ReferenceCountTextTest, NamesTheTubeAndItsRange) {
  EXPECT_EQ(TubeLabel(GetParam().row), GetParam().label);
  EXPECT_EQ(ReferenceCountHint(GetParam().row, GetParam().maximumCount), GetParam().hint);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReferenceCountTextTest,
    testing::Values(
        RowTextCase{"Row1Automatic10Yen", 1, 50, "自動補充チューブ10円", "基準枚数 [ 0 ～ 50,99 ]"},
        RowTextCase{"Row2Automatic50Yen", 2, 40, "自動補充チューブ50円", "基準枚数 [ 0 ～ 40,99 ]"},
        RowTextCase{"Row3Automatic100Yen", 3, 0, "自動補充チューブ100円", "基準枚数 [ 0 ～ 0,99 ]"},
        RowTextCase{"Row4Automatic500Yen", 4, 99, "自動補充チューブ500円", "基準枚数 [ 0 ～ 99,99 ]"},
        RowTextCase{"Row5Manual10Yen", 5, 3000, "手動補充チューブ10円", "基準枚数 [ 0 ～ 3000,9999 ]"},
        RowTextCase{"Row6Manual50Yen", 6, 800, "手動補充チューブ50円", "基準枚数 [ 0 ～ 800,999 ]"},
        RowTextCase{"Row7Manual100Yen", 7, 1200, "手動補充チューブ100円", "基準枚数 [ 0 ～ 1200,999 ]"},
        RowTextCase{"Row8Manual500Yen", 8, 10, "手動補充チューブ500円", "基準枚数 [ 0 ～ 10,999 ]"}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo
