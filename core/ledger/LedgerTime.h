#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/ledger/LedgerRecords.h"

namespace rivo::ledger {

// A moment as the ledger keeps it: UTC, and the local offset the PC had then.
struct StampedTime {
  UtcMilliseconds time = 0;
  std::int32_t utcOffsetSeconds = 0;

  friend bool operator==(const StampedTime&, const StampedTime&) = default;
};

// ISO 8601 local time with its offset, as rivo-cli writes it:
// "2024-05-01T09:30:00+09:00", with ".123" after the seconds when the
// milliseconds are not 0, and "Z" taken for +00:00. Empty for anything else,
// an impossible date or time included.
[[nodiscard]] std::optional<StampedTime> ParseIsoTime(std::string_view text);

// The same form back; the milliseconds written only when not 0.
[[nodiscard]] std::string FormatIsoTime(const StampedTime& stamped);

}  // namespace rivo::ledger
