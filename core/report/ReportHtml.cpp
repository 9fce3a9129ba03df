/*
 * Builds the whole page as one string, with the style and the SVG charts embedded in it.
 * ReportHtml writes a section per unit and then, if there is one, the fleet's; a section puts its
 * tables together from shared helpers for heads, cells and period names. Tables are written cell
 * by cell, so the heads, the sales cells and the colspans must agree on the number of columns.
 * Marks are numbered while the rows are written, which ties the small ※ numbers in the cells to
 * the notes beneath.
 */
#include "core/report/ReportHtml.h"

#include <vector>

#include "core/report/Markup.h"
#include "core/report/ReportCharts.h"

namespace rivo::report {
namespace {

// Print on A4 in greys; on a screen the same page, no wider than the paper.
constexpr const char* kStyle = R"(
@page { size: A4; margin: 12mm; }
body { font-family: sans-serif; font-size: 10pt; color: #000; background: #fff; max-width: 186mm; margin: 0 auto; }
h1 { font-size: 16pt; } h2 { font-size: 13pt; border-bottom: 1px solid #000; } h3 { font-size: 11pt; }
section.unit + section { break-before: page; }
table { border-collapse: collapse; margin: 4pt 0; font-size: 8pt; }
th, td { border: 1px solid #666; padding: 1pt 2pt; }
th { background: #e6e6e6; font-weight: normal; }
tbody th { white-space: nowrap; text-align: left; }
td.n { text-align: right; }
tr { break-inside: avoid; }
tr.total td { font-weight: bold; }
tr.notes td { border-top: none; }
tr.notes ul { margin: 0; padding-left: 1.2em; list-style: none; }
sup.mark { font-size: 7pt; }
td.none { color: #444; text-align: center; }
svg { width: 100%; height: auto; display: block; margin: 4pt 0; }
div.tubes svg { width: 49%; display: inline-block; }
)";

constexpr std::array<const char*, 4> kCoins{"10円硬貨", "50円硬貨", "100円硬貨", "500円硬貨"};
constexpr int kCoinKinds = 4;

[[nodiscard]] std::string LengthWord(PeriodLength length) {
  switch (length) {
    case PeriodLength::Day: return "日ごと";
    case PeriodLength::Week: return "週ごと(月曜から)";
    case PeriodLength::Month: return "月ごと";
  }
  // Reached only by a value outside the enumeration; the page then reads as daily.
  return "日ごと";
}

// The window's names of the tubes: 自動補充チューブ10円硬貨 …
[[nodiscard]] std::string TubeWord(int tube) {
  // Tubes count from 1: 1 to 4 are the automatic ones and 5 to 8 the manual ones, with the coins
  // in the same order. Tube 6 gives (6 - 1) % 4 = 1, the manual 50円 tube.
  return std::string(tube <= kCoinKinds ? "自動補充チューブ" : "手動補充チューブ") +
         kCoins[static_cast<std::size_t>((tube - 1) % kCoinKinds)];
}

[[nodiscard]] std::string Yen(std::int64_t value) { return GroupedDigits(value) + "円"; }

[[nodiscard]] std::string PeriodWords(const Period& period, PeriodLength length) {
  const std::string start = DateText(period.start);
  if (length == PeriodLength::Day) return start;
  // The last day of the period is the day before its end.
  const std::string last = DateText({period.end.utc - 1, period.end.offsetSeconds});
  return start + "〜" + last;
}

[[nodiscard]] std::string Cell(const std::string& text, const std::string& refs = "") {
  return "<td class=\"n\">" + text + refs + "</td>";
}

// Several marks on one figure are set side by side, as in ※1※3.
[[nodiscard]] std::string Refs(const std::vector<int>& numbers) {
  std::string refs;
  for (int n : numbers) refs += "<sup class=\"mark\">※" + std::to_string(n) + "</sup>";
  return refs;
}

// The first two heads span both header rows, while the sales heads split into count and yen below.
// withUnitColumns adds refunds and change matchings, which the fleet's table does not have, so it
// must match the cells of the rows that follow.
[[nodiscard]] std::string SalesHead(const std::string& first, const std::string& second, bool withUnitColumns) {
  std::string head = "<thead><tr><th rowspan=\"2\">" + first + "</th><th rowspan=\"2\">" + second + "</th>";
  for (int c = 1; c <= kColumnCount; ++c) head += "<th colspan=\"2\">コラム" + std::to_string(c) + "</th>";
  head += "<th colspan=\"2\">合計</th>";
  if (withUnitColumns) head += "<th rowspan=\"2\">総返金(円)</th><th rowspan=\"2\">精算(つり銭合わせ)</th>";
  head += "</tr><tr>";
  // Runs once more than there are columns; the extra pair belongs to the total.
  for (int c = 0; c <= kColumnCount; ++c) head += "<th>販売数</th><th>金額(円)</th>";
  return head + "</tr></thead>";
}

// A count and a yen cell per column and for the total: 2 * 4 + 2 = 10. The colspans below are
// derived from it.
constexpr int kSalesCells = 2 * kColumnCount + 2;

// The reference lists default to empty, so total rows and the fleet's rows come out without mark
// numbers.
[[nodiscard]] std::string SalesCells(const std::array<ColumnFigures, kColumnCount>& columns, std::int64_t count,
                                     std::int64_t yen, const std::array<std::vector<int>, kColumnCount>& countRefs = {},
                                     const std::array<std::vector<int>, kColumnCount>& yenRefs = {},
                                     const std::vector<int>& totalRefs = {}) {
  std::string cells;
  for (std::size_t c = 0; c < kColumnCount; ++c) {
    cells += Cell(GroupedDigits(columns[c].count), Refs(countRefs[c]));
    cells += Cell(GroupedDigits(columns[c].yen), Refs(yenRefs[c]));
  }
  return cells + Cell(GroupedDigits(count)) + Cell(GroupedDigits(yen), Refs(totalRefs));
}

// One wide cell takes the place of span ordinary ones; span has to equal the number of cells left
// out or the row would not fill the table.
[[nodiscard]] std::string NoReadingsCells(int span) {
  return "<td class=\"none\" colspan=\"" + std::to_string(span) +
         "\">読み取りなし(この期間の販売は、次に読み取った期間に数えています)</td>";
}

// Writes the period's row and, if it has marks, a second row with their notes. nextMark is shared
// by the caller across the unit's periods, so a number is not used twice within the unit.
[[nodiscard]] std::string PeriodRow(const PeriodReport& period, PeriodLength length, int& nextMark) {
  std::array<std::vector<int>, kColumnCount> countRefs;
  std::array<std::vector<int>, kColumnCount> yenRefs;
  std::vector<int> totalRefs;
  std::vector<int> periodRefs;
  std::string notes;
  for (const Mark& mark : period.marks) {
    const int n = nextMark++;
    // mark.column counts from 1 and is 0 where a mark has no column. The 0 is kept from wrapping
    // round to a huge unsigned index.
    const auto column = static_cast<std::size_t>(mark.column > 0 ? mark.column - 1 : 0);
    // Chooses the figure that carries the number: counter marks go to the column's count, price
    // changes to its yen, a mismatch to the total yen and a gap to the period's name.
    switch (mark.kind) {
      case MarkKind::Wrap:
      case MarkKind::Unexplained:
      case MarkKind::Declared: countRefs[column].push_back(n); break;
      case MarkKind::PriceChanged: yenRefs[column].push_back(n); break;
      case MarkKind::TotalMismatch: totalRefs.push_back(n); break;
      case MarkKind::Gap: periodRefs.push_back(n); break;
    }
    notes += "<li>※" + std::to_string(n) + " " + DateMinuteText(mark.time) + " " + MarkExplanation(mark) + "</li>";
  }
  std::string row = "<tr><th>" + PeriodWords(period.period, length) + Refs(periodRefs) + "</th>" +
                    Cell(GroupedDigits(period.readings));
  if (period.readings == 0) {
    // Covers the ten sales cells plus refunds and change matchings, 12 in all.
    row += NoReadingsCells(kSalesCells + 2);
  } else {
    row += SalesCells(period.columns, period.count, period.yen, countRefs, yenRefs, totalRefs);
    // Refunds can be missing although the period was read; the cell then says that the board does
    // not count them, rather than showing 0.
    row += period.refundYen ? Cell(GroupedDigits(*period.refundYen))
                            : std::string("<td class=\"none\">基板が総返金を数えない</td>");
    row += Cell(GroupedDigits(period.changeMatchings) + "回");
  }
  row += "</tr>";
  if (!notes.empty()) {
    // Spans the full unit table: period, readings, ten sales cells, refunds and change matchings
    // make 14.
    row += "<tr class=\"notes\"><td colspan=\"" + std::to_string(kSalesCells + 4) + "\"><ul>" + notes +
           "</ul></td></tr>";
  }
  return row;
}

// Lists the alerts of one tube and one kind in the order the unit holds them. Times below the
// reference also show the count; for an empty tube it would add nothing.
[[nodiscard]] std::string TubeTimes(const UnitReport& unit, int tube, TubeAlertKind kind) {
  std::string times;
  for (const TubeAlert& alert : unit.tubeAlerts) {
    if (alert.tube != tube || alert.kind != kind) continue;
    if (!times.empty()) times += "<br>";
    times += DateMinuteText(alert.time);
    if (kind == TubeAlertKind::BelowReference) times += "(" + GroupedDigits(alert.count) + "枚)";
  }
  return times.empty() ? "なし" : times;
}

[[nodiscard]] std::string TubeSection(const UnitReport& unit, PeriodLength length) {
  std::string html = "<h3>硬貨(チューブ)</h3>";
  // Without standings this table is left out, but the table of lowest counts and the charts below
  // still follow.
  if (unit.tubes) {
    html += "<table><thead><tr><th>チューブ</th><th>現在枚数</th><th>基準枚数</th>"
            "<th>基準枚数を下回った時刻</th><th>空になった時刻</th></tr></thead><tbody>";
    for (const TubeStanding& tube : *unit.tubes) {
      html += "<tr><th>" + TubeWord(tube.tube) + "</th>" + Cell(GroupedDigits(tube.latest)) +
              Cell(GroupedDigits(tube.reference)) + "<td>" + TubeTimes(unit, tube.tube, TubeAlertKind::BelowReference) +
              "</td><td>" + TubeTimes(unit, tube.tube, TubeAlertKind::Empty) + "</td></tr>";
    }
    html += "</tbody></table><p>現在枚数は最後の読み取りのときの枚数です。</p>";
  }

  html += "<table><thead><tr><th rowspan=\"2\">期間</th><th colspan=\"4\">自動補充チューブ 最少枚数</th>"
          "<th colspan=\"4\">手動補充チューブ 最少枚数</th></tr><tr>";
  // The coin names repeat after four, once under the automatic and once under the manual heading.
  for (int t = 0; t < kTubeCount; ++t) html += "<th>" + std::string(kCoins[static_cast<std::size_t>(t % kCoinKinds)]) + "</th>";
  html += "</tr></thead><tbody>";
  for (const PeriodReport& period : unit.periods) {
    html += "<tr><th>" + PeriodWords(period.period, length) + "</th>";
    if (!period.tubes) {
      html += NoReadingsCells(kTubeCount) + "</tr>";
      continue;
    }
    for (const TubeFigures& tube : *period.tubes) html += Cell(GroupedDigits(tube.lowest));
    html += "</tr>";
  }
  html += "</tbody></table>";

  std::vector<std::string> labels;
  // Labels and coin points both come from unit.periods in the same order, which CoinChartSvg needs
  // to set them above each other.
  for (const PeriodReport& period : unit.periods) labels.push_back(ShortPeriodLabel(period.period, length));
  html += "<div class=\"tubes\">";
  for (int tube = 1; tube <= kTubeCount; ++tube) {
    html += CoinChartSvg(labels, CoinPointsOf(unit, tube), TubeWord(tube));
  }
  return html + "</div>";
}

[[nodiscard]] std::string UnitSection(const UnitReport& unit, PeriodLength length) {
  std::string html = "<section class=\"unit\"><h2>ユニット " + EscapeMarkup(unit.unit) + "</h2>";
  // A unit without periods ends here, so the section must be closed in this return as well.
  if (unit.periods.empty()) return html + "<p>この範囲の読み取りがありません。</p></section>";
  html += "<h3>売上</h3><table>" + SalesHead("期間", "読み取り回数", true) + "<tbody>";
  // Numbering starts again at 1 for each unit, so a note is looked up within its own section.
  int nextMark = 1;
  for (const PeriodReport& period : unit.periods) html += PeriodRow(period, length, nextMark);
  // The empty cells stand under readings, refunds and change matchings, which have no total here.
  html += "<tr class=\"total\"><th>合計</th><td></td>" + SalesCells(unit.columns, unit.count, unit.yen) +
          "<td></td><td></td></tr></tbody></table>";
  html += "<p>金額は、前の読み取りのときの設定価格 × 販売数です。販売は、その販売のあとの読み取りの期間に数えています。</p>";
  // The unit's name goes in unescaped because the chart escapes its title; doing it here too would
  // show the entities as text.
  html += SalesChartSvg(SalesBarsOf(unit, length), unit.unit + " の売上(" + LengthWord(length) + ")");
  return html + TubeSection(unit, length) + "</section>";
}

// Dereferences report.fleet without a check, so the caller must have made sure that it is set.
[[nodiscard]] std::string FleetSection(const Report& report) {
  const FleetReport& fleet = *report.fleet;
  std::string html = "<section class=\"fleet\"><h2>全ユニット</h2><table>" +
                     SalesHead("期間", "ユニット", false) + "<tbody>";
  for (const FleetPeriod& period : fleet.periods) {
    const std::string words = PeriodWords(period.period, report.length);
    for (const UnitReport& unit : report.units) {
      for (const PeriodReport& own : unit.periods) {
        // Units are matched to the fleet's period by start time, not by position, so a unit that
        // lacks the period simply gets no row.
        if (own.period.start.utc != period.period.start.utc) continue;
        html += "<tr><th>" + words + "</th><td>" + EscapeMarkup(unit.unit) + "</td>";
        html += own.readings == 0 ? NoReadingsCells(kSalesCells) : SalesCells(own.columns, own.count, own.yen);
        html += "</tr>";
      }
    }
    html += "<tr class=\"total\"><th>" + words + "</th><td>全ユニット合計(" + GroupedDigits(period.units) + "台)</td>";
    // This table has no unit columns, so the wide cell spans just the ten sales cells.
    html += period.units == 0 ? NoReadingsCells(kSalesCells) : SalesCells(period.columns, period.count, period.yen);
    html += "</tr>";
  }
  html += "<tr class=\"total\"><th>合計</th><td>全ユニット</td>" + SalesCells(fleet.columns, fleet.count, fleet.yen) +
          "</tr></tbody></table>";
  html += SalesChartSvg(SalesBarsOf(fleet, report.length), "全ユニットの売上(" + LengthWord(report.length) + ")");
  return html + "</section>";
}

}  // namespace

// Puts the mark's stored figures into words; nothing is calculated here, so the text agrees with
// the figures in the JSON.
std::string MarkExplanation(const Mark& mark) {
  const std::string column = "コラム" + std::to_string(mark.column);
  const std::string counters = "(" + GroupedDigits(mark.counterBefore) + " → " + GroupedDigits(mark.counterAfter) + ")";
  switch (mark.kind) {
    case MarkKind::Wrap:
      return column + "の販売カウンタ値が 65,535 を超えて 0 から数え直しました" + counters + "。" +
             GroupedDigits(mark.count) + "個の販売として数えています。";
    case MarkKind::Unexplained:
      return column + "の販売カウンタ値が、このプログラムのカウンタクリアなしに戻りました" + counters +
             "。戻ったあとの" + GroupedDigits(mark.count) +
             "個だけを数えています。実際の販売はもっと多いかもしれません(ウィンドウや本体でカウンタをクリアしたときに起こります)。";
    case MarkKind::Declared:
      return "カウンタクリアを行いました(" + column + ": " + GroupedDigits(mark.counterBefore) + " → " +
             GroupedDigits(mark.counterAfter) + ")。クリアのあとの" +
             GroupedDigits(mark.count) + "個を数えています。";
    case MarkKind::PriceChanged:
      return column + "の設定価格が " + Yen(mark.priceBefore) + " から " + Yen(mark.priceAfter) +
             " に変わりました。この間の販売は " + Yen(mark.priceBefore) + " で計算しています。";
    case MarkKind::TotalMismatch:
      return "コラムの金額の合計 " + Yen(mark.columnsYen) + " が、RIVO の総売上" +
             (mark.totalRestarted ? "(精算(つり銭合わせ)かクリアで 0 から数え直したあとの分)" : "の増えた分") + " " +
             Yen(mark.unitYen) + " と合いません。数字は直さずにそのまま示しています。";
    case MarkKind::Gap:
      return DateMinuteText(mark.since) + " から読み取りがありませんでした。この間の販売はすべてこの期間に数えています。";
  }
  return "";
}

std::string ReportHtml(const Report& report) {
  std::string html = "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\">"
                     "<meta name=\"viewport\" content=\"width=device-width\">"
                     "<title>RIVO 売上レポート</title><style>";
  html += kStyle;
  html += "</style></head><body><h1>RIVO 売上レポート(" + LengthWord(report.length) + ")</h1>";
  if (report.units.empty()) html += "<p>ユニットの読み取りがありません。</p>";
  // The style starts a new printed page at a section that follows a unit's, so a page break falls
  // between units and before the fleet.
  for (const UnitReport& unit : report.units) html += UnitSection(unit, report.length);
  if (report.fleet) html += FleetSection(report);
  return html + "</body></html>\n";
}

}  // namespace rivo::report
