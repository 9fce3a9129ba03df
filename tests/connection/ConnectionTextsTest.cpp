/*
 * Checks the two texts that name a port, one while it is searched for and one once it is
 * connected, by comparing each in full.
 */
#include "connection/ConnectionTexts.h"

#include <gtest/gtest.h>

namespace rivo {
namespace {

struct PortTextCase {
  const char* name;
  // One, two and three digits are covered, because padding would show only in the shorter numbers:
  // 3 has to give COM3, not COM003.
  int port;
  const char* searching;
  const char* connected;
};

class PortTextTest : public testing::TestWithParam<PortTextCase> {};

TEST_P(PortTextTest, NamesThePortInDecimalWithoutLeadingZeros) {
  EXPECT_EQ(SearchingText(GetParam().port), GetParam().searching);
  EXPECT_EQ(ConnectedText(GetParam().port), GetParam().connected);
}

INSTANTIATE_TEST_SUITE_P(
    PortNumbers, PortTextTest,
    testing::Values(PortTextCase{"Highest", 255, "COM255探索中", "COM255接続中"},
                    PortTextCase{"TwoDigits", 12, "COM12探索中", "COM12接続中"},
                    PortTextCase{"OneDigit", 3, "COM3探索中", "COM3接続中"},
                    PortTextCase{"Lowest", 1, "COM1探索中", "COM1接続中"}),
    [](const testing::TestParamInfo<PortTextCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rivo
