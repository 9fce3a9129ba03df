/*
 * Turns one unit's readings into period figures, marks and tube alerts, and sums several units
 * into a fleet total. BuildUnitReport cuts the readings to the range, has StepsOf compare
 * neighbours, then walks the readings once, opening periods as time passes and adding each step to
 * the period of its later reading. Unit totals are summed from the finished periods.
 * AssembleReport then merges the periods of all units by their start. The readings must be in time
 * order, as both the range search and the walk rely on it.
 */
#include "core/report/ReportBuild.h"

#include <algorithm>
#include <map>

#include "core/report/SalesStep.h"

namespace rivo::report {
namespace {

using ledger::Reading;

[[nodiscard]] LocalTime TimeOf(const Reading& reading) { return {reading.time, reading.utcOffsetSeconds}; }

// One step can give several marks: for each column one for its counter and one for its price, then
// one for the total and one for a gap.
void AddMarks(const SalesStep& step, const Reading& earlier, const Reading& later, std::vector<Mark>& marks) {
  const LocalTime time = TimeOf(later);
  const LocalTime since = TimeOf(earlier);
  for (int column = 1; column <= kColumnCount; ++column) {
    const ColumnStep& c = step.columns[static_cast<std::size_t>(column - 1)];
    if (c.kind != StepKind::Normal) {
      Mark mark{.time = time, .since = since, .column = column};
      mark.counterBefore = c.counterBefore;
      mark.counterAfter = c.counterAfter;
      mark.count = c.count;
      if (c.kind == StepKind::Wrap) mark.kind = MarkKind::Wrap;
      if (c.kind == StepKind::Unexplained) mark.kind = MarkKind::Unexplained;
      if (c.kind == StepKind::Declared) {
        mark.kind = MarkKind::Declared;
        // A declared clear is dated by its own moment, not by the reading that revealed it. The
        // dereference needs declaredClear to be set whenever a column is of this kind.
        mark.time = {*step.declaredClear, later.utcOffsetSeconds};
      }
      marks.push_back(mark);
    }
    if (c.priceChanged()) {
      Mark mark{.kind = MarkKind::PriceChanged, .time = time, .since = since, .column = column};
      mark.priceBefore = c.priceBefore;
      mark.priceAfter = c.priceAfter;
      marks.push_back(mark);
    }
  }
  if (step.totalMismatch) {
    Mark mark{.kind = MarkKind::TotalMismatch, .time = time, .since = since};
    mark.columnsYen = step.yen;
    mark.unitYen = step.unitYen;
    mark.totalRestarted = step.totalRestarted;
    marks.push_back(mark);
  }
  if (step.gap) marks.push_back(Mark{.kind = MarkKind::Gap, .time = time, .since = since});
}

void AddFigures(const std::array<ColumnFigures, kColumnCount>& from, std::array<ColumnFigures, kColumnCount>& to) {
  for (std::size_t c = 0; c < kColumnCount; ++c) {
    to[c].count += from[c].count;
    to[c].yen += from[c].yen;
  }
}

void AddStep(const SalesStep& step, PeriodReport& period) {
  for (std::size_t c = 0; c < kColumnCount; ++c) {
    period.columns[c].count += step.columns[c].count;
    period.columns[c].yen += step.columns[c].yen;
  }
  period.count += step.count;
  period.yen += step.yen;
  period.changeMatchings += step.changeMatchings;
}

void AddTubes(const Reading& reading, PeriodReport& period) {
  const auto counts = reading.state.tubeCount();
  const auto references = reading.state.referenceCount();
  if (!period.tubes) {
    period.tubes.emplace();
    // The first reading of a period seeds the lowest count, so the minimum below compares only
    // counts read in this period.
    for (std::size_t t = 0; t < kTubeCount; ++t) (*period.tubes)[t].lowest = counts[t];
  }
  for (std::size_t t = 0; t < kTubeCount; ++t) {
    TubeFigures& tube = (*period.tubes)[t];
    tube.lowest = std::min(tube.lowest, counts[t]);
    tube.latest = counts[t];
    tube.reference = references[t];
  }
}

// A tube found below its reference count or empty where the reading before
// (if there is one) did not find it so. A tube whose reference count is 0 is
// not in use: its being empty is no news.
void AddTubeAlerts(const Reading* before, const Reading& reading, std::vector<TubeAlert>& alerts) {
  for (std::size_t t = 0; t < kTubeCount; ++t) {
    const std::int32_t count = reading.state.tubeCount()[t];
    const std::int32_t reference = reading.state.referenceCount()[t];
    const std::int32_t countBefore = before ? before->state.tubeCount()[t] : count + 1;
    const std::int32_t referenceBefore = before ? before->state.referenceCount()[t] : 0;
    const TubeAlert alert{.time = TimeOf(reading), .tube = static_cast<int>(t) + 1, .count = count,
                          .reference = reference};
    // Only the crossing alerts: with reference 10, counts 12, 8, 5 alert once, at 8. Raising the
    // reference from 5 to 10 over a steady count of 8 alerts too.
    if (count < reference && countBefore >= referenceBefore) alerts.push_back(alert);
    // Tested apart from the low alert, so a tube going from 12 to 0 with reference 10 gives both.
    if (count == 0 && countBefore > 0 && reference > 0) {
      TubeAlert empty = alert;
      empty.kind = TubeAlertKind::Empty;
      alerts.push_back(empty);
    }
  }
}

[[nodiscard]] PeriodReport EmptyPeriod(const Period& period) {
  PeriodReport report;
  report.period = period;
  return report;
}

// Refunds are known for a period only when every step in it knows them.
void FoldRefunds(const SalesStep& step, bool firstStep, PeriodReport& period, bool& refundsKnown) {
  // The flag belongs to the caller and starts afresh with each period's first step. Once a step
  // lacks its refund, the period stays without one: 100, unknown, 50 gives no value, not 150.
  if (firstStep) refundsKnown = true;
  if (!step.refundYen) refundsKnown = false;
  if (!refundsKnown) {
    period.refundYen.reset();
    return;
  }
  period.refundYen = period.refundYen.value_or(0) + *step.refundYen;
}

}  // namespace

UnitReport BuildUnitReport(const std::string& unit, std::span<const Reading> readings,
                           std::span<const ledger::Event> events, PeriodLength length, const ReportRange& range,
                           const TimeZoneRule& zone) {
  UnitReport report;
  report.unit = unit;
  const auto byTime = [](const Reading& r, UtcMilliseconds t) { return r.time < t; };
  const auto firstIn = range.from ? std::lower_bound(readings.begin(), readings.end(), *range.from, byTime)
                                  : readings.begin();
  // The search starts at firstIn, so a `to` before `from` gives an empty range rather than a
  // reversed one. A reading exactly at `to` is left out.
  const auto endIn = range.to ? std::lower_bound(firstIn, readings.end(), *range.to, byTime) : readings.end();
  if (firstIn == endIn) return report;

  const auto firstIndex = static_cast<std::size_t>(firstIn - readings.begin());
  const auto endIndex = static_cast<std::size_t>(endIn - readings.begin());
  // Steps from the reading before the range on: step k ends at reading stepBase + k + 1.
  const std::size_t stepBase = firstIndex > 0 ? firstIndex - 1 : 0;
  // With firstIndex 5 and endIndex 8, stepBase is 4: readings 4 to 7 give three steps, and reading
  // 5 ends steps[0].
  const std::vector<SalesStep> steps = StepsOf(readings.subspan(stepBase, endIndex - stepBase), events);

  PeriodReport* current = nullptr;
  bool refundsKnown = false;
  bool periodHasStep = false;
  for (std::size_t i = firstIndex; i < endIndex; ++i) {
    const Reading& reading = readings[i];
    if (!current || reading.time >= current->period.end.utc) {
      const Period holding = PeriodHolding(reading.time, length, zone);
      // Fills the periods without readings, each starting where the last one ended. By day, from
      // Monday to a reading on Thursday, it adds Tuesday and Wednesday and stops, as Wednesday's
      // end is Thursday's start.
      while (current && current->period.end.utc < holding.start.utc) {
        report.periods.push_back(EmptyPeriod(PeriodHolding(current->period.end.utc, length, zone)));
        current = &report.periods.back();
      }
      report.periods.push_back(EmptyPeriod(holding));
      // Taken again after every push_back, since growing the vector may move its elements and
      // leave the old pointer dangling.
      current = &report.periods.back();
      periodHasStep = false;
    }
    ++current->readings;
    AddTubes(reading, *current);
    // This may be the reading before the range, so the first step in range keeps its sales.
    const Reading* before = i > 0 ? &readings[i - 1] : nullptr;
    AddTubeAlerts(before, reading, report.tubeAlerts);
    // The unit's very first reading has no step: it counts as a reading and gives tube figures,
    // but no sales.
    if (!before) continue;
    const SalesStep& step = steps[i - 1 - stepBase];
    AddStep(step, *current);
    FoldRefunds(step, !periodHasStep, *current, refundsKnown);
    periodHasStep = true;
    AddMarks(step, *before, reading, current->marks);
  }

  for (const PeriodReport& period : report.periods) {
    AddFigures(period.columns, report.columns);
    report.count += period.count;
    report.yen += period.yen;
  }
  // The standing comes from the last reading in range, not the last one of the unit.
  const Reading& last = readings[endIndex - 1];
  report.tubes.emplace();
  for (std::size_t t = 0; t < kTubeCount; ++t) {
    TubeStanding standing = TubeOf(static_cast<int>(t) + 1);
    standing.latest = last.state.tubeCount()[t];
    standing.reference = last.state.referenceCount()[t];
    (*report.tubes)[t] = standing;
  }
  return report;
}

Report AssembleReport(std::vector<UnitReport> units, PeriodLength length, bool fleetTotal) {
  Report report;
  report.length = length;
  report.units = std::move(units);
  if (!fleetTotal) return report;
  // The map is ordered by start moment, so the fleet's periods come out in time order however the
  // units overlap.
  std::map<UtcMilliseconds, FleetPeriod> byStart;
  for (const UnitReport& unit : report.units) {
    for (const PeriodReport& period : unit.periods) {
      FleetPeriod& fleet = byStart[period.period.start.utc];
      fleet.period = period.period;
      // Empty periods kept to fill a gap do not count the unit as present.
      if (period.readings > 0) ++fleet.units;
      AddFigures(period.columns, fleet.columns);
      fleet.count += period.count;
      fleet.yen += period.yen;
    }
  }
  report.fleet.emplace();
  for (auto& [start, period] : byStart) {
    AddFigures(period.columns, report.fleet->columns);
    report.fleet->count += period.count;
    report.fleet->yen += period.yen;
    report.fleet->periods.push_back(period);
  }
  return report;
}

}  // namespace rivo::report
