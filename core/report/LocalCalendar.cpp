/*
 * Converts between UTC milliseconds and wall-clock fields, and writes moments as text. CivilAt and
 * MomentAt do the arithmetic through day numbers counted from 1970-01-01, without the C library.
 * FixedOffsetZone rests on them alone, while SystemTimeZone asks the C library for local fields
 * and uses MomentAt to turn them into an offset. The text functions use the offset stored with the
 * moment, so they need no zone.
 */
#include "core/report/LocalCalendar.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace rivo::report {
namespace {

constexpr std::int64_t kMillisecondsPerSecond = 1000;
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr int kMonthsPerYear = 12;

// C++ division cuts toward zero, which would put moments before 1970 in the wrong second or day:
// -1 / 1000 is 0, but the floor is -1.
[[nodiscard]] std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Days since 1970-01-01 of a date, and back: the civil-calendar algorithms
// that count in eras of 400 years, exact for every Gregorian date.
[[nodiscard]] std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = FloorDivide(year, 400);
  const std::int64_t yearOfEra = year - era * 400;
  // The term with 153 gives the days before a month counted from March: 0 for March, 31 for April,
  // 61 for May.
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era has 146097 days, and 719468 moves day 0 from 0000-03-01 to 1970-01-01.
  return era * 146097 + dayOfEra - 719468;
}

struct Date {
  std::int64_t year;
  int month;
  int day;
};

[[nodiscard]] Date CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = FloorDivide(days, 146097);
  const std::int64_t dayOfEra = days - era * 146097;
  // Leap days are taken out before dividing by 365, or the last day of a leap year would fall into
  // the next: day 1460 becomes 1459 and gives year 3, not 4.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Reverses the month formula: day 30 gives index 0 (March 31), day 31 gives index 1 (April 1).
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

[[nodiscard]] std::time_t ToTimeT(UtcMilliseconds moment) {
  return static_cast<std::time_t>(FloorDivide(moment, kMillisecondsPerSecond));
}

[[nodiscard]] bool LocalFields(std::time_t seconds, std::tm& fields) {
#ifdef _WIN32
  // The two platforms differ in argument order and in how they report success: zero here, a
  // non-null pointer below.
  return localtime_s(&fields, &seconds) == 0;
#else
  return localtime_r(&seconds, &fields) != nullptr;
#endif
}

}  // namespace

CivilTime CivilAt(UtcMilliseconds moment, std::int32_t offsetSeconds) {
  // The offset is added before the split into days, so the date is the local one. Moment -1 at
  // offset 0 gives second -1, day -1 and second of day 86399: 1969-12-31 23:59:59.
  const std::int64_t seconds = FloorDivide(moment, kMillisecondsPerSecond) + offsetSeconds;
  const std::int64_t days = FloorDivide(seconds, kSecondsPerDay);
  const auto secondOfDay = static_cast<int>(seconds - days * kSecondsPerDay);
  const Date date = CivilFromDays(days);
  return {static_cast<int>(date.year), date.month, date.day, secondOfDay / kSecondsPerHour,
          secondOfDay % kSecondsPerHour / kSecondsPerMinute, secondOfDay % kSecondsPerMinute};
}

UtcMilliseconds MomentAt(const CivilTime& wallClock, std::int32_t offsetSeconds) {
  // Counting in months carries them into the year: month 13 of 2026 is 24324, which divides into
  // year 2027, month 1.
  const std::int64_t monthsFromZero = static_cast<std::int64_t>(wallClock.year) * kMonthsPerYear + wallClock.month - 1;
  const std::int64_t year = FloorDivide(monthsFromZero, kMonthsPerYear);
  const auto month = static_cast<int>(monthsFromZero - year * kMonthsPerYear + 1);
  // Days are added to the first of the month, so a day outside the month carries by itself.
  const std::int64_t days = DaysFromCivil(year, month, 1) + wallClock.day - 1;
  const std::int64_t seconds = days * kSecondsPerDay + std::int64_t{wallClock.hour} * kSecondsPerHour +
                               std::int64_t{wallClock.minute} * kSecondsPerMinute + wallClock.second - offsetSeconds;
  return seconds * kMillisecondsPerSecond;
}

int WeekdayFromMonday(const CivilTime& date) {
  // 1970-01-01 was a Thursday (3 counted from Monday).
  const std::int64_t days = DaysFromCivil(date.year, date.month, date.day);
  return static_cast<int>(days + 3 - FloorDivide(days + 3, 7) * 7);
}

std::int32_t FixedOffsetZone::OffsetAt(UtcMilliseconds /*moment*/) const { return offsetSeconds_; }

UtcMilliseconds FixedOffsetZone::MomentOf(const CivilTime& wallClock) const {
  return MomentAt(wallClock, offsetSeconds_);
}

std::int32_t SystemTimeZone::OffsetAt(UtcMilliseconds moment) const {
  const std::time_t seconds = ToTimeT(moment);
  std::tm fields{};
  if (!LocalFields(seconds, fields)) return 0;
  const CivilTime wallClock{fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                            fields.tm_hour,        fields.tm_min,     fields.tm_sec};
  // Reading the local fields as if they were UTC and subtracting the true seconds leaves the
  // offset: 09:00 shown at 00:00 UTC gives 32400.
  return static_cast<std::int32_t>(MomentAt(wallClock, 0) / kMillisecondsPerSecond - seconds);
}

UtcMilliseconds SystemTimeZone::MomentOf(const CivilTime& wallClock) const {
  std::tm fields{};
  fields.tm_year = wallClock.year - 1900;
  fields.tm_mon = wallClock.month - 1;
  fields.tm_mday = wallClock.day;
  fields.tm_hour = wallClock.hour;
  fields.tm_min = wallClock.minute;
  fields.tm_sec = wallClock.second;
  fields.tm_isdst = -1;  // the C library decides whether summer time is in force
  return static_cast<UtcMilliseconds>(std::mktime(&fields)) * kMillisecondsPerSecond;
}

LocalTime LocalTimeIn(UtcMilliseconds moment, const TimeZoneRule& zone) { return {moment, zone.OffsetAt(moment)}; }

std::string IsoText(const LocalTime& time) {
  const CivilTime t = CivilAt(time.utc, time.offsetSeconds);
  // The sign is printed on its own, so the parts must be positive: -19800 gives 330 minutes and
  // "-05:30".
  const int offsetMinutes = std::abs(time.offsetSeconds) / kSecondsPerMinute;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second, time.offsetSeconds < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
  return text;
}

std::string DateText(const LocalTime& time) {
  const CivilTime t = CivilAt(time.utc, time.offsetSeconds);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
  return text;
}

std::string DateMinuteText(const LocalTime& time) {
  const CivilTime t = CivilAt(time.utc, time.offsetSeconds);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}

}  // namespace rivo::report
