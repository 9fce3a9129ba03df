/*
 * Compares the report's HTML page, its SVG charts and the helpers behind them with exact fragments
 * of output. Reports are put together by hand through AssembleReport or come from
 * test::SampleReport, then go to ReportHtml, and the page tests search its result for what must
 * and must not appear. The chart tests need no report: they pass plain values to SalesChartSvg and
 * CoinChartSvg and count SVG elements. As fragments are matched to the character, a change of
 * attribute order or wording in the output breaks these tests.
 */
#include "core/report/Markup.h"
#include "core/report/ReportCharts.h"
#include "core/report/ReportHtml.h"
#include "tests/core/report/Occurrences.h"
#include "tests/core/report/SampleReport.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace rivo::report {
namespace {

[[nodiscard]] Period Day(int day) {
  const FixedOffsetZone tokyo{test::kTokyo};
  return PeriodHolding(test::TokyoTime(2026, 12, day, 12), PeriodLength::Day, tokyo);
}

[[nodiscard]] LocalTime Tokyo(int day, int hour, int minute) {
  return {test::TokyoTime(2026, 12, day, hour, minute), test::kTokyo};
}

// A day on which every kind of mark fell.
[[nodiscard]] Report EveryMark() {
  // The columns add up to the period's figures: 4 + 3 + 2 + 1 = 10 sales and 400 + 360 + 300 + 200
  // = 1260 yen. Each column has a different count, so the page case can tell from the figure which
  // column a mark was put beside.
  PeriodReport period{.period = Day(17), .readings = 5, .columns = {{{4, 400}, {3, 360}, {2, 300}, {1, 200}}},
                      .count = 10, .yen = 1260, .refundYen = 50, .changeMatchings = 1};
  const LocalTime since = Tokyo(17, 9, 0);
  // The order here gives the page its numbers ※1 to ※6. The wrap's count includes the step from
  // 65535 to 0: 1 + 3 = 4. After an unexplained or declared return only the counter's new value
  // counts, hence 3 and 2.
  period.marks = {
      Mark{.kind = MarkKind::Wrap, .time = Tokyo(17, 9, 5), .since = since, .column = 1, .counterBefore = 65535,
           .counterAfter = 3, .count = 4},
      Mark{.kind = MarkKind::Unexplained, .time = Tokyo(17, 9, 10), .since = since, .column = 2,
           .counterBefore = 500, .counterAfter = 3, .count = 3},
      Mark{.kind = MarkKind::Declared, .time = Tokyo(17, 9, 15), .since = since, .column = 3, .counterBefore = 77,
           .counterAfter = 2, .count = 2},
      Mark{.kind = MarkKind::PriceChanged, .time = Tokyo(17, 9, 20), .since = since, .column = 4, .priceBefore = 200,
           .priceAfter = 250},
      Mark{.kind = MarkKind::TotalMismatch, .time = Tokyo(17, 9, 25), .since = since, .columnsYen = 1260,
           .unitYen = 1310},
      Mark{.kind = MarkKind::Gap, .time = Tokyo(17, 23, 0), .since = Tokyo(17, 9, 25)}};
  UnitReport unit{.unit = "shop-pc/COM3", .periods = {period}, .columns = period.columns, .count = 10, .yen = 1260};
  return AssembleReport({unit}, PeriodLength::Day, false);
}

// 65,535 sales at the highest price, 6,990 yen, in each column, every day of a month.
[[nodiscard]] Report LargestFigures() {
  UnitReport unit{.unit = "busy"};
  for (int day = 1; day <= 31; ++day) {
    // The readings must not be 0, or the page would print its no-readings text in place of the
    // figures.
    PeriodReport period{.period = Day(day), .readings = 288};
    for (ColumnFigures& column : period.columns) column = {65535, 65535LL * 6990};
    period.count = 4 * 65535LL;
    period.yen = 4 * 65535LL * 6990;
    unit.periods.push_back(period);
  }
  unit.count = 31 * 4 * 65535LL;
  // The LL factor comes in before the product outgrows 32 bits: 31 * 4 * 65535 * 6990 is
  // 56,803,116,600.
  unit.yen = 31 * 4 * 65535LL * 6990;
  return AssembleReport({unit}, PeriodLength::Day, false);
}

struct PageCase {
  std::string name;
  // A function, so that the report is built when its test runs, not while the cases are being
  // registered.
  std::function<Report()> report;
  std::vector<std::string> shown;
  std::vector<std::string> notShown;

  // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
  // raw bytes.
  friend void PrintTo(const PageCase& row, std::ostream* out) { *out << row.name; }
};

class ReportHtmlTest : public testing::TestWithParam<PageCase> {};

TEST_P(ReportHtmlTest, ShowsWhatTheReportSays) {
  const std::string html = ReportHtml(GetParam().report());
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"ja\">", 0), 0u);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  // Self-contained: no script, nothing fetched.
  for (const char* outside : {"<script", "src=", "href=", "http:", "https:", "url(", "@import"}) {
    // The ban on http: also covers an xmlns attribute on the charts; SVG inside an HTML page needs
    // none.
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
  for (const std::string& text : GetParam().shown) EXPECT_NE(html.find(text), std::string::npos) << text;
  for (const std::string& text : GetParam().notShown) EXPECT_EQ(html.find(text), std::string::npos) << text;
}

// The span of 12 in the empty day's row covers count and yen of four columns, the total count and
// yen, the refunds and the change matchings: 8 + 2 + 2. The last case passes a unit with no
// periods, so it also covers the message for a range without readings.
INSTANTIATE_TEST_SUITE_P(
    Pages, ReportHtmlTest,
    testing::Values(
        PageCase{"EveryKindOfMarkBesideItsFigure",
                 EveryMark,
                 {// Wrap and unexplained beside the column's count, the price beside its yen,
                  // the mismatch beside the total, the gap beside the period.
                  "<td class=\"n\">4<sup class=\"mark\">※1</sup></td>",
                  "<td class=\"n\">3<sup class=\"mark\">※2</sup></td>",
                  "<td class=\"n\">2<sup class=\"mark\">※3</sup></td>",
                  "<td class=\"n\">200<sup class=\"mark\">※4</sup></td>",
                  "<td class=\"n\">1,260<sup class=\"mark\">※5</sup></td>",
                  "<th>2026-12-17<sup class=\"mark\">※6</sup></th>",
                  "※1 2026-12-17 09:05 コラム1の販売カウンタ値が 65,535 を超えて 0 から数え直しました(65,535 → 3)。4個の販売として数えています。",
                  "※2 2026-12-17 09:10 コラム2の販売カウンタ値が、このプログラムのカウンタクリアなしに戻りました(500 → 3)。戻ったあとの3個だけを数えています。",
                  "※3 2026-12-17 09:15 カウンタクリアを行いました(コラム3: 77 → 2)。クリアのあとの2個を数えています。",
                  "※4 2026-12-17 09:20 コラム4の設定価格が 200円 から 250円 に変わりました。この間の販売は 200円 で計算しています。",
                  "※5 2026-12-17 09:25 コラムの金額の合計 1,260円 が、RIVO の総売上の増えた分 1,310円 と合いません。",
                  "※6 2026-12-17 23:00 2026-12-17 09:25 から読み取りがありませんでした。",
                  "<td class=\"n\">50</td>", "<td class=\"n\">1回</td>"},
                 {"全ユニット"}},
        PageCase{"EmptyPeriodsAreNotZero",
                 [] { return test::SampleReport(false); },
                 {"<th>2026-12-18</th><td class=\"n\">0</td><td class=\"none\" colspan=\"12\">読み取りなし",
                  "stroke-dasharray=\"2 2\"", "読み取りなし</text>"},
                 {}},
        PageCase{"OneUnit",
                 [] { return test::SampleReport(false); },
                 {"<h2>ユニット shop-pc/COM3</h2>", "shop-pc/COM3 の売上(日ごと)", "自動補充チューブ10円硬貨",
                  "手動補充チューブ500円硬貨", "<th>基準枚数</th>", "2026-12-19 10:00(0枚)", "コラム4</text>"},
                 {"全ユニット", "<h2>ユニット kiosk</h2>"}},
        PageCase{"ManyUnitsAndTheFleet",
                 [] { return test::SampleReport(true); },
                 {"<h2>ユニット shop-pc/COM3</h2>", "<h2>ユニット kiosk</h2>", "<h2>全ユニット</h2>",
                  "<td>全ユニット合計(2台)</td>", "全ユニットの売上(日ごと)",
                  // Firmware 1.23 counts no refunds: said, not 0.
                  "基板が総返金を数えない",
                  "<tr class=\"total\"><th>合計</th><td>全ユニット</td><td class=\"n\">6</td><td class=\"n\">600</td>"},
                 {}},
        PageCase{"LargestFigures",
                 LargestFigures,
                 {"<td class=\"n\">65,535</td><td class=\"n\">458,089,650</td>",
                  "<td class=\"n\">262,140</td><td class=\"n\">1,832,358,600</td>",
                  "<td class=\"n\">8,126,340</td><td class=\"n\">56,803,116,600</td>"},
                 {}},
        PageCase{"UnitNamesAreEscaped",
                 [] { return AssembleReport({UnitReport{.unit = "<b>A&B</b>"}}, PeriodLength::Month, true); },
                 {"<h2>ユニット &lt;b&gt;A&amp;B&lt;/b&gt;</h2>", "この範囲の読み取りがありません。", "月ごと"},
                 {"<b>A&B"}}),
    rivo::test::RowName());

TEST(ReportHtmlTest, MarkNumbersRunOnAcrossTheUnitsPeriods) {
  // The numbering goes on from day 17 past the empty day 18 to day 19. The space after each number
  // picks out the notes; beside a figure the number is followed by a closing tag.
  const std::string html = ReportHtml(test::SampleReport(false));
  // Day 17: ※1 wrap, ※2 price; day 19: ※3 mismatch, ※4 gap.
  for (const char* ref : {"※1 2026-12-17 09:05", "※2 2026-12-17 09:05", "※3 2026-12-19 10:00", "※4 2026-12-19 10:00"}) {
    EXPECT_NE(html.find(ref), std::string::npos) << ref;
  }
  EXPECT_EQ(html.find("※5"), std::string::npos);
}

struct AxisCase {
  std::string name;
  std::int64_t highest;
  Axis expected;

  friend void PrintTo(const AxisCase& row, std::ostream* out) { *out << row.name; }
};

class RoundAxisTest : public testing::TestWithParam<AxisCase> {};

TEST_P(RoundAxisTest, ReachesTheHighestInRoundSteps) {
  // At most five steps, each 1, 2 or 5 times a power of ten; the expected Axis holds the step,
  // then the first multiple that reaches the highest value. For 1001, five steps of 200 end at
  // 1000, so the step becomes 500 and the top 1500.
  EXPECT_EQ(RoundAxis(GetParam().highest, 5), GetParam().expected);
}

// With nothing to show the top is still 1, so a scale divided by it has no zero below the line.
// The last case is the month's total from LargestFigures, which needs more than 32 bits.
INSTANTIATE_TEST_SUITE_P(Axes, RoundAxisTest,
                         testing::Values(AxisCase{"Nothing", 0, {1, 1}}, AxisCase{"Five", 5, {1, 5}},
                                         AxisCase{"Six", 6, {2, 6}}, AxisCase{"Eleven", 11, {5, 15}},
                                         AxisCase{"FortyOne", 41, {10, 50}}, AxisCase{"Thousand", 1000, {200, 1000}},
                                         AxisCase{"JustOver", 1001, {500, 1500}},
                                         AxisCase{"Billions", 56'803'116'600, {20'000'000'000, 60'000'000'000}}),
                         rivo::test::RowName());

TEST(GroupedDigitsTest, CommasEveryThreeDigits) {
  EXPECT_EQ(GroupedDigits(0), "0");
  EXPECT_EQ(GroupedDigits(999), "999");
  EXPECT_EQ(GroupedDigits(1000), "1,000");
  EXPECT_EQ(GroupedDigits(65535), "65,535");
  EXPECT_EQ(GroupedDigits(-1234567), "-1,234,567");
  EXPECT_EQ(GroupedDigits(56'803'116'600), "56,803,116,600");
}

TEST(SalesChartTest, StacksTheColumnsAndOutlinesUnknownPeriods) {
  // The 0 in the first bar draws no rectangle, so that bar counts for 3. std::nullopt means not
  // known, which differs from 0 and gets an outline.
  const std::vector<SalesBar> bars{{"12/17", {{400, 0, 300, 200}}}, {"12/18", std::nullopt}, {"12/19", {{100, 100, 100, 100}}}};
  const std::string svg = SalesChartSvg(bars, "売上");
  // 3 + 4 stacked rectangles, 1 dashed outline, and 5 legend squares.
  EXPECT_EQ(test::Occurrences(svg, "<rect "), 3u + 4u + 1u + 5u);
  EXPECT_EQ(test::Occurrences(svg, "stroke-dasharray=\"2 2\""), 2u);  // the outline and its legend
  EXPECT_NE(svg.find(">(円)</text>"), std::string::npos);
  // 400 + 0 + 300 + 200 = 900. Five steps of 100 would reach only 500, so steps of 200 lead to
  // 1,000.
  EXPECT_NE(svg.find(">1,000</text>"), std::string::npos);  // the axis reaches the highest bar, 900 yen
  for (const char* label : {">12/17<", ">12/18<", ">12/19<", ">コラム1<", ">コラム4<"}) {
    EXPECT_NE(svg.find(label), std::string::npos) << label;
  }
}

TEST(CoinChartTest, LineBrokenWhereAPeriodHasNoReadingsWithTheReferenceDashed) {
  const std::vector<std::string> labels{"12/17", "12/18", "12/19", "12/20"};
  // Each point pairs the lowest count with the reference and belongs to the label at the same
  // index. The missing second count leaves two runs, {35} and {45, 38}; the reference of 40 is
  // known throughout, so its line stays whole.
  const std::vector<CoinPoint> points{{35, 40}, {std::nullopt, 40}, {45, 40}, {38, 40}};
  const std::string svg = CoinChartSvg(labels, points, "自動補充チューブ10円硬貨");
  // The closing /> is part of the search, so only elements that end in this stroke width count.
  // The run of a single point is written too.
  EXPECT_EQ(test::Occurrences(svg, "stroke-width=\"1.5\"/>"), 2u + 1u);  // two runs and the legend's line
  EXPECT_EQ(test::Occurrences(svg, "stroke-dasharray=\"5 3\""), 2u);     // the reference and its legend
  EXPECT_EQ(test::Occurrences(svg, "<circle "), 3u);
  EXPECT_NE(svg.find(">(枚)</text>"), std::string::npos);
  EXPECT_NE(svg.find(">最少枚数</text>"), std::string::npos);
  EXPECT_NE(svg.find(">基準枚数</text>"), std::string::npos);
}

TEST(MarkupTest, EscapesWhatMarkupMeans) {
  // The ampersands that escaping adds must not be escaped again: if & were replaced last, &lt;
  // would become &amp;lt;.
  EXPECT_EQ(EscapeMarkup("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&#39;");
  // The UTF-8 bytes of Japanese characters are all above 127, so none can be taken for an escaped
  // character.
  EXPECT_EQ(EscapeMarkup("コラム1"), "コラム1");
}

}  // namespace
}  // namespace rivo::report
