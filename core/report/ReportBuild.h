#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/ledger/LedgerRecords.h"
#include "core/report/ReportValue.h"

namespace rivo::report {

// Which readings end the steps a report counts: from <= time < to. The
// reading before `from` is needed only to begin the first step.
struct ReportRange {
  std::optional<UtcMilliseconds> from;
  std::optional<UtcMilliseconds> to;
};

// One unit's report. `readings` are the unit's readings in time order,
// including the last one before range.from when there is one, so that no
// sale between it and the first reading in range is lost; `events` are its
// events (any order). Each step's sales count in the period of the reading
// that ends it; periods without readings between the first and the last are
// kept, empty.
[[nodiscard]] UnitReport BuildUnitReport(const std::string& unit, std::span<const ledger::Reading> readings,
                                         std::span<const ledger::Event> events, PeriodLength length,
                                         const ReportRange& range, const TimeZoneRule& zone);

// The report of some units; with `fleetTotal` (every unit of a ledger) also
// the sum of all units per period.
[[nodiscard]] Report AssembleReport(std::vector<UnitReport> units, PeriodLength length, bool fleetTotal);

}  // namespace rivo::report
