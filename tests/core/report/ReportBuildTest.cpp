/*
 * Builds reports from small, hand-made ledgers and checks the figures, marks and tube alerts in
 * them. Sales come from steps between two successive readings, and each step counts in the period
 * of its later reading, so the first reading of a ledger only provides a starting point. Readings
 * state just what matters to the case; the other values come from the Snapshot defaults, with
 * prices of 100, 120, 150 and 200. The last tests combine several units into a fleet and fold the
 * same steps into weeks and months. All periods are cut in Tokyo time.
 */
#include "core/report/ReportBuild.h"
#include "tests/core/report/LedgerRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace rivo::report {
namespace {

using ledger::EventKind;
using test::ReadingOf;
using test::Snapshot;
using test::TokyoTime;

const FixedOffsetZone kTokyoZone{test::kTokyo};

// The unit name equals the default in ReadingOf and EventOf, so rows made without a name belong to
// this unit. An empty range sets no limits.
[[nodiscard]] UnitReport ByDay(const std::vector<ledger::Reading>& readings,
                               const std::vector<ledger::Event>& events = {}, const ReportRange& range = {}) {
  return BuildUnitReport("shop-pc/COM3", readings, events, PeriodLength::Day, range, kTokyoZone);
}

// The start times as text, so that one comparison covers the number of periods, their order and
// their offset.
[[nodiscard]] std::vector<std::string> Starts(const UnitReport& report) {
  std::vector<std::string> starts;
  for (const PeriodReport& period : report.periods) starts.push_back(IsoText(period.period.start));
  return starts;
}

TEST(ReportBuildTest, SalesBelongToThePeriodOfTheLaterReading) {
  // Two sales between 23:55 and 00:05: they count on the 18th.
  const UnitReport report = ByDay({ReadingOf({.time = TokyoTime(2026, 12, 17, 23, 55), .counters = {10, 0, 0, 0},
                                              .totalSales = 1000}),
                                   ReadingOf({.time = TokyoTime(2026, 12, 18, 0, 5), .counters = {12, 0, 0, 0},
                                              .totalSales = 1200})});
  ASSERT_EQ(Starts(report), (std::vector<std::string>{"2026-12-17T00:00:00+09:00", "2026-12-18T00:00:00+09:00"}));
  EXPECT_EQ(report.periods[0].readings, 1);
  // The 17th has a reading but no earlier one to compare it with, so the 10 already on the counter
  // is not taken as sales.
  EXPECT_EQ(report.periods[0].count, 0);
  EXPECT_EQ(report.periods[0].refundYen, std::nullopt);  // no step ends on the 17th
  EXPECT_EQ(report.periods[1].readings, 1);
  // 12 - 10 = 2 sales at the column's price of 100.
  EXPECT_EQ(report.periods[1].columns[0], (ColumnFigures{2, 200}));
  EXPECT_EQ(report.periods[1].yen, 200);
  // Zero and no value differ here: a step ends on the 18th and shows no refunds, whereas nothing
  // at all is known for the 17th.
  EXPECT_EQ(report.periods[1].refundYen, 0);
  EXPECT_EQ(report.yen, 200);
}

TEST(ReportBuildTest, DaysWithoutReadingsStayEmptyAndTheGapIsMarked) {
  const UnitReport report =
      ByDay({ReadingOf({.time = TokyoTime(2026, 12, 17, 10), .counters = {10, 0, 0, 0}, .totalSales = 1000}),
             ReadingOf({.time = TokyoTime(2026, 12, 19, 10), .counters = {30, 0, 0, 0}, .totalSales = 3000})});
  // The periods run without a hole from the first reading to the last, so the 18th is listed
  // although nothing was read on it.
  ASSERT_EQ(report.periods.size(), 3u);
  const PeriodReport& empty = report.periods[1];
  EXPECT_EQ(IsoText(empty.period.start), "2026-12-18T00:00:00+09:00");
  EXPECT_EQ(empty.readings, 0);
  EXPECT_EQ(empty.yen, 0);
  // Without a reading the tube levels are unknown, so they are left out rather than shown as 0 or
  // carried over from the day before.
  EXPECT_EQ(empty.tubes, std::nullopt);
  EXPECT_TRUE(empty.marks.empty());
  const PeriodReport& last = report.periods[2];
  // All 30 - 10 = 20 sales fall on the 19th; they are not spread over the days that passed without
  // a reading.
  EXPECT_EQ(last.count, 20);
  // The gap is the only mark because the money agrees: 20 sales at 100 match the rise of the total
  // from 1000 to 3000.
  ASSERT_EQ(last.marks.size(), 1u);
  EXPECT_EQ(last.marks[0].kind, MarkKind::Gap);
  EXPECT_EQ(IsoText(last.marks[0].time), "2026-12-19T10:00:00+09:00");
  // The mark spans the whole step, from the earlier reading to the one on which it is listed.
  EXPECT_EQ(IsoText(last.marks[0].since), "2026-12-17T10:00:00+09:00");
}

TEST(ReportBuildTest, TheReadingBeforeTheRangeBeginsItsFirstStep) {
  const std::vector<ledger::Reading> readings{
      ReadingOf({.time = TokyoTime(2026, 12, 16, 23), .counters = {10, 0, 0, 0}, .totalSales = 1000}),
      ReadingOf({.time = TokyoTime(2026, 12, 17, 1), .counters = {15, 0, 0, 0}, .totalSales = 1500}),
      ReadingOf({.time = TokyoTime(2026, 12, 18, 1), .counters = {16, 0, 0, 0}, .totalSales = 1600})};
  const UtcMilliseconds the17th = StartOfLocalDay(2026, 12, 17, kTokyoZone);
  const UtcMilliseconds the18th = StartOfLocalDay(2026, 12, 18, kTokyoZone);

  const UnitReport from17th = ByDay(readings, {}, {.from = the17th});
  ASSERT_EQ(Starts(from17th), (std::vector<std::string>{"2026-12-17T00:00:00+09:00", "2026-12-18T00:00:00+09:00"}));
  // 15 - 10 = 5 needs the reading of the 16th at 23:00 as its starting point, although that
  // reading lies before the range and gets no period of its own. Dropping it would lose these
  // sales.
  EXPECT_EQ(from17th.periods[0].count, 5);
  EXPECT_EQ(from17th.count, 6);

  const UnitReport only17th = ByDay(readings, {}, {.from = the17th, .to = the18th});
  ASSERT_EQ(Starts(only17th), (std::vector<std::string>{"2026-12-17T00:00:00+09:00"}));
  // The step that ends at 01:00 on the 18th lies beyond the end of the range, so its one sale is
  // missing from the unit's sum as well as from the list.
  EXPECT_EQ(only17th.count, 5);
  EXPECT_EQ(only17th.tubes->at(0).latest, 50);

  const UnitReport before = ByDay(readings, {}, {.to = the17th});
  ASSERT_EQ(Starts(before), (std::vector<std::string>{"2026-12-16T00:00:00+09:00"}));
  // The only reading left has none before it, so no step ends in this range.
  EXPECT_EQ(before.count, 0);

  // A range after the last reading gives a report without periods or tube levels, but the unit is
  // still named in it.
  const UnitReport none = ByDay(readings, {}, {.from = StartOfLocalDay(2026, 12, 20, kTokyoZone)});
  EXPECT_TRUE(none.periods.empty());
  EXPECT_EQ(none.tubes, std::nullopt);
  EXPECT_EQ(none.unit, "shop-pc/COM3");
}

// Two steps within one day, each with its own cause for marks. The first has a counter that wraps
// and a new price; the second has a clear recorded in the ledger.
TEST(ReportBuildTest, MarksCarryTheirStepsTimesAndFigures) {
  const UtcMilliseconds t0 = TokyoTime(2026, 12, 17, 9);
  const UtcMilliseconds t1 = TokyoTime(2026, 12, 17, 9, 5);
  const UtcMilliseconds t2 = TokyoTime(2026, 12, 17, 9, 10);
  const std::vector<ledger::Reading> readings{
      ReadingOf({.time = t0, .counters = {65535, 10, 0, 0}, .totalSales = 1000}),
      ReadingOf({.time = t1, .counters = {3, 10, 0, 0}, .prices = {100, 150, 150, 200}, .totalSales = 1400}),
      ReadingOf({.time = t2, .counters = {1, 0, 0, 0}, .prices = {100, 150, 150, 200}, .totalSales = 100,
                 .changeMatchings = 0})};
  // EventOf places the clear one millisecond after t1 and ties it to the readings at t1 and t2,
  // which connects it to the second step.
  const ledger::Event clear = test::EventOf(EventKind::CountersCleared, t1, t2);
  const UnitReport report = ByDay(readings, {clear});
  ASSERT_EQ(report.periods.size(), 1u);
  const std::vector<Mark>& marks = report.periods[0].marks;
  ASSERT_EQ(marks.size(), 6u);
  // Step 1: column 1 wrapped, column 2's price changed.
  EXPECT_EQ(marks[0].kind, MarkKind::Wrap);
  EXPECT_EQ(marks[0].column, 1);
  EXPECT_EQ(marks[0].counterBefore, 65535);
  EXPECT_EQ(marks[0].counterAfter, 3);
  // The counter goes from 65535 to 0 and on to 3, which makes 65536 - 65535 + 3 = 4 sales. The
  // unit's total rises by 400, the same amount at 100 each, so no mismatch is marked.
  EXPECT_EQ(marks[0].count, 4);
  EXPECT_EQ(marks[0].time.utc, t1);
  EXPECT_EQ(marks[0].since.utc, t0);
  EXPECT_EQ(marks[1].kind, MarkKind::PriceChanged);
  EXPECT_EQ(marks[1].column, 2);
  EXPECT_EQ(marks[1].priceBefore, 120);
  EXPECT_EQ(marks[1].priceAfter, 150);
  // Step 2: our clear, every column declared, at the clear's time.
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(marks[2 + c].kind, MarkKind::Declared);
    EXPECT_EQ(marks[2 + c].column, c + 1);
    // Not the time of the reading at t2, at which the first step's kind of mark would stand: a
    // declared clear has a known time of its own.
    EXPECT_EQ(marks[2 + c].time.utc, clear.time);
  }
  // After the clear the counters begin at 0 again, so the 1 in column 1 is one new sale. Taking 3
  // to 1 as another wrap would add 65534 instead.
  EXPECT_EQ(report.periods[0].count, 4 + 1);
  EXPECT_EQ(report.periods[0].yen, 400 + 100);
}

TEST(ReportBuildTest, TotalMismatchIsMarkedNotCorrected) {
  const UnitReport report =
      ByDay({ReadingOf({.time = TokyoTime(2026, 12, 17, 9), .counters = {1, 0, 0, 0}, .totalSales = 1000}),
             ReadingOf({.time = TokyoTime(2026, 12, 17, 9, 5), .counters = {2, 0, 0, 0}, .totalSales = 1300})});
  const PeriodReport& period = report.periods.at(0);
  // One sale at 100 by the counters, while the unit's total rose by 300. The report keeps the
  // counters' figure and shows both amounts in the mark.
  EXPECT_EQ(period.yen, 100);
  ASSERT_EQ(period.marks.size(), 1u);
  EXPECT_EQ(period.marks[0].kind, MarkKind::TotalMismatch);
  EXPECT_EQ(period.marks[0].columnsYen, 100);
  EXPECT_EQ(period.marks[0].unitYen, 300);
  // The total rose from 1000 to 1300, so a restart of the total does not explain the difference.
  EXPECT_FALSE(period.marks[0].totalRestarted);
}

TEST(ReportBuildTest, ChangeMatchingsAndRefundsPerPeriod) {
  const UnitReport report = ByDay({
      ReadingOf({.time = TokyoTime(2026, 12, 17, 9), .totalSales = 1000, .totalRefunds = 100}),
      ReadingOf({.time = TokyoTime(2026, 12, 17, 10), .totalSales = 0, .totalRefunds = 30, .changeMatchings = 4}),
      ReadingOf({.time = TokyoTime(2026, 12, 17, 11), .totalSales = 0, .totalRefunds = 80, .changeMatchings = 4}),
      // The unit goes back to firmware 1.23: the 18th's refunds are not known.
      ReadingOf({.time = TokyoTime(2026, 12, 18, 9), .changeMatchings = 4, .firmware = 123}),
      ReadingOf({.time = TokyoTime(2026, 12, 18, 10), .changeMatchings = 4, .firmware = 123}),
  });
  ASSERT_EQ(report.periods.size(), 2u);
  EXPECT_EQ(report.periods[0].changeMatchings, 1);
  // The refund total starts again with the change matching, so after the fall from 100 to 30 the
  // whole 30 is new. The next step adds 80 - 30 = 50.
  EXPECT_EQ(report.periods[0].refundYen, 30 + 50);
  EXPECT_EQ(report.periods[1].changeMatchings, 0);
  // No value, not 0, although the totals in these rows are 0: a unit with this firmware says
  // nothing about refunds.
  EXPECT_EQ(report.periods[1].refundYen, std::nullopt);
}

TEST(ReportBuildTest, TubesLowestPerPeriodAndWhenTheyRanLow) {
  // Tube 1 (reference 40): 50, 35 (below), 0 (empty), 45 on the next day, 38 (below again).
  auto tubes = [](std::int32_t first) { return std::array<std::int32_t, 8>{first, 50, 50, 20, 7, 9, 9, 9}; };
  // Only the first tube varies. The others stay level, and of those the first four hold more than
  // their references, so any alert for another tube would be wrong.
  const std::vector<ledger::Reading> readings{
      ReadingOf({.time = TokyoTime(2026, 12, 17, 9), .tubes = tubes(50)}),
      ReadingOf({.time = TokyoTime(2026, 12, 17, 10), .tubes = tubes(35)}),
      ReadingOf({.time = TokyoTime(2026, 12, 17, 11), .tubes = tubes(0)}),
      ReadingOf({.time = TokyoTime(2026, 12, 18, 9), .tubes = tubes(45)}),
      ReadingOf({.time = TokyoTime(2026, 12, 18, 10), .tubes = tubes(38)}),
  };
  const UnitReport report = ByDay(readings);
  ASSERT_EQ(report.periods.size(), 2u);
  EXPECT_EQ((*report.periods[0].tubes)[0], (TubeFigures{.lowest = 0, .latest = 0, .reference = 40}));
  // The lowest level starts afresh each day: it is the smaller of 45 and 38, and the 0 from the
  // day before does not carry over.
  EXPECT_EQ((*report.periods[1].tubes)[0], (TubeFigures{.lowest = 38, .latest = 38, .reference = 40}));
  EXPECT_EQ((*report.periods[1].tubes)[4], (TubeFigures{.lowest = 7, .latest = 7, .reference = 0}));

  std::vector<std::pair<std::string, TubeAlertKind>> alerts;
  for (const TubeAlert& alert : report.tubeAlerts) {
    // Tubes 5 to 8 hold few coins but have a reference of 0, so they can never be below it.
    EXPECT_EQ(alert.tube, 1);
    alerts.emplace_back(IsoText(alert.time), alert.kind);
  }
  // An alert marks a change, not a state. Going from 35 to 0 adds only the empty alert, since the
  // tube was below its reference already. The 45 on the next day ends that condition, which is why
  // 38 is reported anew.
  EXPECT_EQ(alerts, (std::vector<std::pair<std::string, TubeAlertKind>>{
                        {"2026-12-17T10:00:00+09:00", TubeAlertKind::BelowReference},
                        {"2026-12-17T11:00:00+09:00", TubeAlertKind::Empty},
                        {"2026-12-18T10:00:00+09:00", TubeAlertKind::BelowReference}}));
  ASSERT_TRUE(report.tubes);
  // The standing for the whole report comes from the last reading, so the latest level is 38 and
  // the earlier low of 0 does not show in it.
  EXPECT_EQ((*report.tubes)[0], (TubeStanding{.tube = 1, .coin = 10, .automatic = true, .latest = 38,
                                              .reference = 40}));
  EXPECT_EQ((*report.tubes)[7], (TubeStanding{.tube = 8, .coin = 500, .automatic = false, .latest = 9,
                                              .reference = 0}));
}

TEST(ReportBuildTest, ATubeAlreadyLowAtTheFirstReadingIsReported) {
  const UnitReport report =
      ByDay({ReadingOf({.time = TokyoTime(2026, 12, 17, 9), .tubes = {30, 0, 50, 20, 0, 0, 0, 0},
                        .references = {40, 10, 40, 10, 0, 0, 0, 0}})});
  // Tube 1 below 40, tube 2 below 10 and empty; tubes 5-8 are not in use.
  std::vector<std::pair<int, TubeAlertKind>> alerts;
  // With a single reading there is no step, so these alerts depend on the level alone and not on a
  // fall from an earlier one.
  for (const TubeAlert& alert : report.tubeAlerts) alerts.emplace_back(alert.tube, alert.kind);
  // An empty tube gets both alerts at the first reading, the one for its reference first. Tube 1
  // with 30 coins gets only that one.
  EXPECT_EQ(alerts, (std::vector<std::pair<int, TubeAlertKind>>{{1, TubeAlertKind::BelowReference},
                                                                {2, TubeAlertKind::BelowReference},
                                                                {2, TubeAlertKind::Empty}}));
}

TEST(ReportBuildTest, FleetSumsEveryUnitPerPeriod) {
  const std::vector<ledger::Reading> a{
      ReadingOf({.time = TokyoTime(2026, 12, 17, 9), .counters = {10, 0, 0, 0}, .totalSales = 1000}, "a"),
      ReadingOf({.time = TokyoTime(2026, 12, 18, 9), .counters = {13, 0, 0, 0}, .totalSales = 1300}, "a")};
  const std::vector<ledger::Reading> b{
      ReadingOf({.time = TokyoTime(2026, 12, 18, 8), .counters = {0, 5, 0, 0}, .totalSales = 0}, "b"),
      ReadingOf({.time = TokyoTime(2026, 12, 18, 9), .counters = {0, 7, 0, 1}, .totalSales = 440}, "b"),
      ReadingOf({.time = TokyoTime(2026, 12, 19, 9), .counters = {0, 8, 0, 1}, .totalSales = 560}, "b")};
  // Unit a sells 3 of column 1 by the 18th. Unit b is first read on the 18th, sells 2 of column 2
  // and 1 of column 4 that day, and 1 more of column 2 by the 19th.
  std::vector<UnitReport> units{BuildUnitReport("a", a, {}, PeriodLength::Day, {}, kTokyoZone),
                                BuildUnitReport("b", b, {}, PeriodLength::Day, {}, kTokyoZone)};
  const Report one = AssembleReport(units, PeriodLength::Day, false);
  // Without the fleet flag the sum is left out, even though the report holds two units.
  EXPECT_EQ(one.fleet, std::nullopt);
  EXPECT_EQ(one.units.size(), 2u);

  const Report fleet = AssembleReport(units, PeriodLength::Day, true);
  ASSERT_TRUE(fleet.fleet);
  const std::vector<FleetPeriod>& periods = fleet.fleet->periods;
  ASSERT_EQ(periods.size(), 3u);
  EXPECT_EQ(IsoText(periods[0].period.start), "2026-12-17T00:00:00+09:00");
  // Counts the units that have a reading in the period, not those with sales: a is counted here
  // although its first reading sells nothing.
  EXPECT_EQ(periods[0].units, 1);
  EXPECT_EQ(periods[0].yen, 0);
  EXPECT_EQ(periods[1].units, 2);
  EXPECT_EQ(periods[1].columns[0], (ColumnFigures{3, 300}));
  EXPECT_EQ(periods[1].columns[1], (ColumnFigures{2, 240}));
  EXPECT_EQ(periods[1].columns[3], (ColumnFigures{1, 200}));
  // 3 * 100 from a, and 2 * 120 + 1 * 200 from b.
  EXPECT_EQ(periods[1].yen, 740);
  EXPECT_EQ(periods[2].units, 1);
  EXPECT_EQ(periods[2].yen, 120);
  // The sum over the periods: 0 + 740 + 120. The counts add up the same way, 0 + 6 + 1 = 7.
  EXPECT_EQ(fleet.fleet->yen, 860);
  EXPECT_EQ(fleet.fleet->count, 7);
  EXPECT_EQ(fleet.fleet->columns[1], (ColumnFigures{3, 360}));
}

TEST(ReportBuildTest, WeeksAndMonthsFoldTheSameSteps) {
  std::vector<ledger::Reading> readings;
  // One sale of column 1 every day of December at noon.
  for (int day = 1; day <= 31; ++day) {
    // The counter equals the day of the month and the total is 100 times that, so each step is
    // exactly one sale and causes no mismatch.
    readings.push_back(ReadingOf({.time = TokyoTime(2026, 12, day, 12), .counters = {day, 0, 0, 0},
                                  .totalSales = 100 * day}));
  }
  const UnitReport byMonth = BuildUnitReport("u", readings, {}, PeriodLength::Month, {}, kTokyoZone);
  ASSERT_EQ(byMonth.periods.size(), 1u);
  // 31 readings make 30 steps, as the one on 1 December has nothing before it.
  EXPECT_EQ(byMonth.periods[0].count, 30);
  EXPECT_EQ(byMonth.periods[0].readings, 31);
  const UnitReport byWeek = BuildUnitReport("u", readings, {}, PeriodLength::Week, {}, kTokyoZone);
  // 2026-12-01 is a Tuesday: weeks of Nov 30, Dec 7, 14, 21, 28.
  ASSERT_EQ(byWeek.periods.size(), 5u);
  EXPECT_EQ(IsoText(byWeek.periods[0].period.start), "2026-11-30T00:00:00+09:00");
  EXPECT_EQ(byWeek.periods[0].count, 5);  // Dec 2-6; Dec 1 began the first step
  EXPECT_EQ(byWeek.periods[1].count, 7);
  EXPECT_EQ(byWeek.periods[4].count, 4);  // Dec 28-31
  // 5 + 7 + 7 + 7 + 4: the length of the periods changes how steps are grouped, never how many
  // there are.
  EXPECT_EQ(byWeek.count, 30);
}

}  // namespace
}  // namespace rivo::report
