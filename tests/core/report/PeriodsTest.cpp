/*
 * Checks how a moment is placed in the day, week or month that holds it, and the calendar
 * arithmetic underneath. PeriodHolding takes its local time from a zone object, so the same kinds
 * of cases run against the C library's zone, a summer-time rule computed here and a fixed offset.
 * Starts and ends are compared as ISO text with their offsets, which shows when the two ends of a
 * period lie on different sides of a clock change. The cases for the C library change the TZ of
 * the whole process and must put it back.
 */
#include "core/report/Periods.h"
#include "tests/core/report/LedgerRows.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <ostream>

namespace rivo::report {
namespace {

constexpr std::int32_t kHour = 3600;

struct PeriodCase {
  std::string name;
  const char* tz;  // the TZ the C library's zone is given
  // Wall-clock time, turned into a moment with the offset that follows and not with the zone under
  // test, so an error in that zone cannot cancel itself out.
  CivilTime moment;
  std::int32_t momentOffset;
  PeriodLength length;
  std::string start;
  std::string end;

  friend void PrintTo(const PeriodCase& row, std::ostream* out) { *out << row.name; }
};

// The C library's zone under the row's TZ, put back afterwards.
class PeriodHoldingTest : public testing::TestWithParam<PeriodCase> {
 protected:
  void SetUp() override {
#ifdef _WIN32
    // The Windows C runtime reads TZ its own way (no POSIX rules for summer
    // time); the rows of a rule given here cover the periods there.
    GTEST_SKIP() << "TZ is given in POSIX form, which the Windows C runtime does not read";
#endif
    // Copied into a string, because the pointer from getenv may no longer be valid once TZ is set
    // again.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    Set(GetParam().tz);
  }
  void TearDown() override {
    // TearDown also runs after a skip in SetUp. At that point nothing has been saved, so restoring
    // would remove a TZ that was never changed.
    if (!IsSkipped()) Set(saved_ ? saved_->c_str() : nullptr);
  }

 private:
  // A null pointer means that TZ was not set at all, which is different from an empty value, so
  // the variable is removed in that case.
  static void Set(const char* tz) {
#ifdef _WIN32
    _putenv_s("TZ", tz ? tz : "");
    _tzset();
#else
    if (tz) {
      setenv("TZ", tz, 1);
    } else {
      unsetenv("TZ");
    }
    // The C library takes up the changed variable here; without the call, local times could still
    // follow the earlier zone.
    tzset();
#endif
  }
  std::optional<std::string> saved_;
};

TEST_P(PeriodHoldingTest, CutsAtLocalMidnight) {
  const PeriodCase& row = GetParam();
  const UtcMilliseconds moment = MomentAt(row.moment, row.momentOffset);
  const Period period = PeriodHolding(moment, row.length, SystemTimeZone{});
  EXPECT_EQ(IsoText(period.start), row.start);
  EXPECT_EQ(IsoText(period.end), row.end);
  // A period includes its start but not its end, so a moment at exactly midnight belongs to the
  // day that begins there.
  EXPECT_LE(period.start.utc, moment);
  EXPECT_LT(moment, period.end.utc);
}

constexpr auto kDay = PeriodLength::Day;
constexpr auto kWeek = PeriodLength::Week;
constexpr auto kMonth = PeriodLength::Month;
// Central European time as a POSIX rule, so that no zone file is needed:
// summer time from the last Sunday of March 02:00 to the last Sunday of
// October 03:00.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
// POSIX counts offsets westward, so -9 means nine hours ahead of UTC.
constexpr const char* kTokyoZone = "JST-9";

// On the day of the change back, 02:30 at +01:00 is 01:30 UTC, half an hour after the change. That
// day runs from 22:00 UTC on the 24th to 23:00 UTC on the 25th, which makes 25 hours. Its start
// must therefore carry +02:00 although the moment itself is at +01:00.
INSTANTIATE_TEST_SUITE_P(
    Periods, PeriodHoldingTest,
    testing::Values(
        PeriodCase{"TokyoDay", kTokyoZone, {2026, 12, 17, 9, 5, 0}, 9 * kHour, kDay, "2026-12-17T00:00:00+09:00",
                   "2026-12-18T00:00:00+09:00"},
        // 23:30 in Tokyo is 14:30 UTC: the Tokyo day, not the UTC one.
        PeriodCase{"LateEveningInTokyo", kTokyoZone, {2026, 12, 17, 23, 30, 0}, 9 * kHour, kDay,
                   "2026-12-17T00:00:00+09:00", "2026-12-18T00:00:00+09:00"},
        PeriodCase{"JustAfterMidnightInTokyo", kTokyoZone, {2026, 12, 18, 0, 0, 0}, 9 * kHour, kDay,
                   "2026-12-18T00:00:00+09:00", "2026-12-19T00:00:00+09:00"},
        PeriodCase{"WeekBeginsOnMonday", kTokyoZone, {2026, 12, 17, 9, 0, 0}, 9 * kHour, kWeek,
                   "2026-12-14T00:00:00+09:00", "2026-12-21T00:00:00+09:00"},
        PeriodCase{"SundayBelongsToTheWeekBefore", kTokyoZone, {2026, 12, 20, 23, 0, 0}, 9 * kHour, kWeek,
                   "2026-12-14T00:00:00+09:00", "2026-12-21T00:00:00+09:00"},
        PeriodCase{"WeekAcrossTheYearsEnd", kTokyoZone, {2027, 1, 1, 12, 0, 0}, 9 * kHour, kWeek,
                   "2026-12-28T00:00:00+09:00", "2027-01-04T00:00:00+09:00"},
        PeriodCase{"DecemberEndsInTheNextYear", kTokyoZone, {2026, 12, 31, 23, 59, 59}, 9 * kHour, kMonth,
                   "2026-12-01T00:00:00+09:00", "2027-01-01T00:00:00+09:00"},
        PeriodCase{"LeapFebruary", kTokyoZone, {2028, 2, 29, 8, 0, 0}, 9 * kHour, kMonth,
                   "2028-02-01T00:00:00+09:00", "2028-03-01T00:00:00+09:00"},
        PeriodCase{"UtcDayIsNotTheLocalDay", "UTC0", {2026, 12, 17, 23, 30, 0}, 9 * kHour, kDay,
                   "2026-12-17T00:00:00+00:00", "2026-12-18T00:00:00+00:00"},
        PeriodCase{"DayOfTheChangeToSummerTimeHas23Hours", kBerlin, {2026, 3, 29, 12, 0, 0}, 2 * kHour, kDay,
                   "2026-03-29T00:00:00+01:00", "2026-03-30T00:00:00+02:00"},
        PeriodCase{"DayOfTheChangeBackHas25Hours", kBerlin, {2026, 10, 25, 2, 30, 0}, 1 * kHour, kDay,
                   "2026-10-25T00:00:00+02:00", "2026-10-26T00:00:00+01:00"},
        PeriodCase{"MonthOfTheChangeBack", kBerlin, {2026, 10, 31, 23, 0, 0}, 1 * kHour, kMonth,
                   "2026-10-01T00:00:00+02:00", "2026-11-01T00:00:00+01:00"},
        PeriodCase{"WestOfGreenwich", "EST5EDT,M3.2.0,M11.1.0", {2026, 12, 17, 20, 0, 0}, -5 * kHour, kDay,
                   "2026-12-17T00:00:00-05:00", "2026-12-18T00:00:00-05:00"}),
    rivo::test::RowName());

// Central European time worked out here, not by the C library: summer time
// (+2 h) from 01:00 UTC on the last Sunday of March to 01:00 UTC on the last
// Sunday of October, +1 h otherwise.
class CentralEuropeanZone final : public TimeZoneRule {
 public:
  // The year is taken in UTC. That is enough, since both changes lie months away from the turn of
  // the year, where winter time applies on either side.
  [[nodiscard]] std::int32_t OffsetAt(UtcMilliseconds moment) const override {
    const int year = CivilAt(moment, 0).year;
    return moment >= ChangeAt(year, 3) && moment < ChangeAt(year, 10) ? 2 * kHour : kHour;
  }
  [[nodiscard]] UtcMilliseconds MomentOf(const CivilTime& wallClock) const override {
    // The earlier of the two readings of a repeated hour; a skipped hour
    // (02:00-03:00 in March) read as winter time.
    const UtcMilliseconds summer = MomentAt(wallClock, 2 * kHour);
    // Summer time is tried first and kept only if it holds at the resulting moment. On 25 October
    // 2026, 02:30 gives 00:30 UTC, still summer, so the earlier reading wins. On 29 March 2026,
    // 02:30 also gives 00:30 UTC, but that is still winter time, so the result is 01:30 UTC.
    return OffsetAt(summer) == 2 * kHour ? summer : MomentAt(wallClock, kHour);
  }

 private:
  // 01:00 UTC on the last Sunday of the month.
  [[nodiscard]] static UtcMilliseconds ChangeAt(int year, int month) {
    // Day 0 of the following month is the last day of this one, which avoids a table of month
    // lengths.
    const CivilTime last = CivilAt(MomentAt({year, month + 1, 0}, 0), 0);
    // Days to go back from the last of the month to a Sunday. 31 October 2026 is a Saturday,
    // weekday 5, so (5 + 1) % 7 = 6 and the change falls on the 25th; a month ending on a Sunday
    // gives 0.
    const int backToSunday = (WeekdayFromMonday(last) + 1) % 7;
    return MomentAt({year, month, last.day - backToSunday, 1, 0, 0}, 0);
  }
};

struct SummerTimeCase {
  std::string name;
  CivilTime moment;  // UTC
  PeriodLength length;
  std::string start;
  std::string end;

  friend void PrintTo(const SummerTimeCase& row, std::ostream* out) { *out << row.name; }
};

class PeriodsUnderSummerTimeTest : public testing::TestWithParam<SummerTimeCase> {};

// Needs neither TZ nor the C library's rules, so it also runs on Windows, where the cases above
// are skipped.
TEST_P(PeriodsUnderSummerTimeTest, FollowTheLocalClock) {
  const Period period = PeriodHolding(MomentAt(GetParam().moment, 0), GetParam().length, CentralEuropeanZone{});
  EXPECT_EQ(IsoText(period.start), GetParam().start);
  EXPECT_EQ(IsoText(period.end), GetParam().end);
}

// In the last hour of the long day, 22:59:59 UTC is 23:59:59 local time, one second before the
// period ends. The March week begins at +01:00 and ends at +02:00 because the change falls on its
// Sunday, so it has 167 hours.
INSTANTIATE_TEST_SUITE_P(
    SummerTime, PeriodsUnderSummerTimeTest,
    testing::Values(SummerTimeCase{"DayOfTheChangeToSummerTimeHas23Hours", {2026, 3, 29, 10, 0, 0}, kDay,
                                   "2026-03-29T00:00:00+01:00", "2026-03-30T00:00:00+02:00"},
                    SummerTimeCase{"DayOfTheChangeBackHas25Hours", {2026, 10, 25, 1, 30, 0}, kDay,
                                   "2026-10-25T00:00:00+02:00", "2026-10-26T00:00:00+01:00"},
                    SummerTimeCase{"LastHourOfTheLongDay", {2026, 10, 25, 22, 59, 59}, kDay,
                                   "2026-10-25T00:00:00+02:00", "2026-10-26T00:00:00+01:00"},
                    SummerTimeCase{"MonthOfTheChangeBack", {2026, 10, 31, 22, 0, 0}, kMonth,
                                   "2026-10-01T00:00:00+02:00", "2026-11-01T00:00:00+01:00"},
                    SummerTimeCase{"WeekOfTheChangeToSummerTime", {2026, 3, 25, 12, 0, 0}, kWeek,
                                   "2026-03-23T00:00:00+01:00", "2026-03-30T00:00:00+02:00"}),
    rivo::test::RowName());

TEST(FixedOffsetZoneTest, GivesTheSamePeriodsAsTheCLibraryUnderTheSameOffset) {
  // 14:30 UTC on the 17th, so a day cut at UTC midnight would start at 09:00 in Tokyo and not at
  // the expected time.
  const UtcMilliseconds moment = test::TokyoTime(2026, 12, 17, 23, 30);
  const Period period = PeriodHolding(moment, PeriodLength::Day, FixedOffsetZone{9 * kHour});
  EXPECT_EQ(IsoText(period.start), "2026-12-17T00:00:00+09:00");
  EXPECT_EQ(IsoText(period.end), "2026-12-18T00:00:00+09:00");
}

TEST(CalendarTest, CivilTimeRoundTripsAcrossCenturiesAndBeforeTheEpoch) {
  for (const CivilTime civil : {CivilTime{1969, 12, 31, 23, 59, 59}, CivilTime{2000, 2, 29, 12, 0, 0},
                                CivilTime{2100, 3, 1, 0, 0, 0}, CivilTime{2026, 12, 17, 9, 5, 7}}) {
    // The same offset is used both ways, so every field must come back unchanged. The dates
    // include a leap day in 2000, the day after February in 2100, which is not a leap year, and a
    // moment before 1970, where the count is negative.
    EXPECT_EQ(CivilAt(MomentAt(civil, 9 * kHour), 9 * kHour), civil);
  }
  EXPECT_EQ(MomentAt({1970, 1, 1, 0, 0, 0}, 0), 0);
  EXPECT_EQ(MomentAt({1970, 1, 1, 9, 0, 0}, 9 * kHour), 0);
  // Day 0 is the last of the month before; month 13 January of the next year.
  EXPECT_EQ(CivilAt(MomentAt({2026, 3, 0, 0, 0, 0}, 0), 0), (CivilTime{2026, 2, 28, 0, 0, 0}));
  // Out-of-range days and months have to carry over like this, because the zone class above asks
  // for day 0 of the next month.
  EXPECT_EQ(CivilAt(MomentAt({2026, 13, 1, 0, 0, 0}, 0), 0), (CivilTime{2027, 1, 1, 0, 0, 0}));
}

TEST(CalendarTest, WeekdaysCountFromMonday) {
  EXPECT_EQ(WeekdayFromMonday({2026, 12, 14}), 0);
  EXPECT_EQ(WeekdayFromMonday({2026, 12, 17}), 3);
  EXPECT_EQ(WeekdayFromMonday({2026, 12, 20}), 6);
  // This date lies three days before the epoch, which was a Thursday. It would fail if the
  // remainder of a negative day number were used as it is.
  EXPECT_EQ(WeekdayFromMonday({1969, 12, 29}), 0);
}

TEST(CalendarTest, IsoTextCarriesTheOffset) {
  EXPECT_EQ(IsoText({0, 9 * kHour}), "1970-01-01T09:00:00+09:00");
  // The minutes of a negative offset count in the same direction as its hours: three and a half
  // hours back from midnight is 20:30 the day before.
  EXPECT_EQ(IsoText({0, -(3 * kHour + 1800)}), "1969-12-31T20:30:00-03:30");
  // One millisecond before the epoch must round down to 23:59:59; cutting towards zero would show
  // midnight of the next day.
  EXPECT_EQ(IsoText({-1, 0}), "1969-12-31T23:59:59+00:00");
}

TEST(PeriodLengthTest, NamesRoundTrip) {
  for (PeriodLength length : {PeriodLength::Day, PeriodLength::Week, PeriodLength::Month}) {
    EXPECT_EQ(PeriodLengthNamed(PeriodLengthName(length)), length);
  }
  // An unknown name yields no value instead of falling back to one of the lengths.
  EXPECT_EQ(PeriodLengthNamed("year"), std::nullopt);
}

}  // namespace
}  // namespace rivo::report
