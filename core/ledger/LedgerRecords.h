#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/device/DeviceState.h"

namespace rivo::ledger {

// Milliseconds since 1970-01-01 00:00 UTC. Milliseconds, not seconds: a
// counter clear stores the reading before it and the one after it within the
// same second.
using UtcMilliseconds = std::int64_t;

// One full read as the ledger keeps it: every slot as the unit sent it, never
// a figure worked out here. A unit and a time name one reading.
struct Reading {
  std::string unit;                   // "shop-pc/COM3", or the name the owner gave
  UtcMilliseconds time = 0;           // when the read ended
  std::int32_t utcOffsetSeconds = 0;  // the PC's local offset then, east of UTC positive
  std::string port;                   // "COM3", or the device path given
  std::string versionText;            // the "RVV" payload as UTF-8
  DeviceState state;                  // slots 0-40: prices, counters, tubes, totals, options, firmware

  friend bool operator==(const Reading&, const Reading&) = default;
};

// What a program of ours did to a unit, which the counters alone cannot tell.
enum class EventKind {
  CountersCleared,           // the sales counters put back to 0
  ChangeMatching,            // change matching (settlement) without refill
  ChangeMatchingWithRefill,  // change matching with refill
  SettingsApplied,           // prices, options or reference counts written
};

// One event, with the readings around it where the command took them (their
// times; the readings themselves are stored as readings of the same unit).
struct Event {
  std::string unit;
  UtcMilliseconds time = 0;
  std::int32_t utcOffsetSeconds = 0;
  EventKind kind = EventKind::CountersCleared;
  std::optional<UtcMilliseconds> readingBefore;
  std::optional<UtcMilliseconds> readingAfter;

  friend bool operator==(const Event&, const Event&) = default;
};

}  // namespace rivo::ledger
