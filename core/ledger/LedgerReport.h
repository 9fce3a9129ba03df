#pragma once

#include <optional>
#include <string>

#include "core/ledger/LedgerStore.h"
#include "core/report/ReportBuild.h"

namespace rivo::ledger {

// What a report is asked for: one unit or every unit of the ledger.
struct ReportRequest {
  std::optional<std::string> unit;  // empty: every unit, with the fleet's total
  report::PeriodLength length = report::PeriodLength::Day;
  report::ReportRange range;
};

// The report from the ledger's readings and events: for each unit its
// readings in the range with the one before it (so the first step has its
// start), and the events from that reading on. A unit with no readings gives
// a unit report without periods.
[[nodiscard]] StoreResult<report::Report> ReportFromLedger(LedgerStore& store, const ReportRequest& request,
                                                           const report::TimeZoneRule& zone);

}  // namespace rivo::ledger
