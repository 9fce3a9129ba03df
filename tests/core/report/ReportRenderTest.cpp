/*
 * Pins down the text, CSV and JSON forms of a report. The reports come from test::SampleReport,
 * with one unit or with two and the fleet, or are put together by hand for single edge cases, and
 * then pass through ReportText, ReportCsv or ReportJson. Text and CSV are matched to the
 * character; JSON is parsed first, so key order and spacing make no difference. Each form keeps an
 * unknown figure apart from 0: a dash, an empty field or null.
 */
#include "core/report/ReportCsv.h"
#include "core/report/ReportJson.h"
#include "core/report/ReportText.h"
#include "tests/core/report/SampleReport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace rivo::report {
namespace {

using nlohmann::json;

// The wrap on day 17 counts 1 + 3 = 4 sales at 100 yen. Day 19 has 2 * 100 + 150 = 350 yen, and
// the total row adds the known days: 4 + 3 = 7 sales, 400 + 350 = 750 yen. Day 18 shows dashes and
// adds nothing. Tube 4 ends at 0, so it is listed both as below its reference of 10 and as empty.
TEST(ReportTextTest, TablesWithTheMarksUnderTheirPeriod) {
  // The raw string begins with a line break, which + 1 steps over. Column widths are part of the
  // comparison.
  EXPECT_EQ(ReportText(test::SampleReport(false)), R"(
Unit shop-pc/COM3, sales by day
period      readings  col 1  yen  col 2  yen  col 3  yen  col 4  yen  count  yen  refunds  matchings
2026-12-17         2      4  400      0    0      0    0      0    0      4  400        0          0
  ! 2026-12-17 09:05 column 1 counter passed 65535 (65535 -> 3): 4 sales counted
  ! 2026-12-17 09:05 column 2 price changed from 120 to 150 yen: the sales in between are counted at 120 yen
2026-12-18         0      -    -      -    -      -    -      -    -      -    -        -          -
2026-12-19         1      2  200      1  150      0    0      0    0      3  350       50          0
  ! 2026-12-19 10:00 the columns' 350 yen disagree with the unit's sales total (400 yen)
  ! 2026-12-19 10:00 no reading since 2026-12-17 09:05: the sales in between count here
total                     6  600      1  150      0    0      0    0      7  750

Fewest coins per period (tubes 1-4 automatic, 5-8 manual; 10, 50, 100, 500 yen)
period      tube 1  tube 2  tube 3  tube 4  tube 5  tube 6  tube 7  tube 8
2026-12-17      35      50      50      20       0       0       0       0
2026-12-18       -       -       -       -       -       -       -       -
2026-12-19      45      50      50       0       0       0       0       0

Coins at the last reading
tube  coin     refill  coins  reference
1       10  automatic     45         40
2       50  automatic     50         40
3      100  automatic     50         40
4      500  automatic      0         10
5       10     manual      0          0
6       50     manual      0          0
7      100     manual      0          0
8      500     manual      0          0
2026-12-17 09:05 tube 1 (10 yen, automatic) below its reference count: 35 of 40
2026-12-19 10:00 tube 4 (500 yen, automatic) below its reference count: 0 of 10
2026-12-19 10:00 tube 4 (500 yen, automatic) empty
)" + 1);
}

TEST(ReportTextTest, FleetTotalAfterTheUnits) {
  const std::string text = ReportText(test::SampleReport(true));
  const std::size_t kiosk = text.find("Unit kiosk, sales by day\n");
  const std::size_t fleet = text.find("Fleet, sales by day\n");
  ASSERT_NE(kiosk, std::string::npos);
  ASSERT_NE(fleet, std::string::npos);
  EXPECT_LT(kiosk, fleet);
  // Firmware 1.23 sends no refund total: a dash, not 0.
  EXPECT_NE(text.find("2026-12-19         2      0    0      0    0      2  300      0    0      2  300        -          0\n"),
            std::string::npos)
      << text;
  // The last dash has one more space before it than in the unit's table, because 1050 in the total
  // row widens that column to four characters.
  EXPECT_NE(text.find("2026-12-18      0      -    -      -    -      -    -      -    -      -     -\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("total                  6  600      1  150      2  300      0    0      9  1050\n"),
            std::string::npos)
      << text;
}

TEST(ReportTextTest, AUnitWithoutReadingsSaysSo) {
  // Without periods there is no table, only the heading and one sentence; the heading still names
  // the period length.
  const Report report = AssembleReport({UnitReport{.unit = "spare"}}, PeriodLength::Month, false);
  EXPECT_EQ(ReportText(report), "Unit spare, sales by month\nNo readings.\n");
}

TEST(ReportCsvTest, ARowPerUnitAndPeriodThenTheFleet) {
  // Marks share one field, joined by semicolons, with the column after a colon where the mark has
  // one. In fleet rows the readings field holds the number of units read: on day 19 the units have
  // 1 + 2 = 3 readings, yet the fleet row says 2. Refunds, change matchings, marks and lowest
  // counts stay blank there.
  EXPECT_EQ(ReportCsv(test::SampleReport(true)), R"(
row,unit,start,end,readings,count_1,yen_1,count_2,yen_2,count_3,yen_3,count_4,yen_4,count,yen,refunds,change_matchings,marks,lowest_1,lowest_2,lowest_3,lowest_4,lowest_5,lowest_6,lowest_7,lowest_8
unit,shop-pc/COM3,2026-12-17T00:00:00+09:00,2026-12-18T00:00:00+09:00,2,4,400,0,0,0,0,0,0,4,400,0,0,wrap:1;priceChanged:2,35,50,50,20,0,0,0,0
unit,shop-pc/COM3,2026-12-18T00:00:00+09:00,2026-12-19T00:00:00+09:00,0,,,,,,,,,,,,,,,,,,,,,
unit,shop-pc/COM3,2026-12-19T00:00:00+09:00,2026-12-20T00:00:00+09:00,1,2,200,1,150,0,0,0,0,3,350,50,0,totalMismatch;gap,45,50,50,0,0,0,0,0
unit,kiosk,2026-12-19T00:00:00+09:00,2026-12-20T00:00:00+09:00,2,0,0,0,0,2,300,0,0,2,300,,0,,50,50,50,20,0,0,0,0
fleet,,2026-12-17T00:00:00+09:00,2026-12-18T00:00:00+09:00,1,4,400,0,0,0,0,0,0,4,400,,,,,,,,,,,
fleet,,2026-12-18T00:00:00+09:00,2026-12-19T00:00:00+09:00,0,,,,,,,,,,,,,,,,,,,,,
fleet,,2026-12-19T00:00:00+09:00,2026-12-20T00:00:00+09:00,2,2,200,1,150,2,300,0,0,5,650,,,,,,,,,,,
)" + 1);
}

TEST(ReportCsvTest, FieldsWithCommasAreQuoted) {
  const Report report = AssembleReport({UnitReport{.unit = "shop \"east\", COM3"}}, PeriodLength::Day, false);
  EXPECT_EQ(ReportCsv(report).find("shop"), std::string::npos);  // no periods, no rows
  UnitReport unit{.unit = "shop \"east\", COM3"};
  unit.periods.push_back(PeriodReport{.readings = 1});
  const std::string csv = ReportCsv(AssembleReport({unit}, PeriodLength::Day, false));
  // A quoted field doubles the quotes inside it, and the comma in the name then no longer splits
  // the row. The line break at the start ties the match to the beginning of a row.
  EXPECT_NE(csv.find("\nunit,\"shop \"\"east\"\", COM3\","), std::string::npos) << csv;
}

TEST(ReportJsonTest, TheShapeOfAUnitsPeriod) {
  const json report = json::parse(ReportJson(test::SampleReport(false)));
  EXPECT_EQ(report["by"], "day");
  ASSERT_EQ(report["units"].size(), 1u);
  // On a const json, operator[] requires the key to exist, so contains asks for one that should be
  // absent. For the same reason sizes are asserted before elements are taken.
  EXPECT_FALSE(report.contains("fleet"));
  const json& unit = report["units"][0];
  EXPECT_EQ(unit["unit"], "shop-pc/COM3");
  ASSERT_EQ(unit["periods"].size(), 3u);
  // Whole objects are compared, so an extra or missing key fails as well. before and after are the
  // raw counter values, and count is worked out from them: 65536 - 65535 + 3 = 4.
  EXPECT_EQ(unit["periods"][0], json::parse(R"({
    "start": "2026-12-17T00:00:00+09:00", "end": "2026-12-18T00:00:00+09:00", "readings": 2,
    "columns": [{"column": 1, "count": 4, "yen": 400}, {"column": 2, "count": 0, "yen": 0},
                {"column": 3, "count": 0, "yen": 0}, {"column": 4, "count": 0, "yen": 0}],
    "count": 4, "yen": 400, "refunds": 0, "changeMatchings": 0,
    "marks": [
      {"time": "2026-12-17T09:05:00+09:00", "kind": "wrap", "since": "2026-12-17T09:00:00+09:00",
       "column": 1, "before": 65535, "after": 3, "count": 4},
      {"time": "2026-12-17T09:05:00+09:00", "kind": "priceChanged", "since": "2026-12-17T09:00:00+09:00",
       "column": 2, "priceBefore": 120, "priceAfter": 150}],
    "tubes": [{"tube": 1, "lowest": 35, "latest": 35, "reference": 40},
              {"tube": 2, "lowest": 50, "latest": 50, "reference": 40},
              {"tube": 3, "lowest": 50, "latest": 50, "reference": 40},
              {"tube": 4, "lowest": 20, "latest": 20, "reference": 10},
              {"tube": 5, "lowest": 0, "latest": 0, "reference": 0},
              {"tube": 6, "lowest": 0, "latest": 0, "reference": 0},
              {"tube": 7, "lowest": 0, "latest": 0, "reference": 0},
              {"tube": 8, "lowest": 0, "latest": 0, "reference": 0}]})"));
  // A day without readings: its sales are not known, not 0.
  EXPECT_EQ(unit["periods"][1], json::parse(R"({
    "start": "2026-12-18T00:00:00+09:00", "end": "2026-12-19T00:00:00+09:00", "readings": 0,
    "columns": [{"column": 1, "count": null, "yen": null}, {"column": 2, "count": null, "yen": null},
                {"column": 3, "count": null, "yen": null}, {"column": 4, "count": null, "yen": null}],
    "count": null, "yen": null, "refunds": null, "changeMatchings": null, "marks": [], "tubes": null})"));
  // since reaches back over the day without readings to the last reading, 09:05 on day 17. A gap
  // has no figures of its own, only its two times.
  EXPECT_EQ(unit["periods"][2]["marks"], json::parse(R"([
    {"time": "2026-12-19T10:00:00+09:00", "kind": "totalMismatch", "since": "2026-12-17T09:05:00+09:00",
     "yen": 350, "unitYen": 400, "totalRestarted": false},
    {"time": "2026-12-19T10:00:00+09:00", "kind": "gap", "since": "2026-12-17T09:05:00+09:00"}])"));
  EXPECT_EQ(unit["count"], 7);
  EXPECT_EQ(unit["yen"], 750);
  ASSERT_EQ(unit["tubes"].size(), 8u);
  EXPECT_EQ(unit["tubes"][3], json::parse(R"({
    "tube": 4, "coin": 500, "refill": "automatic", "latest": 0, "reference": 10,
    "belowReference": [{"time": "2026-12-19T10:00:00+09:00", "count": 0, "reference": 10}],
    "empty": [{"time": "2026-12-19T10:00:00+09:00", "count": 0, "reference": 10}]})"));
  EXPECT_EQ(unit["tubes"][4]["refill"], "manual");
}

TEST(ReportJsonTest, FleetAndUnknownRefunds) {
  const json report = json::parse(ReportJson(test::SampleReport(true)));
  ASSERT_EQ(report["units"].size(), 2u);
  // null here, while the first unit's day 17 has 0: refunds that aren't counted differ from no
  // refunds.
  EXPECT_EQ(report["units"][1]["periods"][0]["refunds"], nullptr);  // firmware 1.23
  const json& fleet = report["fleet"];
  ASSERT_EQ(fleet["periods"].size(), 3u);
  // The fleet's period has units in place of readings, and no refunds, marks or tubes. It adds
  // both units' day: 3 + 2 = 5 sales and 350 + 300 = 650 yen.
  EXPECT_EQ(fleet["periods"][2], json::parse(R"({
    "start": "2026-12-19T00:00:00+09:00", "end": "2026-12-20T00:00:00+09:00", "units": 2,
    "columns": [{"column": 1, "count": 2, "yen": 200}, {"column": 2, "count": 1, "yen": 150},
                {"column": 3, "count": 2, "yen": 300}, {"column": 4, "count": 0, "yen": 0}],
    "count": 5, "yen": 650})"));
  EXPECT_EQ(fleet["periods"][1]["yen"], nullptr);
  EXPECT_EQ(fleet["count"], 9);
  EXPECT_EQ(fleet["yen"], 1050);
}

TEST(ReportJsonTest, DeclaredAndUnexplainedMarksNameTheirCounters) {
  UnitReport unit{.unit = "u"};
  PeriodReport period{.readings = 1};
  // Times are milliseconds since 1970 with an offset of 0. -300000 is five minutes before that, so
  // the date has to round down to 1969-12-31 and the time becomes 23:55. After an unexplained
  // return only the counter's new value, 2, is counted.
  period.marks.push_back(Mark{.kind = MarkKind::Unexplained, .time = {0, 0}, .since = {-300000, 0}, .column = 3,
                              .counterBefore = 500, .counterAfter = 2, .count = 2});
  unit.periods.push_back(period);
  const json report = json::parse(ReportJson(AssembleReport({unit}, PeriodLength::Day, false)));
  EXPECT_EQ(report["units"][0]["periods"][0]["marks"][0], json::parse(R"({
    "time": "1970-01-01T00:00:00+00:00", "kind": "unexplained", "since": "1969-12-31T23:55:00+00:00",
    "column": 3, "before": 500, "after": 2, "count": 2})"));
}

}  // namespace
}  // namespace rivo::report
