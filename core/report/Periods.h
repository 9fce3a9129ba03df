#pragma once

#include <optional>
#include <string_view>

#include "core/report/LocalCalendar.h"

namespace rivo::report {

// How long a report's periods are. A week begins on Monday.
enum class PeriodLength { Day, Week, Month };

// "day", "week", "month" and back; nothing for any other text.
[[nodiscard]] std::string_view PeriodLengthName(PeriodLength length);
[[nodiscard]] std::optional<PeriodLength> PeriodLengthNamed(std::string_view name);

// From local midnight to the next period's local midnight: a day of the
// change to summer time is 23 hours long.
struct Period {
  LocalTime start;
  LocalTime end;

  friend bool operator==(const Period&, const Period&) = default;
};

// The period holding a moment (start <= moment < end).
[[nodiscard]] Period PeriodHolding(UtcMilliseconds moment, PeriodLength length, const TimeZoneRule& zone);

// The moment local midnight begins a date: what a --from or --to date means.
[[nodiscard]] UtcMilliseconds StartOfLocalDay(int year, int month, int day, const TimeZoneRule& zone);

}  // namespace rivo::report
