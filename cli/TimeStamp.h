#pragma once

#include <ctime>
#include <string>

namespace rivo::cli {

// A moment in local time with the offset of local time from UTC.
struct LocalTime {
  std::tm fields{};
  long offsetSeconds = 0;  // east of UTC positive: +9 h is 32400
};

// ISO 8601 with the offset: "2024-05-01T09:30:00+09:00", "...-03:30", "...+00:00".
[[nodiscard]] std::string IsoTimeStamp(const LocalTime& time);

}  // namespace rivo::cli
