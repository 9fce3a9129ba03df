/*
 * Converts the report to a JSON text, from the marks and tubes up through periods and units to the
 * root. ordered_json keeps keys in the order they are inserted, so the order of the statements
 * here is the order in the output. Figures that are not known are written as null under their
 * usual key, so a reader need not tell a missing key from an unknown value.
 */
#include "core/report/ReportJson.h"

#include <nlohmann/json.hpp>

namespace rivo::report {
namespace {

using nlohmann::ordered_json;

// A period without readings has no sales of its own that anyone knows:
// null, not 0 (they count in the next period read).
[[nodiscard]] ordered_json Known(std::int64_t value, bool known) { return known ? ordered_json(value) : nullptr; }

// Columns are numbered from 1 in the output. known keeps its default for the totals of a unit or
// the fleet, which are written as numbers even if no period was read.
[[nodiscard]] ordered_json ColumnsJson(const std::array<ColumnFigures, kColumnCount>& columns, bool known = true) {
  ordered_json list = ordered_json::array();
  for (std::size_t c = 0; c < kColumnCount; ++c) {
    list.push_back(
        {{"column", c + 1}, {"count", Known(columns[c].count, known)}, {"yen", Known(columns[c].yen, known)}});
  }
  return list;
}

// Time, kind and since are common to the marks; the remaining keys depend on the kind, so a reader
// should look at kind first. A gap has just the common three.
[[nodiscard]] ordered_json MarkJson(const Mark& mark) {
  ordered_json json{{"time", IsoText(mark.time)}, {"kind", MarkKindName(mark.kind)}, {"since", IsoText(mark.since)}};
  switch (mark.kind) {
    case MarkKind::Wrap:
    case MarkKind::Unexplained:
    case MarkKind::Declared:
      json["column"] = mark.column;
      json["before"] = mark.counterBefore;
      json["after"] = mark.counterAfter;
      json["count"] = mark.count;
      break;
    case MarkKind::PriceChanged:
      json["column"] = mark.column;
      json["priceBefore"] = mark.priceBefore;
      json["priceAfter"] = mark.priceAfter;
      break;
    case MarkKind::TotalMismatch:
      // Here yen is the sum over the columns and unitYen the unit's own figure that it was
      // compared with.
      json["yen"] = mark.columnsYen;
      json["unitYen"] = mark.unitYen;
      json["totalRestarted"] = mark.totalRestarted;
      break;
    case MarkKind::Gap: break;
  }
  return json;
}

[[nodiscard]] ordered_json PeriodTubesJson(const PeriodReport& period) {
  // Null says that the period has no tube figures; TubesJson instead gives an empty list when the
  // unit has no standings.
  if (!period.tubes) return nullptr;
  ordered_json list = ordered_json::array();
  for (std::size_t t = 0; t < kTubeCount; ++t) {
    const TubeFigures& tube = (*period.tubes)[t];
    list.push_back(
        {{"tube", t + 1}, {"lowest", tube.lowest}, {"latest", tube.latest}, {"reference", tube.reference}});
  }
  return list;
}

[[nodiscard]] ordered_json PeriodJson(const PeriodReport& period) {
  ordered_json marks = ordered_json::array();
  for (const Mark& mark : period.marks) marks.push_back(MarkJson(mark));
  ordered_json json{{"start", IsoText(period.period.start)},
                    {"end", IsoText(period.period.end)},
                    {"readings", period.readings},
                    {"columns", ColumnsJson(period.columns, period.readings > 0)},
                    {"count", Known(period.count, period.readings > 0)},
                    {"yen", Known(period.yen, period.readings > 0)}};
  // Refunds follow their own optional, so they can be null in a period whose sales are known.
  json["refunds"] = period.refundYen ? ordered_json(*period.refundYen) : ordered_json(nullptr);
  json["changeMatchings"] = Known(period.changeMatchings, period.readings > 0);
  json["marks"] = std::move(marks);
  json["tubes"] = PeriodTubesJson(period);
  return json;
}

[[nodiscard]] ordered_json TubesJson(const UnitReport& unit) {
  ordered_json list = ordered_json::array();
  if (!unit.tubes) return list;
  for (const TubeStanding& tube : *unit.tubes) {
    // Both lists are written even when they stay empty, so a tube without alerts shows [] rather
    // than a missing key.
    ordered_json below = ordered_json::array();
    ordered_json empty = ordered_json::array();
    for (const TubeAlert& alert : unit.tubeAlerts) {
      if (alert.tube != tube.tube) continue;
      // Alerts of the Empty kind go to the empty list, the others to belowReference.
      ordered_json entry{{"time", IsoText(alert.time)}, {"count", alert.count}, {"reference", alert.reference}};
      (alert.kind == TubeAlertKind::Empty ? empty : below).push_back(std::move(entry));
    }
    list.push_back({{"tube", tube.tube},
                    {"coin", tube.coin},
                    {"refill", tube.automatic ? "automatic" : "manual"},
                    {"latest", tube.latest},
                    {"reference", tube.reference},
                    {"belowReference", std::move(below)},
                    {"empty", std::move(empty)}});
  }
  return list;
}

[[nodiscard]] ordered_json UnitJson(const UnitReport& unit) {
  ordered_json periods = ordered_json::array();
  for (const PeriodReport& period : unit.periods) periods.push_back(PeriodJson(period));
  return {{"unit", unit.unit},         {"periods", std::move(periods)}, {"columns", ColumnsJson(unit.columns)},
          {"count", unit.count},       {"yen", unit.yen},               {"tubes", TubesJson(unit)}};
}

[[nodiscard]] ordered_json FleetJson(const FleetReport& fleet) {
  ordered_json periods = ordered_json::array();
  for (const FleetPeriod& period : fleet.periods) {
    periods.push_back({{"start", IsoText(period.period.start)},
                       {"end", IsoText(period.period.end)},
                       {"units", period.units},
                       {"columns", ColumnsJson(period.columns, period.units > 0)},
                       {"count", Known(period.count, period.units > 0)},
                       {"yen", Known(period.yen, period.units > 0)}});
  }
  return {{"periods", std::move(periods)},
          {"columns", ColumnsJson(fleet.columns)},
          {"count", fleet.count},
          {"yen", fleet.yen}};
}

}  // namespace

std::string ReportJson(const Report& report) {
  ordered_json units = ordered_json::array();
  for (const UnitReport& unit : report.units) units.push_back(UnitJson(unit));
  ordered_json json{{"by", PeriodLengthName(report.length)}, {"units", std::move(units)}};
  // Without a fleet the key is left out altogether, unlike the null used for unknown figures.
  if (report.fleet) json["fleet"] = FleetJson(*report.fleet);
  return json.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace rivo::report
