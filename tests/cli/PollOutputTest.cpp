#include "cli/PollOutput.h"

#include <gtest/gtest.h>

namespace rivo::cli {
namespace {

PollSnapshot Normal() {
  PollSnapshot snapshot;
  snapshot.stateText = "通常状態です.";
  snapshot.poll.portStatus = 0;
  snapshot.poll.portSignals.outputs[7] = true;
  return snapshot;
}

TEST(PollOutput, StatusNamesTheStateTheSignalsThatAreOnAndTheLamps) {
  PollSnapshot snapshot = Normal();
  snapshot.poll.portSignals.inputs[0] = true;
  snapshot.poll.portSignals.inputs[5] = true;
  snapshot.poll.lampFlags.lower = true;
  EXPECT_EQ(FormatStatus(snapshot),
            "state    通常状態です. (status 0)\ninputs   0,5\noutputs  7\nlamps    lower on, upper off\n");
}

struct ChangeCase {
  const char* name;
  void (*change)(PollSnapshot&);
  const char* expected;  // after the time stamp; empty for no line
};

class Changes : public testing::TestWithParam<ChangeCase> {};

TEST_P(Changes, NameOnlyWhatDiffers) {
  PollSnapshot before = Normal();
  before.counters = DeviceState{};
  PollSnapshot now = before;
  GetParam().change(now);
  const std::string line = DescribeChanges(before, now, "T");
  EXPECT_EQ(line, *GetParam().expected == '\0' ? std::string{} : "T" + std::string(GetParam().expected) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    PollOutput, Changes,
    testing::Values(
        ChangeCase{"Nothing", [](PollSnapshot&) {}, ""},
        ChangeCase{"State",
                   [](PollSnapshot& s) {
                     s.stateText = "エラー12発生中です.";
                     s.poll.portStatus = 12;
                   },
                   " state=エラー12発生中です."},
        ChangeCase{"InputOn", [](PollSnapshot& s) { s.poll.portSignals.inputs[3] = true; }, " inputs=3"},
        ChangeCase{"OutputsOff", [](PollSnapshot& s) { s.poll.portSignals.outputs[7] = false; }, " outputs=-"},
        ChangeCase{"UpperLamp", [](PollSnapshot& s) { s.poll.lampFlags.upper = true; }, " upper=on"},
        ChangeCase{"InsertedAndTube",
                   [](PollSnapshot& s) {
                     s.counters->insertedAmount() = 100;
                     s.counters->tubeCount()[2] = 41;
                   },
                   " tube3=41 inserted=100"},
        ChangeCase{"SalesCounterAsTheUnitHoldsIt", [](PollSnapshot& s) { s.counters->salesCounter()[3] = 12345; },
                   " sales4=12345"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PollOutput, FirstLineSaysEverythingAndFirstCountersAreNews) {
  const PollSnapshot first = Normal();
  EXPECT_EQ(DescribeChanges(std::nullopt, first, "T"), "T state=通常状態です. inputs=- outputs=7 lower=off upper=off\n");
  PollSnapshot withCounters = first;
  withCounters.counters = DeviceState{};
  withCounters.counters->totalSales() = 5490;
  const std::string line = DescribeChanges(first, withCounters, "T");
  EXPECT_NE(line.find(" sales1=0"), std::string::npos) << line;
  EXPECT_NE(line.find(" totalSales=5490"), std::string::npos) << line;
  EXPECT_EQ(line.find("state="), std::string::npos) << line;
}

}  // namespace
}  // namespace rivo::cli
