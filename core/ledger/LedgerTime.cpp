#include "core/ledger/LedgerTime.h"

#include <cstdio>
#include <cstdlib>

namespace rivo::ledger {
namespace {

constexpr std::int64_t kMillisecondsPerSecond = 1000;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar, and
// back (Howard Hinnant's algorithms).
[[nodiscard]] std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

struct CivilDate {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

[[nodiscard]] CivilDate CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  const unsigned month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  return {static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

[[nodiscard]] bool LeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

[[nodiscard]] unsigned DaysInMonth(std::int64_t year, unsigned month) {
  constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

// Reads exactly `digits` decimal digits at `at`, moving past them.
[[nodiscard]] std::optional<unsigned> Digits(std::string_view text, std::size_t& at, std::size_t digits) {
  if (at + digits > text.size()) return std::nullopt;
  unsigned value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  at += digits;
  return value;
}

[[nodiscard]] bool Expect(std::string_view text, std::size_t& at, char wanted) {
  if (at >= text.size() || text[at] != wanted) return false;
  ++at;
  return true;
}

}  // namespace

std::optional<StampedTime> ParseIsoTime(std::string_view text) {
  std::size_t at = 0;
  const auto year = Digits(text, at, 4);
  if (!year || !Expect(text, at, '-')) return std::nullopt;
  const auto month = Digits(text, at, 2);
  if (!month || !Expect(text, at, '-')) return std::nullopt;
  const auto day = Digits(text, at, 2);
  if (!day || !Expect(text, at, 'T')) return std::nullopt;
  const auto hour = Digits(text, at, 2);
  if (!hour || !Expect(text, at, ':')) return std::nullopt;
  const auto minute = Digits(text, at, 2);
  if (!minute || !Expect(text, at, ':')) return std::nullopt;
  const auto second = Digits(text, at, 2);
  if (!second) return std::nullopt;
  unsigned milliseconds = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    const auto fraction = Digits(text, at, 3);
    if (!fraction) return std::nullopt;
    milliseconds = *fraction;
  }
  if (*month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 || *minute > 59 ||
      *second > 59) {
    return std::nullopt;
  }
  std::int64_t offset = 0;
  if (at < text.size() && text[at] == 'Z') {
    ++at;
  } else {
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    const auto offsetHours = Digits(text, at, 2);
    if (!offsetHours || !Expect(text, at, ':')) return std::nullopt;
    const auto offsetMinutes = Digits(text, at, 2);
    if (!offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59) return std::nullopt;
    offset = sign * (*offsetHours * kSecondsPerHour + *offsetMinutes * kSecondsPerMinute);
  }
  if (at != text.size()) return std::nullopt;
  const std::int64_t localSeconds = DaysFromCivil(*year, *month, *day) * kSecondsPerDay + *hour * kSecondsPerHour +
                                    *minute * kSecondsPerMinute + *second;
  return StampedTime{(localSeconds - offset) * kMillisecondsPerSecond + milliseconds,
                     static_cast<std::int32_t>(offset)};
}

std::string FormatIsoTime(const StampedTime& stamped) {
  const std::int64_t localMilliseconds = stamped.time + std::int64_t{stamped.utcOffsetSeconds} * kMillisecondsPerSecond;
  std::int64_t seconds = localMilliseconds / kMillisecondsPerSecond;
  std::int64_t milliseconds = localMilliseconds % kMillisecondsPerSecond;
  if (milliseconds < 0) {
    milliseconds += kMillisecondsPerSecond;
    --seconds;
  }
  std::int64_t days = seconds / kSecondsPerDay;
  std::int64_t secondOfDay = seconds % kSecondsPerDay;
  if (secondOfDay < 0) {
    secondOfDay += kSecondsPerDay;
    --days;
  }
  const CivilDate date = CivilFromDays(days);
  const std::int64_t offsetMinutes = std::llabs(stamped.utcOffsetSeconds) / kSecondsPerMinute;
  char fraction[8] = "";
  if (milliseconds != 0) std::snprintf(fraction, sizeof fraction, ".%03lld", static_cast<long long>(milliseconds));
  char text[64];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lld%s%c%02lld:%02lld",
                static_cast<long long>(date.year), date.month, date.day,
                static_cast<long long>(secondOfDay / kSecondsPerHour),
                static_cast<long long>(secondOfDay % kSecondsPerHour / kSecondsPerMinute),
                static_cast<long long>(secondOfDay % kSecondsPerMinute), fraction,
                stamped.utcOffsetSeconds < 0 ? '-' : '+', static_cast<long long>(offsetMinutes / 60),
                static_cast<long long>(offsetMinutes % 60));
  return text;
}

}  // namespace rivo::ledger
