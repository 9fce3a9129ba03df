#include "core/report/Periods.h"

namespace rivo::report {
namespace {

[[nodiscard]] CivilTime FirstDay(const CivilTime& date, PeriodLength length) {
  switch (length) {
    case PeriodLength::Day: return {date.year, date.month, date.day};
    case PeriodLength::Week: return {date.year, date.month, date.day - WeekdayFromMonday(date)};
    case PeriodLength::Month: return {date.year, date.month, 1};
  }
  return {date.year, date.month, date.day};
}

[[nodiscard]] CivilTime NextFirstDay(const CivilTime& first, PeriodLength length) {
  constexpr int kDaysPerWeek = 7;
  switch (length) {
    case PeriodLength::Day: return {first.year, first.month, first.day + 1};
    case PeriodLength::Week: return {first.year, first.month, first.day + kDaysPerWeek};
    case PeriodLength::Month: return {first.year, first.month + 1, 1};
  }
  return {first.year, first.month, first.day + 1};
}

// Carries a day or month beyond its range into a real date (day 0 is the
// last of the month before).
[[nodiscard]] CivilTime Normalised(const CivilTime& date) { return CivilAt(MomentAt(date, 0), 0); }

[[nodiscard]] LocalTime MidnightOf(const CivilTime& date, const TimeZoneRule& zone) {
  return LocalTimeIn(zone.MomentOf(Normalised(date)), zone);
}

}  // namespace

std::string_view PeriodLengthName(PeriodLength length) {
  switch (length) {
    case PeriodLength::Day: return "day";
    case PeriodLength::Week: return "week";
    case PeriodLength::Month: return "month";
  }
  return "day";
}

std::optional<PeriodLength> PeriodLengthNamed(std::string_view name) {
  for (PeriodLength length : {PeriodLength::Day, PeriodLength::Week, PeriodLength::Month}) {
    if (PeriodLengthName(length) == name) return length;
  }
  return std::nullopt;
}

Period PeriodHolding(UtcMilliseconds moment, PeriodLength length, const TimeZoneRule& zone) {
  const CivilTime first = FirstDay(CivilAt(moment, zone.OffsetAt(moment)), length);
  Period period{MidnightOf(first, zone), MidnightOf(NextFirstDay(first, length), zone)};
  // A zone whose midnight is skipped can start the period a moment after the
  // reading; the period before then holds it.
  if (moment < period.start.utc) return PeriodHolding(period.start.utc - 1, length, zone);
  return period;
}

UtcMilliseconds StartOfLocalDay(int year, int month, int day, const TimeZoneRule& zone) {
  return zone.MomentOf(Normalised({year, month, day}));
}

}  // namespace rivo::report
