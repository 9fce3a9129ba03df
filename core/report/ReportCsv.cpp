/*
 * Flattens the report into one CSV string. Rows are built as lists of text fields and joined by
 * Line, which also does the quoting, so callers add raw text. Fields carry no names, so their
 * order in Header, AddSales and the two row loops must stay the same; a new field has to be added
 * in step everywhere.
 */
#include "core/report/ReportCsv.h"

#include <vector>

namespace rivo::report {
namespace {

[[nodiscard]] std::string CsvField(const std::string& text) {
  // Quotes a field that holds a comma, a quote or a line break, and doubles quotes inside it: a"b
  // becomes "a""b". Other text passes unchanged.
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

[[nodiscard]] std::string Line(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(fields[i]);
  }
  return line + "\n";
}

// With four columns and eight tubes this makes 5 + 8 + 5 + 8 = 26 fields.
[[nodiscard]] std::vector<std::string> Header() {
  std::vector<std::string> fields{"row", "unit", "start", "end", "readings"};
  for (int c = 1; c <= kColumnCount; ++c) {
    fields.push_back("count_" + std::to_string(c));
    fields.push_back("yen_" + std::to_string(c));
  }
  for (const char* name : {"count", "yen", "refunds", "change_matchings", "marks"}) fields.emplace_back(name);
  for (int t = 1; t <= kTubeCount; ++t) fields.push_back("lowest_" + std::to_string(t));
  return fields;
}

// A period without readings leaves its sales empty: not 0, not known (they
// count in the next period read).
void AddSales(std::vector<std::string>& fields, const std::array<ColumnFigures, kColumnCount>& columns,
              std::int64_t count, std::int64_t yen, bool known) {
  if (!known) {
    // Adds as many empty fields as the known case fills, 2 * 4 + 2 = 10, so the fields after them
    // stay under their headings.
    fields.resize(fields.size() + 2 * kColumnCount + 2);
    return;
  }
  for (const ColumnFigures& column : columns) {
    fields.push_back(std::to_string(column.count));
    fields.push_back(std::to_string(column.yen));
  }
  fields.push_back(std::to_string(count));
  fields.push_back(std::to_string(yen));
}

// "wrap:2;gap": the kind, and the column where the mark has one.
[[nodiscard]] std::string MarksField(const std::vector<Mark>& marks) {
  std::string field;
  for (const Mark& mark : marks) {
    if (!field.empty()) field += ';';
    field += MarkKindName(mark.kind);
    if (mark.column > 0) field += ":" + std::to_string(mark.column);
  }
  return field;
}

}  // namespace

std::string ReportCsv(const Report& report) {
  std::string csv = Line(Header());
  for (const UnitReport& unit : report.units) {
    for (const PeriodReport& period : unit.periods) {
      std::vector<std::string> fields{"unit", unit.unit, IsoText(period.period.start), IsoText(period.period.end),
                                      std::to_string(period.readings)};
      AddSales(fields, period.columns, period.count, period.yen, period.readings > 0);
      // Refunds depend on their own optional, not on the readings: a period that was read can
      // still have this field empty.
      fields.push_back(period.refundYen ? std::to_string(*period.refundYen) : std::string());
      fields.push_back(period.readings > 0 ? std::to_string(period.changeMatchings) : std::string());
      fields.push_back(MarksField(period.marks));
      for (std::size_t t = 0; t < kTubeCount; ++t) {
        fields.push_back(period.tubes ? std::to_string((*period.tubes)[t].lowest) : std::string());
      }
      csv += Line(fields);
    }
  }
  if (report.fleet) {
    for (const FleetPeriod& period : report.fleet->periods) {
      // The fleet's rows leave the unit, refunds, marks and tubes empty and
      // count the units with readings in the readings field's place.
      std::vector<std::string> fields{"fleet", "", IsoText(period.period.start), IsoText(period.period.end),
                                      std::to_string(period.units)};
      AddSales(fields, period.columns, period.count, period.yen, period.units > 0);
      // Pads the fleet row from 15 fields to the header's 26 with empty ones. Sizing by Header()
      // keeps this right when fields are added at the end.
      fields.resize(Header().size());
      csv += Line(fields);
    }
  }
  return csv;
}

}  // namespace rivo::report
