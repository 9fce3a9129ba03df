#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "core/ledger/LedgerRecords.h"
#include "core/report/LocalCalendar.h"

namespace rivo::report::test {

inline constexpr std::int32_t kTokyo = 9 * 3600;

// Milliseconds of a duration, for times in rows.
[[nodiscard]] constexpr UtcMilliseconds Ms(std::chrono::milliseconds duration) { return duration.count(); }

// A wall-clock time in Tokyo as the moment it names.
[[nodiscard]] inline UtcMilliseconds TokyoTime(int year, int month, int day, int hour, int minute = 0) {
  return MomentAt({year, month, day, hour, minute, 0}, kTokyo);
}

// What a row says about a reading; everything else as a unit fresh from a
// change matching sends it.
struct Snapshot {
  UtcMilliseconds time = 0;
  std::array<std::int32_t, 4> counters{};
  std::array<std::int32_t, 4> prices{100, 120, 150, 200};
  std::int64_t totalSales = 0;
  std::int64_t totalRefunds = 0;
  std::int32_t changeMatchings = 3;
  std::int32_t firmware = 200;
  std::array<std::int32_t, 8> tubes{50, 50, 50, 20, 0, 0, 0, 0};
  std::array<std::int32_t, 8> references{40, 40, 40, 10, 0, 0, 0, 0};
};

[[nodiscard]] inline ledger::Reading ReadingOf(const Snapshot& s, const std::string& unit = "shop-pc/COM3") {
  ledger::Reading reading;
  reading.unit = unit;
  reading.time = s.time;
  reading.utcOffsetSeconds = kTokyo;
  reading.port = "/dev/ttyUSB0";
  reading.versionText = s.firmware >= 200 ? "RIVO ver2.00" : "RIVO ver1.23";
  for (std::size_t c = 0; c < 4; ++c) {
    reading.state.salesCounter()[c] = s.counters[c];
    reading.state.columnPrice()[c] = s.prices[c];
  }
  for (std::size_t t = 0; t < 8; ++t) {
    reading.state.tubeCount()[t] = s.tubes[t];
    reading.state.referenceCount()[t] = s.references[t];
  }
  // The totals are unsigned 32-bit on the wire, stored as the pattern.
  reading.state.totalSales() = static_cast<std::int32_t>(static_cast<std::uint32_t>(s.totalSales));
  reading.state.totalRefunds() = static_cast<std::int32_t>(static_cast<std::uint32_t>(s.totalRefunds));
  reading.state.changeMatchCount() = s.changeMatchings;
  reading.state.firmwareVersion() = s.firmware;
  return reading;
}

[[nodiscard]] inline ledger::Event EventOf(ledger::EventKind kind, UtcMilliseconds before, UtcMilliseconds after,
                                           const std::string& unit = "shop-pc/COM3") {
  ledger::Event event;
  event.unit = unit;
  event.time = before + 1;
  event.utcOffsetSeconds = kTokyo;
  event.kind = kind;
  event.readingBefore = before;
  event.readingAfter = after;
  return event;
}

}  // namespace rivo::report::test
