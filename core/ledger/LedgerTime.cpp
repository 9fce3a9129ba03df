/*
 * Converts between ISO 8601 text and a UTC time with its local offset. ParseIsoTime walks the text
 * once from left to right with a shared position that Digits and Expect move forward, and gives up
 * at the first character that does not fit. Field ranges are checked before the calendar functions
 * see them. FormatIsoTime goes the other way, from the moment and its offset back to wall-clock
 * fields.
 */
#include "core/ledger/LedgerTime.h"

#include <cstdio>
#include <cstdlib>

#include "core/report/LocalCalendar.h"

namespace rivo::ledger {
namespace {

constexpr std::int64_t kMillisecondsPerSecond = 1000;
constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kSecondsPerHour = 3600;

[[nodiscard]] bool LeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

[[nodiscard]] unsigned DaysInMonth(std::int64_t year, unsigned month) {
  constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12, as it indexes the table. February has 29 days in 2000 but 28 in
  // 1900, which 100 divides and 400 does not.
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

// Reads exactly `digits` decimal digits at `at`, moving past them.
[[nodiscard]] std::optional<unsigned> Digits(std::string_view text, std::size_t& at, std::size_t digits) {
  // On failure the position stays where it was. Signs and spaces are not digits, so "+5" is
  // refused.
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
  // A point must be followed by three digits: ".5" is refused, not read as 500 milliseconds.
  if (at < text.size() && text[at] == '.') {
    ++at;
    const auto fraction = Digits(text, at, 3);
    if (!fraction) return std::nullopt;
    milliseconds = *fraction;
  }
  // The month is tested first, so that DaysInMonth is never called with one outside its table. A
  // leap second, written as 60, is refused.
  if (*month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 || *minute > 59 ||
      *second > 59) {
    return std::nullopt;
  }
  std::int64_t offset = 0;
  if (at < text.size() && text[at] == 'Z') {
    ++at;
  } else {
    // A time without any offset is refused, because its moment in UTC would be unknown.
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    const auto offsetHours = Digits(text, at, 2);
    if (!offsetHours || !Expect(text, at, ':')) return std::nullopt;
    const auto offsetMinutes = Digits(text, at, 2);
    if (!offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59) return std::nullopt;
    // The sign covers hours and minutes alike: "-03:30" gives -(10800 + 1800) = -12600.
    offset = sign * (*offsetHours * kSecondsPerHour + *offsetMinutes * kSecondsPerMinute);
  }
  // Anything left after the offset, even a space, makes the text invalid.
  if (at != text.size()) return std::nullopt;
  const auto offsetSeconds = static_cast<std::int32_t>(offset);
  const report::CivilTime wallClock{static_cast<int>(*year),  static_cast<int>(*month),  static_cast<int>(*day),
                                    static_cast<int>(*hour),  static_cast<int>(*minute), static_cast<int>(*second)};
  // 09:30 at +09:00 is 00:30 UTC. CivilTime is given whole seconds only, so the milliseconds are
  // added afterwards.
  return StampedTime{report::MomentAt(wallClock, offsetSeconds) + milliseconds, offsetSeconds};
}

std::string FormatIsoTime(const StampedTime& stamped) {
  // In C++ the remainder of a negative number is negative: for a time of -1 it is -1, and adding
  // 1000 makes it 999, the fraction of the last second before 1970.
  const std::int64_t milliseconds =
      ((stamped.time % kMillisecondsPerSecond) + kMillisecondsPerSecond) % kMillisecondsPerSecond;
  const report::CivilTime wallClock = report::CivilAt(stamped.time, stamped.utcOffsetSeconds);
  // The sign is printed apart from the figures, because an offset of -1800 has 0 hours, which
  // could not carry a minus: it becomes "-00:30".
  const std::int64_t offsetMinutes = std::llabs(stamped.utcOffsetSeconds) / kSecondsPerMinute;
  char fraction[8] = "";
  if (milliseconds != 0) std::snprintf(fraction, sizeof fraction, ".%03lld", static_cast<long long>(milliseconds));
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%s%c%02lld:%02lld", wallClock.year, wallClock.month,
                wallClock.day, wallClock.hour, wallClock.minute, wallClock.second, fraction,
                stamped.utcOffsetSeconds < 0 ? '-' : '+', static_cast<long long>(offsetMinutes / 60),
                static_cast<long long>(offsetMinutes % 60));
  return text;
}

}  // namespace rivo::ledger
