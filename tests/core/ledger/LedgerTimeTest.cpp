/*
 * Checks ParseIsoTime and FormatIsoTime with one table of time texts. A row holds a text and the
 * moment and offset it must give, or nothing when it must be refused; accepted texts are then
 * formatted again and must come back unchanged.
 */
#include "core/ledger/LedgerTime.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/RowName.h"

namespace rivo::ledger {
namespace {

// 2024-05-01T00:30:00Z in milliseconds since 1970.
constexpr UtcMilliseconds kMayDay = 1'714'523'400'000;

struct TimeRow {
  const char* name;
  const char* text;
  std::optional<StampedTime> expected;
};

// The local time less its offset gives the moment: 21:00 on 30 April at -03:30 is 00:30 UTC on 1
// May, the same kMayDay as 09:30 at +09:00.
const TimeRow kTimeRows[] = {
    {"Tokyo", "2024-05-01T09:30:00+09:00", StampedTime{kMayDay, 9 * 3600}},
    {"Utc", "2024-05-01T00:30:00+00:00", StampedTime{kMayDay, 0}},
    {"Zulu", "2024-05-01T00:30:00Z", StampedTime{kMayDay, 0}},
    {"Newfoundland", "2024-04-30T21:00:00-03:30", StampedTime{kMayDay, -(3 * 3600 + 30 * 60)}},
    {"Milliseconds", "2024-05-01T09:30:00.045+09:00", StampedTime{kMayDay + 45, 9 * 3600}},
    {"LeapDay", "2024-02-29T00:00:00+00:00", StampedTime{1'709'164'800'000, 0}},
    {"BeforeTheEpoch", "1969-12-31T23:59:59+00:00", StampedTime{-1000, 0}},
    {"NoLeapDayIn2023", "2023-02-29T00:00:00+00:00", std::nullopt},
    {"NoOffset", "2024-05-01T09:30:00", std::nullopt},
    {"SpaceForT", "2024-05-01 09:30:00+09:00", std::nullopt},
    {"Hour24", "2024-05-01T24:00:00+09:00", std::nullopt},
    {"Month13", "2024-13-01T09:30:00+09:00", std::nullopt},
    {"OffsetWithoutColon", "2024-05-01T09:30:00+0900", std::nullopt},
    {"TwoDigitFraction", "2024-05-01T09:30:00.04+09:00", std::nullopt},
    {"TrailingText", "2024-05-01T09:30:00+09:00 ", std::nullopt},
    {"Empty", "", std::nullopt},
};

class TimeRows : public testing::TestWithParam<TimeRow> {};

TEST_P(TimeRows, ReadAsTheLedgerKeepsThem) {
  const auto& row = GetParam();
  // Compares optionals, so a refused text must give an empty one. The empty text has no expected
  // value, which keeps back() below from running on an empty view.
  EXPECT_EQ(ParseIsoTime(row.text), row.expected);
  // What is read is written back the same way (Z as +00:00).
  if (row.expected && std::string_view(row.text).back() != 'Z') {
    // Holds only if the offset is kept beside the moment and a fraction is written just when there
    // are milliseconds, as in the .045 row.
    EXPECT_EQ(FormatIsoTime(*row.expected), row.text);
  }
}

INSTANTIATE_TEST_SUITE_P(Times, TimeRows, testing::ValuesIn(kTimeRows), test::RowName());

}  // namespace
}  // namespace rivo::ledger
