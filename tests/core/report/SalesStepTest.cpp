/*
 * Drives StepBetween with pairs of readings and StepsOf with a run of them, and checks the sales
 * worked out for the time between. StepBetween is tested by a table: a row holds an earlier and a
 * later snapshot, the kinds of event in between and the step expected from them, and one test body
 * builds the readings and events and compares field by field. The rows set two sources against
 * each other, the column counters priced in yen and the unit's own running total, through wraps,
 * clears, change matchings, price changes, long gaps and older firmware. StepsOf is tested once,
 * on four readings and two events, for which step an event belongs to.
 */
#include "core/report/SalesStep.h"
#include "tests/core/report/LedgerRows.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace rivo::report {
namespace {

using namespace std::chrono_literals;
using ledger::EventKind;
using test::Ms;
using test::Snapshot;

constexpr UtcMilliseconds kT0 = 1'797'000'000'000;  // 2026-12-12 UTC
// The usual distance between two readings here, 300,000 ms. It matters to the result: at one sale
// every two seconds it leaves room for 150 sales, which decides whether a fallen counter can be a
// wrap.
constexpr UtcMilliseconds kFiveMinutes = Ms(5min);

// What one column should show for the step. The defaults describe a column that sold nothing, so a
// column a row left out would be expected as Normal with 0 sales and 0 yen.
struct ColumnExpectation {
  StepKind kind = StepKind::Normal;
  std::int64_t count = 0;
  // The count times the price in the earlier reading, even where the price changed in between: 3
  // sales at 120 yen give 360, though the later reading says 150.
  std::int64_t yen = 0;
};

// One row of the table. The members are filled by designated initializers, so a row must name them
// in the order declared here; whatever it leaves out keeps its default and is still compared.
struct StepCase {
  std::string name;
  Snapshot earlier;
  Snapshot later;
  // Kinds only, without times: the test body places each event between the row's two readings.
  // Empty means that nothing was recorded, so a fallen counter has to be judged from the readings
  // alone.
  std::vector<EventKind> eventsBetween;
  std::array<ColumnExpectation, 4> columns;
  // The sum over the four columns: in NormalRise 200 + 120 + 0 + 0 = 320.
  std::int64_t yen = 0;
  // The same sales as the unit's total tells them: the rise, 5320 - 5000 = 320, or, once the total
  // has restarted, the later total itself, as 300 in ChangeMatchingInBetween.
  std::int64_t unitYen = 0;
  // With a total that ran on, any difference between yen and unitYen counts, as 360 against 450.
  // After a restart the total misses the sales before it, so 500 against 300 is accepted and only
  // columns below the total, as 100 against 400, are a mismatch.
  bool totalMismatch = false;
  // Expected where the later total is below the earlier one, as 61000 to 200. A clear event alone
  // does not set it: with 61000 to 61200 the total ran on.
  bool totalRestarted = false;
  // An event and the rise of the unit's counter for the same change matching count once, not
  // twice. The counter's fall to 0 in a clear counts as none.
  int changeMatchings = 0;
  // Left empty when either reading comes from firmware without a refund total, which is different
  // from 0 yen refunded. Otherwise the rise, 150 - 100 = 50 in NormalRise, or the later total
  // after a restart.
  std::optional<std::int64_t> refundYen;
  // Set only when the readings are more than three hours apart: exactly three hours is no gap, one
  // millisecond more is.
  bool gap = false;
  std::array<bool, 4> priceChanged{};

  // GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
  // failing row would be shown as a dump of the object's bytes instead of its name.
  friend void PrintTo(const StepCase& row, std::ostream* out) { *out << row.name; }
};

// Holds no state; the fixture exists to carry the row type, and everything a row needs is built in
// the test body.
class StepBetweenTest : public testing::TestWithParam<StepCase> {};

TEST_P(StepBetweenTest, CountsYenAndMarks) {
  const StepCase& row = GetParam();
  std::vector<ledger::Event> events;
  // Every event gets the times of both readings, the one before it and the one after it, so it
  // belongs to this step whatever its kind.
  for (EventKind kind : row.eventsBetween) events.push_back(test::EventOf(kind, row.earlier.time, row.later.time));
  const SalesStep step = StepBetween(test::ReadingOf(row.earlier), test::ReadingOf(row.later), events);
  for (std::size_t c = 0; c < 4; ++c) {
    // The checks in the loop are the same lines for all four columns, so the trace tells which one
    // failed, counted from 1 as the columns are.
    SCOPED_TRACE("column " + std::to_string(c + 1));
    EXPECT_EQ(step.columns[c].kind, row.columns[c].kind);
    EXPECT_EQ(step.columns[c].count, row.columns[c].count);
    EXPECT_EQ(step.columns[c].yen, row.columns[c].yen);
    EXPECT_EQ(step.columns[c].priceChanged(), row.priceChanged[c]);
  }
  EXPECT_EQ(step.yen, row.yen);
  EXPECT_EQ(step.unitYen, row.unitYen);
  EXPECT_EQ(step.totalMismatch, row.totalMismatch);
  EXPECT_EQ(step.totalRestarted, row.totalRestarted);
  EXPECT_EQ(step.changeMatchings, row.changeMatchings);
  // Compares the optionals themselves: an unknown refund equals only another unknown one, so a
  // step that reported 0 where nothing is known would fail.
  EXPECT_EQ(step.refundYen, row.refundYen);
  EXPECT_EQ(step.gap, row.gap);
  // A clear is declared exactly when the row lists one, so UnexplainedClear, with the same
  // readings as DeclaredClear, must leave this empty. Only its presence is checked here; the time
  // it holds is checked in the StepsOf test.
  EXPECT_EQ(step.declaredClear.has_value(),
            std::find(row.eventsBetween.begin(), row.eventsBetween.end(), EventKind::CountersCleared) !=
                row.eventsBetween.end());
}

// The counter did not fall, and the count is its rise: 10 to 12 is 2 sales.
constexpr auto kNormal = StepKind::Normal;
// The counter passed 65,535 and went on from 0, so the count is 65,536 - earlier + later: 65,535
// to 3 is 4 sales. Accepted only if that many sales fit in the time between the readings.
constexpr auto kWrap = StepKind::Wrap;
// Applies to all four columns once a clear is recorded, even to one that stood at 0 and did not
// move. The later counter is then the count.
constexpr auto kDeclared = StepKind::Declared;
// Applies only to the columns that fell, without a recorded clear and too far for a wrap; a column
// that stayed at 0 remains Normal. Also counted from 0, so sales before the reset are not in it.
constexpr auto kUnexplained = StepKind::Unexplained;

// Prices 100, 120, 150, 200 yen unless a row says otherwise.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepBetweenTest,
    testing::Values(
        StepCase{.name = "NormalRise",
                 .earlier = {.time = kT0, .counters = {10, 0, 5, 7}, .totalSales = 5000, .totalRefunds = 100},
                 .later = {.time = kT0 + kFiveMinutes, .counters = {12, 1, 5, 7}, .totalSales = 5320,
                           .totalRefunds = 150},
                 .columns = {{{kNormal, 2, 200}, {kNormal, 1, 120}, {kNormal, 0, 0}, {kNormal, 0, 0}}},
                 .yen = 320, .unitYen = 320, .refundYen = 50},
        StepCase{.name = "WrapAt65535To3",
                 .earlier = {.time = kT0, .counters = {65535, 9, 0, 0}, .totalSales = 1000},
                 .later = {.time = kT0 + kFiveMinutes, .counters = {3, 9, 0, 0}, .totalSales = 1400},
                 .columns = {{{kWrap, 4, 400}, {kNormal, 0, 0}, {kNormal, 0, 0}, {kNormal, 0, 0}}},
                 .yen = 400, .unitYen = 400, .refundYen = 0},
        // 65,536 - 65,000 + 3 = 539 sales do not fit in five minutes at one
        // every two seconds (150 at most): a reset, counted from 0.
        StepCase{.name = "FallTooFarForAWrapInTheTimeIsUnexplained",
                 .earlier = {.time = kT0, .counters = {65000, 0, 0, 0}, .totalSales = 1000},
                 .later = {.time = kT0 + kFiveMinutes, .counters = {3, 0, 0, 0}, .totalSales = 1300},
                 .columns = {{{kUnexplained, 3, 300}, {kNormal, 0, 0}, {kNormal, 0, 0}, {kNormal, 0, 0}}},
                 .yen = 300, .unitYen = 300, .refundYen = 0},
        // The same fall over four hours holds 539 sales (7,200 at most): a wrap, and a gap.
        StepCase{.name = "SameFallOverFourHoursIsAWrapAndAGap",
                 .earlier = {.time = kT0, .counters = {65000, 0, 0, 0}, .totalSales = 1000},
                 .later = {.time = kT0 + Ms(4h), .counters = {3, 0, 0, 0}, .totalSales = 54900},
                 .columns = {{{kWrap, 539, 53900}, {kNormal, 0, 0}, {kNormal, 0, 0}, {kNormal, 0, 0}}},
                 .yen = 53900, .unitYen = 53900, .refundYen = 0, .gap = true},
        // Our clear put the counters, the totals and the change-matching
        // counter back to 0; two sales since.
        StepCase{.name = "DeclaredClear",
                 .earlier = {.time = kT0, .counters = {500, 20, 3, 0}, .totalSales = 61000, .totalRefunds = 400},
                 .later = {.time = kT0 + kFiveMinutes, .counters = {2, 0, 0, 0}, .totalSales = 200,
                           .changeMatchings = 0},
                 .eventsBetween = {EventKind::CountersCleared},
                 .columns = {{{kDeclared, 2, 200}, {kDeclared, 0, 0}, {kDeclared, 0, 0}, {kDeclared, 0, 0}}},
                 .yen = 200, .unitYen = 200, .totalRestarted = true, .refundYen = 0},
        // A clear of ours that leaves the unit's total running: the total's
        // rise is then the sales since, and agrees.
        StepCase{.name = "DeclaredClearWithTheTotalRunningOn",
                 .earlier = {.time = kT0, .counters = {500, 20, 3, 0}, .totalSales = 61000},
                 .later = {.time = kT0 + kFiveMinutes, .counters = {2, 0, 0, 0}, .totalSales = 61200},
                 .eventsBetween = {EventKind::CountersCleared},
                 .columns = {{{kDeclared, 2, 200}, {kDeclared, 0, 0}, {kDeclared, 0, 0}, {kDeclared, 0, 0}}},
                 .yen = 200, .unitYen = 200, .refundYen = 0},
        // The same readings with no event: a clear from the window or at the unit.
        StepCase{.name = "UnexplainedClear",
                 .earlier = {.time = kT0, .counters = {500, 20, 3, 0}, .totalSales = 61000, .totalRefunds = 400},
                 .later = {.time = kT0 + kFiveMinutes, .counters = {2, 0, 0, 0}, .totalSales = 200,
                           .changeMatchings = 0},
                 .columns = {{{kUnexplained, 2, 200}, {kUnexplained, 0, 0}, {kUnexplained, 0, 0}, {kNormal, 0, 0}}},
                 .yen = 200, .unitYen = 200, .totalRestarted = true, .refundYen = 0},
        // Three sales of column 2 after its price went from 120 to 150 yen:
        // counted at the earlier price, and the unit's total disagrees.
        StepCase{.name = "PriceChange",
                 .earlier = {.time = kT0, .counters = {1, 10, 0, 0}, .totalSales = 2000},
                 .later = {.time = kT0 + kFiveMinutes, .counters = {1, 13, 0, 0}, .prices = {100, 150, 150, 200},
                           .totalSales = 2450},
                 .columns = {{{kNormal, 0, 0}, {kNormal, 3, 360}, {kNormal, 0, 0}, {kNormal, 0, 0}}},
                 .yen = 360, .unitYen = 450, .totalMismatch = true, .refundYen = 0,
                 .priceChanged = {false, true, false, false}},
        // Five sales of column 1, two before our change matching and three
        // after: the unit's total tells only the three.
        StepCase{.name = "ChangeMatchingInBetween",
                 .earlier = {.time = kT0, .counters = {40, 0, 0, 0}, .totalSales = 5000, .totalRefunds = 300},
                 .later = {.time = kT0 + kFiveMinutes, .counters = {45, 0, 0, 0}, .totalSales = 300,
                           .totalRefunds = 0, .changeMatchings = 4},
                 .eventsBetween = {EventKind::ChangeMatchingWithRefill},
                 .columns = {{{kNormal, 5, 500}, {kNormal, 0, 0}, {kNormal, 0, 0}, {kNormal, 0, 0}}},
                 .yen = 500, .unitYen = 300, .totalRestarted = true, .changeMatchings = 1, .refundYen = 0},
        // The window's change matching: no event, the unit's counter rose.
        StepCase{.name = "ChangeMatchingFromTheWindow",
                 .earlier = {.time = kT0, .counters = {40, 0, 0, 0}, .totalSales = 5000},
                 .later = {.time = kT0 + kFiveMinutes, .counters = {41, 0, 0, 0}, .totalSales = 0,
                           .changeMatchings = 4},
                 .columns = {{{kNormal, 1, 100}, {kNormal, 0, 0}, {kNormal, 0, 0}, {kNormal, 0, 0}}},
                 .yen = 100, .unitYen = 0, .totalRestarted = true, .changeMatchings = 1, .refundYen = 0},
        // After a restart the columns must come to at least the unit's total.
        StepCase{.name = "ColumnsBelowTheTotalSinceAChangeMatching",
                 .earlier = {.time = kT0, .counters = {40, 0, 0, 0}, .totalSales = 5000},
                 .later = {.time = kT0 + kFiveMinutes, .counters = {41, 0, 0, 0}, .totalSales = 400,
                           .changeMatchings = 4},
                 .columns = {{{kNormal, 1, 100}, {kNormal, 0, 0}, {kNormal, 0, 0}, {kNormal, 0, 0}}},
                 .yen = 100, .unitYen = 400, .totalMismatch = true, .totalRestarted = true,
                 .changeMatchings = 1, .refundYen = 0},
        StepCase{.name = "TotalRoseMoreThanTheColumns",
                 .earlier = {.time = kT0, .counters = {1, 1, 1, 1}, .totalSales = 1000},
                 .later = {.time = kT0 + kFiveMinutes, .counters = {2, 1, 1, 1}, .totalSales = 1300},
                 .columns = {{{kNormal, 1, 100}, {kNormal, 0, 0}, {kNormal, 0, 0}, {kNormal, 0, 0}}},
                 .yen = 100, .unitYen = 300, .totalMismatch = true, .refundYen = 0},
        // The unit's totals are unsigned: a total past 2^31 yen rises on.
        StepCase{.name = "TotalAboveTwoToThe31",
                 .earlier = {.time = kT0, .counters = {1, 0, 0, 0}, .totalSales = 2'147'483'600},
                 .later = {.time = kT0 + kFiveMinutes, .counters = {2, 0, 0, 0}, .totalSales = 2'147'483'700},
                 .columns = {{{kNormal, 1, 100}, {kNormal, 0, 0}, {kNormal, 0, 0}, {kNormal, 0, 0}}},
                 .yen = 100, .unitYen = 100, .refundYen = 0},
        StepCase{.name = "Gap",
                 .earlier = {.time = kT0, .counters = {1, 0, 0, 0}, .totalSales = 100},
                 .later = {.time = kT0 + Ms(3h) + 1, .counters = {2, 0, 0, 0}, .totalSales = 200},
                 .columns = {{{kNormal, 1, 100}, {kNormal, 0, 0}, {kNormal, 0, 0}, {kNormal, 0, 0}}},
                 .yen = 100, .unitYen = 100, .refundYen = 0, .gap = true},
        StepCase{.name = "ThreeHoursIsNoGapYet",
                 .earlier = {.time = kT0, .counters = {1, 0, 0, 0}, .totalSales = 100},
                 .later = {.time = kT0 + Ms(3h), .counters = {2, 0, 0, 0}, .totalSales = 200},
                 .columns = {{{kNormal, 1, 100}, {kNormal, 0, 0}, {kNormal, 0, 0}, {kNormal, 0, 0}}},
                 .yen = 100, .unitYen = 100, .refundYen = 0},
        // Firmware below 2.00 has no refund total (the slot holds 0, not the
        // unit's figure): sales as usual, refunds unknown.
        StepCase{.name = "FirmwareBelow200",
                 .earlier = {.time = kT0, .counters = {10, 0, 0, 0}, .totalSales = 1000, .firmware = 123},
                 .later = {.time = kT0 + kFiveMinutes, .counters = {12, 0, 0, 0}, .totalSales = 1200,
                           .firmware = 123},
                 .columns = {{{kNormal, 2, 200}, {kNormal, 0, 0}, {kNormal, 0, 0}, {kNormal, 0, 0}}},
                 .yen = 200, .unitYen = 200},
        StepCase{.name = "FirmwareUpdatedTo200BetweenTheReadings",
                 .earlier = {.time = kT0, .counters = {10, 0, 0, 0}, .totalSales = 1000, .firmware = 123},
                 .later = {.time = kT0 + kFiveMinutes, .counters = {12, 0, 0, 0}, .totalSales = 1200,
                           .totalRefunds = 500},
                 .columns = {{{kNormal, 2, 200}, {kNormal, 0, 0}, {kNormal, 0, 0}, {kNormal, 0, 0}}},
                 .yen = 200, .unitYen = 200}),
    rivo::test::RowName());

// Column 1 goes 100, 101, 1, 0 over four readings five minutes apart, so each of the three steps
// has its own explanation: a sale, our clear followed by a sale, and a fall that no clear accounts
// for.
TEST(StepsOfTest, EachEventFallsInTheStepEndingAtTheReadingTakenAfterIt) {
  const std::vector<ledger::Reading> readings{
      test::ReadingOf({.time = kT0, .counters = {100, 0, 0, 0}, .totalSales = 10000}),
      test::ReadingOf({.time = kT0 + kFiveMinutes, .counters = {101, 0, 0, 0}, .totalSales = 10100}),
      test::ReadingOf({.time = kT0 + 2 * kFiveMinutes, .counters = {1, 0, 0, 0}, .totalSales = 100}),
      test::ReadingOf({.time = kT0 + 3 * kFiveMinutes, .counters = {0, 0, 0, 0}, .totalSales = 0,
                       .changeMatchings = 4})};
  // Our clear with the readings around it, recorded a moment after the
  // reading it took afterwards; a change matching that could read nothing
  // afterwards, placed by its own time. Given out of order.
  ledger::Event clear = test::EventOf(EventKind::CountersCleared, readings[1].time, readings[2].time);
  // By its time alone the clear would fall in the last step, 500 ms after the third reading. The
  // reading it took afterwards is that third one, and this must decide, or the fall from 101 to 1
  // would be left without its cause.
  clear.time = readings[2].time + 500;
  ledger::Event matching = test::EventOf(EventKind::ChangeMatching, readings[2].time, 0);
  // Drops the 0 passed above, so that the event has no reading after it and its own time is all
  // that can place it: one second past the third reading, in the last step.
  matching.readingAfter.reset();
  matching.time = readings[2].time + 1000;
  // The later event is handed over first, so the result must not rest on the order of the list.
  const std::vector<SalesStep> steps = StepsOf(readings, std::vector<ledger::Event>{matching, clear});
  // Four readings make three steps, one for each neighbouring pair. Fatal, because the lines below
  // index into the vector.
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].columns[0].kind, StepKind::Normal);
  EXPECT_EQ(steps[0].columns[0].count, 1);
  EXPECT_FALSE(steps[0].declaredClear);
  // Holds the event's own time, 500 ms after the reading that ends the step, and not the time of a
  // reading.
  EXPECT_EQ(steps[1].declaredClear, clear.time);
  EXPECT_EQ(steps[1].columns[0].kind, StepKind::Declared);
  // Counted from the clear: the later counter stands at 1, so one sale, whatever the 101 before
  // it.
  EXPECT_EQ(steps[1].columns[0].count, 1);
  // The change matching comes after the reading that ends this step and must not be drawn in along
  // with the clear.
  EXPECT_EQ(steps[1].changeMatchings, 0);
  EXPECT_FALSE(steps[2].declaredClear);
  EXPECT_EQ(steps[2].changeMatchings, 1);
  // As a wrap this would be 65,536 - 1 + 0 = 65,535 sales, far above the 150 that fit. A change
  // matching does not excuse a fallen counter either.
  EXPECT_EQ(steps[2].columns[0].kind, StepKind::Unexplained);  // 1 -> 0 in five minutes
  // The total restarted, 100 to 0, and the columns come to 0 yen, which is not below it.
  EXPECT_FALSE(steps[2].totalMismatch);
}

}  // namespace
}  // namespace rivo::report
