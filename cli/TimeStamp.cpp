/*
 * Formats the calendar fields and the UTC offset of a local time as one ISO 8601 text.
 */
#include "cli/TimeStamp.h"

#include <cstdio>
#include <cstdlib>

namespace rivo::cli {

std::string IsoTimeStamp(const LocalTime& time) {
  constexpr long kSecondsPerMinute = 60;
  constexpr long kMinutesPerHour = 60;
  const std::tm& t = time.fields;
  // The sign is printed apart, so the offset is split as a positive number: -12600 seconds gives
  // 210 minutes, shown as -03:30.
  const long offsetMinutes = std::labs(time.offsetSeconds) / kSecondsPerMinute;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, time.offsetSeconds < 0 ? '-' : '+',
                offsetMinutes / kMinutesPerHour, offsetMinutes % kMinutesPerHour);
  return text;
}

}  // namespace rivo::cli
