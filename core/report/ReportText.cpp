/*
 * Lays a finished report out as plain text for a terminal. Figures become rows of string cells,
 * one helper pads the rows into a table, and the unit and fleet sections are joined with a blank
 * line between them. The sales header and the sales cells are built by separate functions, so the
 * two must keep the same column order. No sales are worked out here: counts, yen and marks are
 * printed as the report holds them.
 */
#include "core/report/ReportText.h"

#include <algorithm>
#include <vector>

namespace rivo::report {
namespace {

using Row = std::vector<std::string>;

// Columns as wide as their widest cell; the first left-aligned, the rest
// right-aligned, two blanks between.
[[nodiscard]] std::string Aligned(const std::vector<Row>& rows) {
  std::vector<std::size_t> widths;
  for (const Row& row : rows) {
    // Rows may differ in length: the total row stops before refunds and matchings. The widths only
    // ever grow, and a new one starts at 0.
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
  }
  std::string text;
  for (const Row& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      // Cannot go below zero, since the first pass made each width at least as large as every cell
      // in its column. Sizes are in bytes, so a cell with multi-byte characters would be padded
      // too little.
      const std::string padding(widths[i] - row[i].size(), ' ');
      if (i > 0) line += "  ";
      line += i == 0 ? row[i] + padding : padding + row[i];
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // Each row becomes exactly one line ended by a line feed; UnitText relies on this to find a
    // period's line by its index.
    text += line + "\n";
  }
  return text;
}

[[nodiscard]] std::string Number(std::int64_t value) { return std::to_string(value); }

// The cell order here must match AddSales: two leading cells, a count and yen pair per column,
// then the overall count and yen. FleetText also takes the length of a "-" row from this header.
[[nodiscard]] Row SalesHeader(const std::string& first, const std::string& second) {
  Row row{first, second};
  for (int c = 1; c <= kColumnCount; ++c) {
    row.push_back("col " + std::to_string(c));
    row.push_back("yen");
  }
  for (const char* name : {"count", "yen"}) row.emplace_back(name);
  return row;
}

void AddSales(Row& row, const std::array<ColumnFigures, kColumnCount>& columns, std::int64_t count,
              std::int64_t yen) {
  for (const ColumnFigures& column : columns) {
    row.push_back(Number(column.count));
    row.push_back(Number(column.yen));
  }
  row.push_back(Number(count));
  row.push_back(Number(yen));
}

[[nodiscard]] std::string TubeName(const TubeStanding& tube) {
  return "tube " + std::to_string(tube.tube) + " (" + std::to_string(tube.coin) + " yen, " +
         (tube.automatic ? "automatic" : "manual") + ")";
}

// Builds one unit's section: sales table with marks, fewest coins per period, tubes at the last
// reading, then the tube alerts. A unit without periods ends after "No readings.", with no tables
// or alerts.
[[nodiscard]] std::string UnitText(const UnitReport& unit, PeriodLength length) {
  std::string text = "Unit " + unit.unit + ", sales by " + std::string(PeriodLengthName(length)) + "\n";
  if (unit.periods.empty()) return text + "No readings.\n";

  // The sales table, each period's marks on lines of their own beneath it.
  Row header = SalesHeader("period", "readings");
  header.emplace_back("refunds");
  header.emplace_back("matchings");
  std::vector<Row> block{header};
  std::string sales;
  for (const PeriodReport& period : unit.periods) {
    Row row{PeriodLabel(period.period, length), Number(period.readings)};
    if (period.readings == 0) {
      // Not zero sales: not known, they count in the next period read.
      row.resize(header.size(), "-");
    } else {
      AddSales(row, period.columns, period.count, period.yen);
      // A missing refund total shows as "-", so that it is not mistaken for refunds of 0 yen.
      row.push_back(period.refundYen ? Number(*period.refundYen) : std::string("-"));
      row.push_back(Number(period.changeMatchings));
    }
    block.push_back(std::move(row));
  }
  // The second cell stays blank to keep the sales figures under their headings; the row ends at
  // yen, as no refunds or matchings are summed for the unit.
  Row total{"total", ""};
  AddSales(total, unit.columns, unit.count, unit.yen);
  block.push_back(std::move(total));
  // Align the table as a whole, then put the marks under their period's line.
  const std::string table = Aligned(block);
  std::size_t lineStart = 0;
  std::size_t lineIndex = 0;
  while (lineStart < table.size()) {
    // The search always finds a line feed because Aligned ends every row with one. Without it,
    // npos + 1 would wrap to 0 and the loop would start over for good.
    const std::size_t lineEnd = table.find('\n', lineStart) + 1;
    text += table.substr(lineStart, lineEnd - lineStart);
    if (lineIndex >= 1 && lineIndex <= unit.periods.size()) {
      for (const Mark& mark : unit.periods[lineIndex - 1].marks) {
        text += "  ! " + DateMinuteText(mark.time) + " " + MarkSentence(mark) + "\n";
      }
    }
    lineStart = lineEnd;
    ++lineIndex;
  }

  text += "\nFewest coins per period (tubes 1-4 automatic, 5-8 manual; 10, 50, 100, 500 yen)\n";
  Row tubeHeader{"period"};
  for (int t = 1; t <= kTubeCount; ++t) tubeHeader.push_back("tube " + std::to_string(t));
  std::vector<Row> lowest{tubeHeader};
  for (const PeriodReport& period : unit.periods) {
    Row row{PeriodLabel(period.period, length)};
    for (std::size_t t = 0; t < kTubeCount; ++t) {
      // Without readings there is no lowest count; "-" keeps that apart from a tube that ran down
      // to 0.
      row.push_back(period.tubes ? Number((*period.tubes)[t].lowest) : std::string("-"));
    }
    lowest.push_back(std::move(row));
  }
  text += Aligned(lowest);

  if (unit.tubes) {
    text += "\nCoins at the last reading\n";
    std::vector<Row> standing{{"tube", "coin", "refill", "coins", "reference"}};
    for (const TubeStanding& tube : *unit.tubes) {
      standing.push_back({std::to_string(tube.tube), Number(tube.coin), tube.automatic ? "automatic" : "manual",
                          Number(tube.latest), Number(tube.reference)});
    }
    text += Aligned(standing);
  }
  for (const TubeAlert& alert : unit.tubeAlerts) {
    // TubeOf supplies only the coin and refill for the name; the counts printed come from the
    // alert itself.
    const std::string name = TubeName(TubeOf(alert.tube));
    text += DateMinuteText(alert.time) + " " + name +
            (alert.kind == TubeAlertKind::Empty
                 ? std::string(" empty")
                 : " below its reference count: " + Number(alert.count) + " of " + Number(alert.reference)) +
            "\n";
  }
  return text;
}

[[nodiscard]] std::string FleetText(const FleetReport& fleet, PeriodLength length) {
  std::string text = "Fleet, sales by " + std::string(PeriodLengthName(length)) + "\n";
  std::vector<Row> rows{SalesHeader("period", "units")};
  for (const FleetPeriod& period : fleet.periods) {
    Row row{PeriodLabel(period.period, length), Number(period.units)};
    if (period.units == 0) {
      // Fills the row to the header's length with "-", since no unit was read in this period and
      // its sales are not known to be zero.
      row.resize(rows.front().size(), "-");
    } else {
      AddSales(row, period.columns, period.count, period.yen);
    }
    rows.push_back(std::move(row));
  }
  Row total{"total", ""};
  AddSales(total, fleet.columns, fleet.count, fleet.yen);
  rows.push_back(std::move(total));
  return text + Aligned(rows);
}

}  // namespace

std::string PeriodLabel(const Period& period, PeriodLength length) {
  const std::string date = DateText(period.start);
  // Keeps the year and month of an ISO date: "2026-12-17" becomes "2026-12".
  return length == PeriodLength::Month ? date.substr(0, 7) : date;
}

std::string MarkSentence(const Mark& mark) {
  const std::string column = "column " + std::to_string(mark.column);
  const std::string counter = std::to_string(mark.counterBefore) + " -> " + std::to_string(mark.counterAfter);
  switch (mark.kind) {
    // For example, 65530 -> 4 stands for 65536 - 65530 + 4 = 10 sales.
    case MarkKind::Wrap:
      return column + " counter passed 65535 (" + counter + "): " + std::to_string(mark.count) + " sales counted";
    // For example, 500 -> 20 counts 20 sales: whatever was sold between the reading of 500 and the
    // reset is not in the figure.
    case MarkKind::Unexplained:
      return column + " counter reset without a clear of ours (" + counter + "): only the " +
             std::to_string(mark.count) + " sales since are counted, there may have been more";
    case MarkKind::Declared:
      return column + " counters cleared (" + counter + "): " + std::to_string(mark.count) + " sales since counted";
    case MarkKind::PriceChanged:
      return column + " price changed from " + std::to_string(mark.priceBefore) + " to " +
             std::to_string(mark.priceAfter) + " yen: the sales in between are counted at " +
             std::to_string(mark.priceBefore) + " yen";
    // After a restart unitYen is the unit's total since then, otherwise its rise between the
    // readings; the added words tell the reader which.
    case MarkKind::TotalMismatch:
      return "the columns' " + std::to_string(mark.columnsYen) + " yen disagree with the unit's sales total (" +
             std::to_string(mark.unitYen) + " yen" + (mark.totalRestarted ? " since it started afresh" : "") + ")";
    case MarkKind::Gap:
      return "no reading since " + DateMinuteText(mark.since) + ": the sales in between count here";
  }
  // Reached only by a value outside the enumerators. Having no default case lets a compiler warn
  // when a new kind has no sentence.
  return "";
}

// Blank lines go between sections only, so the text never starts with one; a report with no units
// and no fleet gives an empty string.
std::string ReportText(const Report& report) {
  std::string text;
  for (const UnitReport& unit : report.units) {
    if (!text.empty()) text += "\n";
    text += UnitText(unit, report.length);
  }
  if (report.fleet) {
    if (!text.empty()) text += "\n";
    text += FleetText(*report.fleet, report.length);
  }
  return text;
}

}  // namespace rivo::report
