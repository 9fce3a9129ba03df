/*
 * Checks the command lists built for writing sales options and reference counts, compared as plain
 * vectors with no link or unit involved. Each case supplies only its setting commands; Batch puts
 * the opening command before them and the store and restart commands after them. A difference in
 * order, hex digits or the number beside a command therefore fails the test.
 */
#include "core/operations/SettingsWriteSeries.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace rivo {
namespace {

// The restart that ends every batch: store, then restart twice.
const std::vector<Command> kStoreAndRestart{{"RVW", 3}, {"RVF", 3}, {"RVF", 0}};

// An empty settings list still gives a series, RVU1 followed by the three closing commands, which
// is what the case without any chosen item expects.
[[nodiscard]] std::vector<Command> Batch(std::vector<Command> settings) {
  std::vector<Command> series{{"RVU1", 2}};
  series.insert(series.end(), settings.begin(), settings.end());
  series.insert(series.end(), kStoreAndRestart.begin(), kStoreAndRestart.end());
  return series;
}

struct OptionCase {
  std::string name;
  SalesOptionChoice choice;
  std::vector<Command> settings;

  friend void PrintTo(const OptionCase& row, std::ostream* out) { *out << row.name; }
};

class SalesOptionSeriesTest : public testing::TestWithParam<OptionCase> {};

TEST_P(SalesOptionSeriesTest, WritesTheSelectedOptionsThenRestarts) {
  EXPECT_EQ(SalesOptionWriteSeries(GetParam().choice), Batch(GetParam().settings));
}

// A choice of -1 stands for a list without a chosen item. The choices are in option order, but
// option 3 is sent before option 2: {3, 1, 0} gives 03 for option 1, 00 for option 3, then 01 for
// option 2.
INSTANTIATE_TEST_SUITE_P(
    Choices, SalesOptionSeriesTest,
    testing::Values(
        OptionCase{"FirstItemsInOrderOneThreeTwo", {0, 0, 0}, {{"RVSO1=00", 2}, {"RVSO3=00", 2}, {"RVSO2=00", 2}}},
        OptionCase{"TenTimesIsHexA", {10, 1, 1}, {{"RVSO1=0A", 2}, {"RVSO3=01", 2}, {"RVSO2=01", 2}}},
        OptionCase{"DistinctValuesKeepTheirOption", {3, 1, 0}, {{"RVSO1=03", 2}, {"RVSO3=00", 2}, {"RVSO2=01", 2}}},
        OptionCase{"BuzzerListWithoutItemIsLeftOut", {2, -1, 1}, {{"RVSO1=02", 2}, {"RVSO3=01", 2}}},
        OptionCase{"ConsecutiveSalesListWithoutItemIsLeftOut", {-1, 0, 1}, {{"RVSO3=01", 2}, {"RVSO2=00", 2}}},
        OptionCase{"NoListWithAnItemWritesNoOption", {-1, -1, -1}, {}}),
    rivo::test::RowName());

// Values are upper-case hex padded to their width: 50 is 32 and 1000 is 03E8. The number beside
// the command is 2 for the first four tubes and 4 for the others.
TEST(ReferenceCountSeriesTest, AutomaticTubesGoOutWithTwoDigitsManualOnesWithFour) {
  const std::array<std::int32_t, kTubeCount> counts{50, 20, 99, 0, 1000, 9999, 300, 0};
  EXPECT_EQ(ReferenceCountWriteSeries(counts), Batch({{"RVSM1=32", 2},
                                                      {"RVSM2=14", 2},
                                                      {"RVSM3=63", 2},
                                                      {"RVSM4=00", 2},
                                                      {"RVSM5=03E8", 4},
                                                      {"RVSM6=270F", 4},
                                                      {"RVSM7=012C", 4},
                                                      {"RVSM8=0000", 4}}));
}

}  // namespace
}  // namespace rivo
