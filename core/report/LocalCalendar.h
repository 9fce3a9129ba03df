#pragma once

#include <cstdint>
#include <string>

#include "core/ledger/LedgerRecords.h"

namespace rivo::report {

using ledger::UtcMilliseconds;

// A date and a wall-clock time, as a calendar on the wall shows it.
struct CivilTime {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;

  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// A moment with the local offset that was in force there, so that a rendering
// can write it as the owner's clock showed it without asking any time zone.
struct LocalTime {
  UtcMilliseconds utc = 0;
  std::int32_t offsetSeconds = 0;  // east of UTC positive: +9 h is 32400

  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// How a time zone maps moments to wall-clock times and back. Periods are cut
// by it; tests give a fixed offset or the C library's zone under a TZ of
// their own.
class TimeZoneRule {
 public:
  virtual ~TimeZoneRule() = default;
  // The offset east of UTC at a moment.
  [[nodiscard]] virtual std::int32_t OffsetAt(UtcMilliseconds moment) const = 0;
  // The moment a wall-clock time happens. A time skipped by a change to
  // summer time gives the moment the clock jumped to; a repeated one the
  // first.
  [[nodiscard]] virtual UtcMilliseconds MomentOf(const CivilTime& wallClock) const = 0;
};

// One offset all year round: "UTC+9" and no summer time.
class FixedOffsetZone final : public TimeZoneRule {
 public:
  explicit FixedOffsetZone(std::int32_t offsetSeconds) : offsetSeconds_(offsetSeconds) {}
  [[nodiscard]] std::int32_t OffsetAt(UtcMilliseconds moment) const override;
  [[nodiscard]] UtcMilliseconds MomentOf(const CivilTime& wallClock) const override;

 private:
  std::int32_t offsetSeconds_ = 0;
};

// The PC's local time zone as the C library has it: TZ where it is set, the
// system's zone otherwise.
class SystemTimeZone final : public TimeZoneRule {
 public:
  [[nodiscard]] std::int32_t OffsetAt(UtcMilliseconds moment) const override;
  [[nodiscard]] UtcMilliseconds MomentOf(const CivilTime& wallClock) const override;
};

// The wall-clock time of a moment at an offset (proleptic Gregorian calendar).
[[nodiscard]] CivilTime CivilAt(UtcMilliseconds moment, std::int32_t offsetSeconds);
// The moment of a wall-clock time at an offset; out-of-range fields carry
// (month 13 is January of the next year, day 0 the last of the month before).
[[nodiscard]] UtcMilliseconds MomentAt(const CivilTime& wallClock, std::int32_t offsetSeconds);
// Monday 0 to Sunday 6.
[[nodiscard]] int WeekdayFromMonday(const CivilTime& date);

[[nodiscard]] LocalTime LocalTimeIn(UtcMilliseconds moment, const TimeZoneRule& zone);

// ISO 8601 with the offset: "2026-12-17T09:05:00+09:00".
[[nodiscard]] std::string IsoText(const LocalTime& time);
// "2026-12-17".
[[nodiscard]] std::string DateText(const LocalTime& time);
// "2026-12-17 09:05".
[[nodiscard]] std::string DateMinuteText(const LocalTime& time);

}  // namespace rivo::report
