/*
 * Checks the line's timing at 260 microseconds a byte, for replies going out and commands coming
 * in.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "sim/Pacing.h"
#include "tests/support/RowName.h"

namespace rivo::sim {
namespace {

using namespace std::chrono_literals;

struct DueRow {
  const char* name;
  std::chrono::microseconds elapsed;
  std::size_t total;
  std::size_t due;
};

class PacedBytes : public testing::TestWithParam<DueRow> {};

TEST_P(PacedBytes, ByteIAfterITimes260Microseconds) {
  EXPECT_EQ(BytesDue(GetParam().elapsed, GetParam().total), GetParam().due);
}

// The first byte is due at once, so 27560 / 260 = 106 gives 107 bytes; the reply's length is the
// ceiling.
INSTANTIATE_TEST_SUITE_P(
    Schedule, PacedBytes,
    testing::Values(DueRow{"FirstByteAtOnce", 0us, 107, 1}, DueRow{"SecondNotYet", 259us, 107, 1},
                    DueRow{"SecondOnTime", 260us, 107, 2}, DueRow{"TenthByte", 2340us, 107, 10},
                    DueRow{"WholeVersionReplyAfter28ms", 27560us, 107, 107},
                    DueRow{"NeverMoreThanTheReply", 1s, 7, 7}, DueRow{"EmptyReply", 0us, 0, 0}),
    rivo::test::RowName());

TEST(PacedCommand, CommandAndCrTakeTheirBytesTime) {
  // The CR counts as a byte: an empty command takes 260, four characters 5 * 260 = 1300.
  EXPECT_EQ(ArrivalTime(0), 260us);
  EXPECT_EQ(ArrivalTime(4), 1300us);  // "RVU1" and CR
}

}  // namespace
}  // namespace rivo::sim
