#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ledger/LedgerRecords.h"
#include "core/ledger/StoreResult.h"

namespace rivo::ledger {

// From `from` up to, not including, `to`.
struct TimeRange {
  UtcMilliseconds from = std::numeric_limits<UtcMilliseconds>::min();
  UtcMilliseconds to = std::numeric_limits<UtcMilliseconds>::max();
};

// What a write did: a reading or event already in the ledger (same unit and
// time, and for an event the same kind) is not added again.
enum class Stored { Added, AlreadyThere };

// The ledger: readings as the units sent them and the events our programs
// caused. Every write is one transaction: it lands whole or not at all, and an
// error means nothing of it was stored. Loads come in time order.
class LedgerStore {
 public:
  virtual ~LedgerStore() = default;

  // All the readings in one transaction; the number newly added.
  [[nodiscard]] virtual StoreResult<std::size_t> storeReadings(std::span<const Reading> readings) = 0;
  [[nodiscard]] virtual StoreResult<Stored> storeEvent(const Event& event) = 0;

  [[nodiscard]] virtual StoreResult<std::vector<Reading>> readings(std::string_view unit, TimeRange range) = 0;
  // The unit's last reading before `time`, if any: where a report's first step begins.
  [[nodiscard]] virtual StoreResult<std::optional<Reading>> readingBefore(std::string_view unit,
                                                                          UtcMilliseconds time) = 0;
  [[nodiscard]] virtual StoreResult<std::vector<Event>> events(std::string_view unit, TimeRange range) = 0;
  // Every unit with a reading or an event, in name order.
  [[nodiscard]] virtual StoreResult<std::vector<std::string>> units() = 0;

  // One reading, in a transaction of its own.
  [[nodiscard]] StoreResult<Stored> storeReading(const Reading& reading) {
    auto added = storeReadings(std::span<const Reading>(&reading, 1));
    if (!added.ok()) return added.error();
    return added.value() == 1 ? Stored::Added : Stored::AlreadyThere;
  }
};

}  // namespace rivo::ledger
