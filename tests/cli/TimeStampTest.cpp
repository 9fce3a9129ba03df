/*
 * Checks the ISO 8601 text that IsoTimeStamp makes of a local time. The date and time are fixed
 * and each row brings its own UTC offset, so the expected texts differ only in their suffix.
 */
#include "cli/TimeStamp.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

namespace rivo::cli {
namespace {

struct StampCase {
  const char* name;
  // Seconds east of UTC, negative to the west: -(3 * 3600 + 1800) is -12600 and has to read
  // -03:30, with the sign in front of the hours only.
  long offsetSeconds;
  const char* expected;
};

class Stamps : public testing::TestWithParam<StampCase> {};

TEST_P(Stamps, CarryTheOffsetInHoursAndMinutes) {
  LocalTime time;
  time.fields.tm_year = 2024 - 1900;
  time.fields.tm_mon = 4;  // May
  time.fields.tm_mday = 1;
  time.fields.tm_hour = 9;
  time.fields.tm_min = 5;
  time.fields.tm_sec = 7;
  time.offsetSeconds = GetParam().offsetSeconds;
  EXPECT_EQ(IsoTimeStamp(time), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(TimeStamp, Stamps,
                         testing::Values(StampCase{"Tokyo", 9 * 3600, "2024-05-01T09:05:07+09:00"},
                                         StampCase{"Utc", 0, "2024-05-01T09:05:07+00:00"},
                                         StampCase{"Newfoundland", -(3 * 3600 + 1800), "2024-05-01T09:05:07-03:30"},
                                         StampCase{"Kathmandu", 5 * 3600 + 45 * 60, "2024-05-01T09:05:07+05:45"}),
                         rivo::test::RowName());

}  // namespace
}  // namespace rivo::cli
