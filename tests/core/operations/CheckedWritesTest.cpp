// The write series that end at the first reply that does not count and leave
// host-control mode on every way out, over the link against the simulated
// unit on a pseudo-terminal.
#include "core/operations/CheckedWrites.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/operations/ChangeMatchingSeries.h"
#include "core/operations/SettingsWriteSeries.h"
#include "sim/SimServer.h"
#include "tests/support/CommandSeries.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

using Series = std::vector<std::string>;
using namespace std::chrono_literals;

constexpr int kPort = 3;
// The simulated restart takes 300 ms, far below the 5 s of kQuickWait, so a restart that goes well
// is over long before the wait gives up.
constexpr std::chrono::milliseconds kRestart{300};
constexpr RestartWaitTimes kQuickWait{5s, 20ms};

using test::Join;
using test::WithRestartPollsAsOne;
const Series& kFullRead = test::kFullReadSeries;

// Each test gets its own directory, simulated unit and open link. Tests judge a series twice: by
// the outcome it returns, and by the commands and state the simulator holds.
class CheckedWritesTest : public testing::Test {
 protected:
  // The simulator has to be running before the link opens the same port number in the same
  // directory. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    sim_ = std::make_unique<sim::SimServer>(dir_.Path(), kPort,
                                            sim::UnitModel(sim::UnitState{}, sim::UnitTiming{kRestart, 500ms}));
    ASSERT_TRUE(sim_->Start());
    ASSERT_TRUE(link_.OpenPort(kPort).Opened());
  }

  // Returns the state by value, so what a test compares is a snapshot that later commands do not
  // change.
  [[nodiscard]] sim::UnitState Unit() { return sim_->WithUnit([](sim::UnitModel& unit) { return unit.State(); }); }
  [[nodiscard]] bool InHostControl() {
    return sim_->WithUnit([](sim::UnitModel& unit) { return unit.HostControl(); });
  }
  [[nodiscard]] sim::Phase PhaseNow() {
    return sim_->WithUnit([](sim::UnitModel& unit) { return unit.CurrentPhase(); });
  }

  // The order of these members matters: sim_ and link_ both take their path from dir_, so it is
  // built first. Destruction runs backwards, which drops the link before the simulator and the
  // directory last.
  test::TempDir dir_;
  std::unique_ptr<sim::SimServer> sim_;
  DeviceLink link_{PortMap(dir_.Path(), false)};
};

TEST_F(CheckedWritesTest, PriceWrittenInHostControlAndLeft) {
  CheckedSeries series(link_);
  const WriteOutcome outcome = WritePrice(series, 2, 1500);
  EXPECT_TRUE(outcome.Done());
  EXPECT_EQ(outcome.hostControl, HostControlExit::Left);
  // 1500 is 05DC in hexadecimal (5 * 256 + 220), written as four digits. The outcome lists the
  // price write alone, while the simulator's record also holds the RVU1 and RVU0 around it.
  EXPECT_EQ(outcome.written, (Series{"RVSP2=05DC"}));
  EXPECT_EQ(sim_->Record(), (Series{"RVU1", "RVSP2=05DC", "RVU0"}));
  // Columns count from 1 in the command and from 0 in the array, so column 2 is index 1.
  EXPECT_EQ(Unit().columnPrice[1], 1500);
  EXPECT_FALSE(InHostControl());
}

// One fault on one command, with the end the series must report and the full list of commands the
// unit must have received.
struct PriceFault {
  const char* name;
  const char* command;
  sim::Fault fault;
  SeriesEnd end;
  Series record;
};

class PriceWithAFault : public CheckedWritesTest, public testing::WithParamInterface<PriceFault> {};

// Whatever went wrong, "RVU0" goes out once and the unit ends out of host
// control, also when the reply to a write it acted on came too late.
TEST_P(PriceWithAFault, EndsThereAndLeavesHostControl) {
  const PriceFault& c = GetParam();
  // The 1 limits the fault to the first such command; later ones are answered normally.
  sim_->Faults().ForCommand(c.command, c.fault, 1);
  CheckedSeries series(link_);
  const WriteOutcome outcome = WritePrice(series, 2, 1500);
  ASSERT_TRUE(outcome.end.has_value());
  EXPECT_EQ(*outcome.end, c.end);
  EXPECT_EQ(outcome.hostControl, HostControlExit::Left);
  EXPECT_EQ(sim_->Record(), c.record);
  EXPECT_FALSE(InHostControl());
}

// A refused or unanswered RVU1 keeps the price from being sent, yet RVU0 still goes out, since a
// late reply may hide a unit that did enter host control. A busy answer to the price counts as a
// refusal and is not tried again. The 900 ms delay outlasts the link's wait for a reply, so it
// ends like a foreign header does: without a valid reply.
INSTANTIATE_TEST_SUITE_P(
    CheckedWrites, PriceWithAFault,
    testing::Values(
        PriceFault{"HostControlRefused", "RVU1", {.kind = sim::FaultKind::DeviceError, .errorNumber = 12},
                   {SeriesEndKind::Refused, "RVU1", 12}, {"RVU1", "RVU0"}},
        PriceFault{"HostControlAnsweredTooLate", "RVU1", {.kind = sim::FaultKind::Delay, .delay = 900ms},
                   {SeriesEndKind::NoValidReply, "RVU1", kNoValidReply}, {"RVU1", "RVU0"}},
        PriceFault{"PriceRefused", "RVSP2=05DC", {.kind = sim::FaultKind::DeviceError, .errorNumber = 12},
                   {SeriesEndKind::Refused, "RVSP2=05DC", 12}, {"RVU1", "RVSP2=05DC", "RVU0"}},
        PriceFault{"PriceAnsweredBusy", "RVSP2=05DC", {.kind = sim::FaultKind::Resetting},
                   {SeriesEndKind::Refused, "RVSP2=05DC", kResetting}, {"RVU1", "RVSP2=05DC", "RVU0"}},
        PriceFault{"PriceAnsweredTooLate", "RVSP2=05DC", {.kind = sim::FaultKind::Delay, .delay = 900ms},
                   {SeriesEndKind::NoValidReply, "RVSP2=05DC", kNoValidReply}, {"RVU1", "RVSP2=05DC", "RVU0"}},
        PriceFault{"PriceWithAForeignHeader", "RVSP2=05DC", {.kind = sim::FaultKind::UnknownHeader},
                   {SeriesEndKind::NoValidReply, "RVSP2=05DC", kNoValidReply}, {"RVU1", "RVSP2=05DC", "RVU0"}}),
    rivo::test::RowName());

TEST_F(CheckedWritesTest, HostControlThatCannotBeLeftIsSaidSo) {
  sim_->Faults().ForCommand("RVSP2=05DC", {.kind = sim::FaultKind::DeviceError, .errorNumber = 12}, 1);
  // Leaving is tried twice, so the fault has to cover both attempts; with a count of 1 the second
  // RVU0 would be accepted and the unit would leave.
  sim_->Faults().ForCommand("RVU0", {.kind = sim::FaultKind::DeviceError, .errorNumber = 10}, 2);
  CheckedSeries series(link_);
  const WriteOutcome outcome = WritePrice(series, 2, 1500);
  EXPECT_EQ(outcome.hostControl, HostControlExit::MayRemain);
  // This is the status of the refused RVU0, kept apart from the 12 that ended the price write.
  EXPECT_EQ(outcome.leaveStatus, 10);
  EXPECT_TRUE(InHostControl());
  EXPECT_EQ(sim_->Record(), (Series{"RVU1", "RVSP2=05DC", "RVU0", "RVU0"}));
}

// Only an accepted "RVU0" takes the unit out of host-control mode: a busy one
// is tried once more, and a second busy one leaves the unit where it is.
struct BusyLeave {
  const char* name;
  sim::FaultKind busy;
  // How many RVU0 commands get the busy answer before the unit accepts one. With 0 the fault must
  // not fire at all.
  int busyReplies;
  HostControlExit exit;
  Series record;
};

class BusyLeaveTest : public CheckedWritesTest, public testing::WithParamInterface<BusyLeave> {};

TEST_P(BusyLeaveTest, OnlyAcceptedLeaves) {
  sim_->Faults().ForCommand("RVU0", {.kind = GetParam().busy}, GetParam().busyReplies);
  CheckedSeries series(link_);
  const WriteOutcome outcome = WritePrice(series, 2, 1500);
  // The write itself counts as done even when the unit stays in host control; the trouble with
  // leaving shows in hostControl alone.
  EXPECT_TRUE(outcome.Done());
  EXPECT_EQ(outcome.hostControl, GetParam().exit);
  EXPECT_EQ(InHostControl(), GetParam().exit == HostControlExit::MayRemain);
  EXPECT_EQ(sim_->Record(), GetParam().record);
}

// One busy reply and two busy replies give the same record, because the series stops after the
// second RVU0 either way. The exit value and the unit's own mode are what tell these cases apart.
INSTANTIATE_TEST_SUITE_P(
    Leave, BusyLeaveTest,
    testing::Values(
        BusyLeave{"SettlingOnceThenAccepted", sim::FaultKind::Settling, 1, HostControlExit::Left,
                  {"RVU1", "RVSP2=05DC", "RVU0", "RVU0"}},
        BusyLeave{"SettlingTwice", sim::FaultKind::Settling, 2, HostControlExit::MayRemain,
                  {"RVU1", "RVSP2=05DC", "RVU0", "RVU0"}},
        BusyLeave{"ChangeMatchingTwice", sim::FaultKind::ChangeMatching, 2, HostControlExit::MayRemain,
                  {"RVU1", "RVSP2=05DC", "RVU0", "RVU0"}},
        BusyLeave{"ResettingTwice", sim::FaultKind::Resetting, 2, HostControlExit::MayRemain,
                  {"RVU1", "RVSP2=05DC", "RVU0", "RVU0"}},
        BusyLeave{"AcceptedAtOnce", sim::FaultKind::Settling, 0, HostControlExit::Left,
                  {"RVU1", "RVSP2=05DC", "RVU0"}}),
    rivo::test::RowName());

TEST_F(CheckedWritesTest, NothingIsSentToLeaveOnceTheLineIsGone) {
  sim_->Faults().ForCommand("RVSP2=05DC", {.kind = sim::FaultKind::Unplug});
  CheckedSeries series(link_);
  const WriteOutcome outcome = WritePrice(series, 2, 1500);
  EXPECT_EQ(outcome.end->kind, SeriesEndKind::LineGone);
  EXPECT_EQ(outcome.hostControl, HostControlExit::MayRemain);
  // No RVU0 was sent on the dead line, so there is no status to report, not even a failed one.
  EXPECT_EQ(outcome.leaveStatus, std::nullopt);
  // The command reached the unit but its reply did not come back, so the series cannot know
  // whether the price was set and names the write as unconfirmed.
  EXPECT_EQ(outcome.unconfirmed, "RVSP2=05DC");
  EXPECT_EQ(sim_->Record(), (Series{"RVU1", "RVSP2=05DC"}));
}

TEST_F(CheckedWritesTest, AStopBetweenWritesLeavesHostControlBeforeTheNextWrite) {
  // The stop turns true once the unit has received RVU1 and the first write, so it is seen before
  // the second write.
  CheckedSeries series(link_, [this] { return sim_->Record().size() >= 2; });
  const BatchOutcome outcome =
      WriteAndRestart(series, SalesOptionCommands({2, 1, 0}), kQuickWait);
  // The end names RVSO3=00, the write that was due next and was not sent, and RVSO1=02, the last
  // one accepted. Option 3 goes out before option 2, which is why RVSO3 comes up here.
  EXPECT_EQ(outcome.write.end, (SeriesEnd{SeriesEndKind::Stopped, "RVSO3=00", kNoValidReply, {}, "RVSO1=02"}));
  EXPECT_EQ(outcome.restart, RestartOutcome::NotAsked);
  EXPECT_EQ(outcome.write.written, (Series{"RVSO1=02"}));
  EXPECT_EQ(sim_->Record(), (Series{"RVU1", "RVSO1=02", "RVU0"}));
  EXPECT_FALSE(InHostControl());
  // The unit accepted RVSO1=02 but still shows the old values, because the batch ended before RVW
  // and RVF. A batch cut short therefore changes no option.
  EXPECT_EQ(Unit().salesOption, (std::array<int, 3>{0, 0, 0}));
}

TEST_F(CheckedWritesTest, BatchStoredRestartedAndBackWithoutLeavingByHand) {
  CheckedSeries series(link_);
  const BatchOutcome outcome = WriteAndRestart(series, SalesOptionCommands({2, 1, 0}), kQuickWait);
  EXPECT_TRUE(outcome.write.Done());
  EXPECT_EQ(outcome.restart, RestartOutcome::Back);
  // The restart itself ends host-control mode, so the record below holds no RVU0.
  EXPECT_EQ(outcome.write.hostControl, HostControlExit::LeftByRestart);
  // How many times RV is polled during the restart depends on timing, so the polls are folded into
  // one before comparing.
  EXPECT_EQ(WithRestartPollsAsOne(sim_->Record()),
            (Series{"RVU1", "RVSO1=02", "RVSO3=00", "RVSO2=01", "RVW", "RVF", "RVF", "RV"}));
  EXPECT_EQ(Unit().salesOption, (std::array<int, 3>{2, 1, 0}));
}

// A unit whose adapter goes away as it restarts is found again as soon as the
// port is back. It never said it restarts, so host control is left by hand.
TEST_F(CheckedWritesTest, RestartWaitOpensAPortThatWentAwayAgain) {
  // The port returns after 500 ms, well within the 5 s wait, and the count of 1 keeps the unit
  // from being unplugged again.
  sim_->Faults().ForCommand("RVF", {.kind = sim::FaultKind::Unplug, .replugAfter = 500ms}, 1);
  CheckedSeries series(link_);
  const BatchOutcome outcome = WriteAndRestart(series, SalesOptionCommands({3, 0, 0}), kQuickWait);
  EXPECT_TRUE(outcome.write.Done());
  EXPECT_EQ(outcome.restart, RestartOutcome::Back);
  EXPECT_EQ(outcome.write.hostControl, HostControlExit::Left);
  // RVU0 comes after RV: host control is left only once the unit has answered again.
  EXPECT_EQ(WithRestartPollsAsOne(sim_->Record()),
            (Series{"RVU1", "RVSO1=03", "RVSO3=00", "RVSO2=00", "RVW", "RVF", "RV", "RVU0"}));
  EXPECT_FALSE(InHostControl());
  EXPECT_EQ(Unit().salesOption[0], 3);
}

TEST_F(CheckedWritesTest, AStopDuringTheRestartWaitStillLeavesHostControl) {
  // A restart of 10 s is longer than the 5 s wait, so the unit cannot come back in time and the
  // stop has to be what ends the wait.
  sim_->WithUnit([](sim::UnitModel& unit) { unit.SetTiming({10s, 500ms}); });
  CheckedSeries series(link_, [this] {
    const Series record = sim_->Record();
    // Counts the polls alone, so the stop falls inside the restart wait and not during the writes
    // before it.
    return std::count(record.begin(), record.end(), "RV") >= 2;
  });
  const BatchOutcome outcome = WriteAndRestart(series, ReferenceCountCommands(std::array<std::int32_t, 8>{
                                                           40, 30, 30, 20, 500, 200, 200, 100}),
                                               kQuickWait);
  EXPECT_EQ(outcome.restart, RestartOutcome::Stopped);
  EXPECT_EQ(outcome.write.end->kind, SeriesEndKind::Stopped);
  const Series record = sim_->Record();
  // Guards the iterator arithmetic below, which would run before the beginning of a shorter
  // record.
  ASSERT_GE(record.size(), 3u);
  // The stop is seen before a third poll, and RVU0 is the last command sent.
  EXPECT_EQ(Series(record.end() - 3, record.end()), (Series{"RV", "RV", "RVU0"}));
  EXPECT_EQ(std::count(record.begin(), record.end(), "RVU0"), 1);
}

TEST_F(CheckedWritesTest, RestartRefusedLeavesHostControlAndWaitsForNothing) {
  sim_->Faults().ForCommand("RVF", {.kind = sim::FaultKind::DeviceError, .errorNumber = 12}, 1);
  CheckedSeries series(link_);
  const BatchOutcome outcome = WriteAndRestart(series, SalesOptionCommands({1, 0, 0}), kQuickWait);
  // All option writes and RVW were accepted before this, so the refusal of RVF is what ends the
  // batch. Its error 12 is not retried, and without a restart there is nothing to poll for.
  EXPECT_EQ(outcome.write.end, (SeriesEnd{SeriesEndKind::Refused, "RVF", 12, {}, {}}));
  EXPECT_EQ(outcome.restart, RestartOutcome::NotAsked);
  EXPECT_EQ(sim_->Record(), (Series{"RVU1", "RVSO1=01", "RVSO3=00", "RVSO2=00", "RVW", "RVF", "RVU0"}));
  EXPECT_FALSE(InHostControl());
}

// The calls go in the order Start, Finish, End. Finish(true) asks for the refill, RVEJ; RVEQ then
// ends the change matching, and a full read follows each of the two. End closes the series with
// RVU0, and the unit must be ready again.
TEST_F(CheckedWritesTest, ChangeMatchingRefilledEndedAndLeft) {
  CheckedSeries series(link_);
  ChangeMatchingSeries matching(series, 200);
  const ValidRead<ChangeMatchReport> report = matching.Start();
  ASSERT_TRUE(report.Valid());
  EXPECT_EQ(report.Value().changeMatchCount, 11);
  EXPECT_TRUE(matching.Finish(true));
  const WriteOutcome outcome = matching.End();
  EXPECT_TRUE(outcome.Done());
  EXPECT_EQ(outcome.hostControl, HostControlExit::Left);
  EXPECT_EQ(sim_->Record(), Join({{"RVU1", "RVER", "RVEJ"}, kFullRead, {"RVEQ"}, kFullRead, {"RVU0"}}));
  EXPECT_EQ(PhaseNow(), sim::Phase::Ready);
}

struct MatchingFault {
  const char* name;
  const char* command;
  sim::Fault fault;
  Series record;
};

class ChangeMatchingWithAFault : public CheckedWritesTest, public testing::WithParamInterface<MatchingFault> {};

// A change matching that may have started is ended without refilling before
// host control is left, so the unit goes back to selling.
TEST_P(ChangeMatchingWithAFault, EndsTheChangeMatchingAndLeavesHostControl) {
  const MatchingFault& c = GetParam();
  sim_->Faults().ForCommand(c.command, c.fault, 1);
  CheckedSeries series(link_);
  ChangeMatchingSeries matching(series, 200);
  // Finish is called only after a valid start. When Start succeeded, the fault is still ahead, in
  // the refill or the read after it, so Finish must fail.
  if (matching.Start().Valid()) EXPECT_FALSE(matching.Finish(true));
  const WriteOutcome outcome = matching.End();
  ASSERT_TRUE(outcome.end.has_value());
  // The outcome keeps the command that failed first, although RVEQ and RVU0 may be sent and
  // accepted after it.
  EXPECT_EQ(outcome.end->command, c.command);
  EXPECT_EQ(outcome.hostControl, HostControlExit::Left);
  EXPECT_EQ(sim_->Record(), c.record);
  EXPECT_EQ(PhaseNow(), sim::Phase::Ready);
  EXPECT_FALSE(InHostControl());
}

// A refused RVER started nothing, so no RVEQ follows, but one answered too late may have started
// the change matching and has to be ended. In the last case the read stops at RVMN, the 16th
// command of the full read; reordering that series means changing the 16 too.
INSTANTIATE_TEST_SUITE_P(
    CheckedWrites, ChangeMatchingWithAFault,
    testing::Values(
        MatchingFault{"StartRefused", "RVER", {.kind = sim::FaultKind::DeviceError, .errorNumber = 14},
                      {"RVU1", "RVER", "RVU0"}},
        MatchingFault{"StartAnsweredTooLate", "RVER", {.kind = sim::FaultKind::Delay, .delay = 900ms},
                      {"RVU1", "RVER", "RVEQ", "RVU0"}},
        MatchingFault{"RefillRefused", "RVEJ", {.kind = sim::FaultKind::DeviceError, .errorNumber = 12},
                      {"RVU1", "RVER", "RVEJ", "RVEQ", "RVU0"}},
        MatchingFault{"ReadAfterRefillFailed", "RVMN", {.kind = sim::FaultKind::UnknownHeader},
                      Join({{"RVU1", "RVER", "RVEJ"}, Series(kFullRead.begin(), kFullRead.begin() + 16),
                            {"RVEQ", "RVU0"}})}),
    rivo::test::RowName());

TEST_F(CheckedWritesTest, TheSeriesLeavesHostControlEvenWhenTheCallerForgets) {
  CheckedSeries series(link_);
  {
    // The inner block ends this object's life before the record is checked, and its destructor is
    // what sends RVU0. The price 100 goes out as 0064.
    HostControlSeries hostControl(series);
    ASSERT_TRUE(hostControl.Enter());
    ASSERT_TRUE(hostControl.Write(cmd::SetPrice(1, 100)));
  }
  EXPECT_EQ(sim_->Record(), (Series{"RVU1", "RVSP1=0064", "RVU0"}));
  EXPECT_FALSE(InHostControl());
}

TEST_F(CheckedWritesTest, NothingToLeaveWhenStoppedBeforeHostControl) {
  // The stop is already true at the start, so not even RVU1 is sent. NotEntered sets this apart
  // from MayRemain, where the unit could still be in host control.
  CheckedSeries series(link_, [] { return true; });
  const WriteOutcome outcome = ClearCounters(series);
  EXPECT_EQ(outcome.hostControl, HostControlExit::NotEntered);
  EXPECT_EQ(outcome.end->kind, SeriesEndKind::Stopped);
  EXPECT_TRUE(sim_->Record().empty());
}

}  // namespace
}  // namespace rivo
