/*
 * Gathers what a report needs from the ledger and hands it to the report builder, unit by unit.
 * ReportFromLedger settles the list of units, UnitReportFromLedger queries the readings and events
 * of one and builds its part, and AssembleReport joins the parts. The queries run one after
 * another, and the first that fails ends the whole report with its error, so a partial report is
 * never returned.
 */
#include "core/ledger/LedgerReport.h"

#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace rivo::ledger {
namespace {

[[nodiscard]] StoreResult<report::UnitReport> UnitReportFromLedger(LedgerStore& store, const std::string& unit,
                                                                   const ReportRequest& request,
                                                                   const report::TimeZoneRule& zone) {
  const UtcMilliseconds from = request.range.from.value_or(std::numeric_limits<UtcMilliseconds>::min());
  const UtcMilliseconds to = request.range.to.value_or(std::numeric_limits<UtcMilliseconds>::max());
  std::optional<Reading> before;
  // A range open at its start takes in the earliest readings already, so there is nothing before
  // it to look up.
  if (request.range.from) {
    auto found = store.readingBefore(unit, from);
    if (!found.ok()) return found.error();
    before = std::move(found.value());
  }
  auto inRange = store.readings(unit, {from, to});
  if (!inRange.ok()) return inRange.error();
  // The year's readings stay where the store put them; only the one before
  // the range moves them up a place.
  std::vector<Reading> readings = std::move(inRange.value());
  // Events count from the earlier reading, not from the range's start: with a range from 1000 and
  // a reading before it at 900, an event at 950 is loaded too.
  const UtcMilliseconds eventsFrom = before ? before->time : from;
  if (before) readings.insert(readings.begin(), std::move(*before));
  auto events = store.events(unit, {eventsFrom, to});
  if (!events.ok()) return events.error();
  return report::BuildUnitReport(unit, readings, events.value(), request.length, request.range, zone);
}

}  // namespace

StoreResult<report::Report> ReportFromLedger(LedgerStore& store, const ReportRequest& request,
                                             const report::TimeZoneRule& zone) {
  std::vector<std::string> units;
  if (request.unit) {
    units.push_back(*request.unit);
  } else {
    auto all = store.units();
    if (!all.ok()) return all.error();
    units = std::move(all.value());
  }
  std::vector<report::UnitReport> reports;
  for (const auto& unit : units) {
    auto one = UnitReportFromLedger(store, unit, request, zone);
    if (!one.ok()) return one.error();
    reports.push_back(std::move(one.value()));
  }
  return report::AssembleReport(std::move(reports), request.length, !request.unit.has_value());
}

}  // namespace rivo::ledger
