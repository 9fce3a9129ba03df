/*
 * Tests the text made from poll snapshots: the full status, the one-line account of what changed
 * between two snapshots, and the baseline used after a failed poll. Normal() gives the common
 * starting snapshot, and each test alters a copy of it and compares the text. Signals, lamps and
 * counters may be absent from a snapshot, and much of what is tested is how an absent figure
 * differs from one that is zero or off.
 */
#include "cli/PollOutput.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

namespace rivo::cli {
namespace {

// Output 7 is the only signal on, both lamps are off and the counters are left out. Tests that
// need counters add them.
PollSnapshot Normal() {
  PollSnapshot snapshot;
  snapshot.stateText = "通常状態です.";
  snapshot.portStatus = 0;
  snapshot.signals = PortSignals{};
  snapshot.signals->outputs[7] = true;
  snapshot.lamps = LampFlags{};
  return snapshot;
}

TEST(PollOutput, StatusNamesTheStateTheSignalsThatAreOnAndTheLamps) {
  PollSnapshot snapshot = Normal();
  snapshot.signals->inputs[0] = true;
  snapshot.signals->inputs[5] = true;
  snapshot.lamps->lower = true;
  EXPECT_EQ(FormatStatus(snapshot),
            "state    通常状態です. (status 0)\ninputs   0,5\noutputs  7\nlamps    lower on, upper off\n");
}

// One change to a snapshot and the text it must cause. The change is a plain function pointer, so
// the lambdas in the table cannot capture anything.
struct ChangeCase {
  const char* name;
  void (*change)(PollSnapshot&);
  const char* expected;  // after the time stamp; empty for no line
};

class Changes : public testing::TestWithParam<ChangeCase> {};

TEST_P(Changes, NameOnlyWhatDiffers) {
  PollSnapshot before = Normal();
  // Both snapshots get counters before the change. Without them the changes to counters would have
  // nothing to write to, and a first set of counters would be reported whole.
  before.counters = DeviceState{};
  PollSnapshot now = before;
  GetParam().change(now);
  const std::string line = DescribeChanges(before, now, "T");
  // No difference gives an empty string, without even the time stamp or the line end.
  EXPECT_EQ(line, *GetParam().expected == '\0' ? std::string{} : "T" + std::string(GetParam().expected) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    PollOutput, Changes,
    testing::Values(
        ChangeCase{"Nothing", [](PollSnapshot&) {}, ""},
        ChangeCase{"State",
                   [](PollSnapshot& s) {
                     s.stateText = "エラー12発生中です.";
                     s.portStatus = 12;
                   },
                   " state=エラー12発生中です."},
        ChangeCase{"InputOn", [](PollSnapshot& s) { s.signals->inputs[3] = true; }, " inputs=3"},
        ChangeCase{"OutputsOff", [](PollSnapshot& s) { s.signals->outputs[7] = false; }, " outputs=-"},
        ChangeCase{"UpperLamp", [](PollSnapshot& s) { s.lamps->upper = true; }, " upper=on"},
        ChangeCase{"InsertedAndTube",
                   [](PollSnapshot& s) {
                     s.counters->insertedAmount() = 100;
                     // Index 2 is printed as tube3, since tubes count from 1 while signals print
                     // their index from 0. The tube also comes before the inserted amount, so the
                     // line has an order of its own and not that of the changes.
                     s.counters->tubeCount()[2] = 41;
                   },
                   " tube3=41 inserted=100"},
        ChangeCase{"FailedPollShowsTheStateButNoSignalsOrLamps",
                   [](PollSnapshot& s) {
                     s.stateText = "通信エラーです.";
                     s.portStatus = 100;
                     // Figures that are gone are not reported as switched off: the line expected
                     // holds the state only.
                     s.signals.reset();
                     s.lamps.reset();
                   },
                   " state=通信エラーです."},
        ChangeCase{"FailedRefreshShowsNoCounters", [](PollSnapshot& s) { s.counters.reset(); }, ""},
        ChangeCase{"SalesCounterAsTheUnitHoldsIt", [](PollSnapshot& s) { s.counters->salesCounter()[3] = 12345; },
                   " sales4=12345"}),
    rivo::test::RowName());

TEST(PollOutput, FirstLineSaysEverythingAndFirstCountersAreNews) {
  const PollSnapshot first = Normal();
  EXPECT_EQ(DescribeChanges(std::nullopt, first, "T"), "T state=通常状態です. inputs=- outputs=7 lower=off upper=off\n");
  PollSnapshot withCounters = first;
  // Counters absent before and present now are all news, so even a zero is shown, as sales1=0. The
  // state is the same in both snapshots and stays out.
  withCounters.counters = DeviceState{};
  withCounters.counters->totalSales() = 5490;
  const std::string line = DescribeChanges(first, withCounters, "T");
  EXPECT_NE(line.find(" sales1=0"), std::string::npos) << line;
  EXPECT_NE(line.find(" totalSales=5490"), std::string::npos) << line;
  EXPECT_EQ(line.find("state="), std::string::npos) << line;
}

TEST(PollOutput, StatusMarksFiguresItDoesNotHave) {
  PollSnapshot snapshot = Normal();
  // A question mark stands for signals that are not known. It differs from the dash, which says
  // that they are known and none is on.
  snapshot.signals.reset();
  EXPECT_EQ(FormatStatus(snapshot),
            "state    通常状態です. (status 0)\ninputs   ?\noutputs  ?\nlamps    lower off, upper off\n");
}

// After a tick whose exchanges failed, figures that come back unchanged are
// no news, and changed ones are.
TEST(PollOutput, FiguresAFailedTickLackedAreComparedWithTheLastKnown) {
  PollSnapshot known = Normal();
  known.counters = DeviceState{};
  PollSnapshot failed;
  failed.stateText = "通信エラーです.";
  failed.portStatus = 100;
  // The baseline keeps the failed tick's own state text and fills only the missing figures from
  // the last known snapshot.
  const PollSnapshot baseline = WithLastKnown(failed, known);
  EXPECT_EQ(baseline.signals, known.signals);
  EXPECT_EQ(baseline.lamps, known.lamps);
  ASSERT_TRUE(baseline.counters.has_value());
  EXPECT_EQ(baseline.stateText, "通信エラーです.");

  // Against the baseline the state differs and input 2 is new, so both are told. Output 7 and the
  // lamps match the last known figures and stay silent, as do the counters, which this snapshot
  // lacks.
  PollSnapshot back = Normal();
  back.signals->inputs[2] = true;
  EXPECT_EQ(DescribeChanges(baseline, back, "T"), "T state=通常状態です. inputs=2\n");
}

}  // namespace
}  // namespace rivo::cli
