/*
 * Drives the device reads over a real link against a simulated unit and compares two things: the
 * commands the unit recorded, in order, and the DeviceState the read filled. A test starts the
 * unit first, then lets the link, the state and the simulator's record pass through a full read, a
 * counter refresh or a poll. These reads run to their end even when replies fail, leaving zeros
 * behind, so the tests check the whole series as well as the values. The poll tests add the tick
 * count that decides when a refresh goes before a poll.
 */
#include "core/device/UnitReads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/SimServer.h"
#include "tests/support/KnownUnit.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

using Series = std::vector<std::string>;

// Given both to the simulated unit and to OpenPort; the two must agree for the link to find the
// unit.
constexpr int kPort = 3;

// The known unit with flags that are neither 0 nor the automatic change
// matching bit alone, so that a flag read into the wrong slot shows.
[[nodiscard]] sim::UnitState KnownUnit(int firmwareVersion) { return test::KnownUnit(firmwareVersion, 0x42); }

// The commands a full read must send, in order: 18 without the refund total, 19 with it. RVREB
// belongs between RVREA and RVREC, so it is added before the tail.
[[nodiscard]] Series FullReadSeries(bool withRefunds) {
  Series series{"RVQ", "RVRP1", "RVRP2", "RVRP3", "RVRP4", "RVRC1", "RVRC2", "RVRC3", "RVRC4",
                "RVRO1", "RVRO2", "RVRO3", "RVREA"};
  if (withRefunds) series.push_back("RVREB");
  series.insert(series.end(), {"RVREC", "RVMN", "RVMS", "RVMX", "RVC"});
  return series;
}

// Seven commands, or eight with the refund total. Prices, options and flags are missing on
// purpose, since a refresh leaves the settings alone.
[[nodiscard]] Series CounterRefreshSeries(bool withRefunds) {
  Series series{"RVRC1", "RVRC2", "RVRC3", "RVRC4", "RVREA"};
  if (withRefunds) series.push_back("RVREB");
  series.insert(series.end(), {"RVMN", "RVC"});
  return series;
}

[[nodiscard]] Series Join(std::initializer_list<Series> pieces) {
  Series all;
  for (const Series& piece : pieces) all.insert(all.end(), piece.begin(), piece.end());
  return all;
}

// The link against a simulated unit on a pseudo-terminal: no window, no Qt.
class UnitReadsTest : public testing::Test {
 protected:
  // The unit must be started before the port is opened, because the link connects to the
  // pseudo-terminal the simulator serves in dir_.
  void StartUnit(const sim::UnitState& unit) {
    sim_ = std::make_unique<sim::SimServer>(dir_.Path(), kPort, sim::UnitModel(unit));
    ASSERT_TRUE(sim_->Start());
    ASSERT_TRUE(link_.OpenPort(kPort).Opened());
  }

  // Declared first because link_ takes its path on construction. Members are destroyed in reverse
  // order, so the link and the simulator are gone before the directory.
  test::TempDir dir_;
  std::unique_ptr<sim::SimServer> sim_;
  DeviceLink link_{PortMap(dir_.Path(), false)};
  DeviceState state_;
};

struct FirmwareCase {
  const char* name;
  int firmware;
  const char* versionText;
  bool withRefunds;
};

class FullReadByFirmware : public UnitReadsTest, public testing::WithParamInterface<FirmwareCase> {};

// Firmware 199 and 200 stand on either side of the version from which the refund total is asked,
// so the two rows pin that boundary.
TEST_P(FullReadByFirmware, VersionThenEverySlotInTheUnitsOrder) {
  const FirmwareCase& c = GetParam();
  StartUnit(KnownUnit(c.firmware));
  state_.totalRefunds() = 99;  // left from another unit: must not survive an old firmware's read

  // Must come before FullRead: it stores the firmware version in the state, and that decides
  // whether RVREB is sent.
  EXPECT_NE(ReadVersion(link_, state_).find(c.versionText), std::string::npos);
  EXPECT_EQ(state_.firmwareVersion(), c.firmware);
  FullRead(link_, state_);

  EXPECT_EQ(sim_->Record(), Join({{"RVV"}, FullReadSeries(c.withRefunds)}));
  // Built from a second KnownUnit and not from anything read over the link. Comparing the whole
  // slot array also catches a value written to a slot that is not set here.
  DeviceState expected;
  const sim::UnitState unit = KnownUnit(c.firmware);
  std::ranges::copy(unit.columnPrice, expected.columnPrice().begin());
  std::ranges::copy(unit.salesCounter, expected.salesCounter().begin());
  std::ranges::copy(unit.tubeCount, expected.tubeCount().begin());
  std::ranges::copy(unit.referenceCount, expected.referenceCount().begin());
  std::ranges::copy(unit.maximumCount, expected.maximumCount().begin());
  std::ranges::copy(unit.salesOption, expected.salesOption().begin());
  expected.totalSales() = 123456;
  expected.changeMatchCount() = 12345;
  // For firmware 199 the 99 put in above must have become 0, although the unit was not asked for a
  // refund total.
  expected.totalRefunds() = c.withRefunds ? 7890 : 0;
  expected.insertedAmount() = 660;
  expected.configFlags() = 0x42;
  expected.firmwareVersion() = c.firmware;
  EXPECT_EQ(state_.slot, expected.slot);
}

INSTANTIATE_TEST_SUITE_P(Firmware, FullReadByFirmware,
                         testing::Values(FirmwareCase{"Older", 199, "ver1.99", false},
                                         FirmwareCase{"FirstWithRefunds", 200, "ver2.00", true}),
                         rivo::test::RowName());

// A foreign header fails every exchange at once (a silent unit would cost
// the read time-out nineteen times over, to the same effect).
TEST_F(UnitReadsTest, FullReadWithoutAValidReplyRunsToItsEndAndReadsZero) {
  StartUnit(KnownUnit(200));
  state_.firmwareVersion() = 200;
  // A leftover value that has to be overwritten with 0, which shows that a failed exchange does
  // not keep the old figure.
  state_.columnPrice()[0] = 777;
  sim_->Faults().Always({sim::FaultKind::UnknownHeader});
  FullRead(link_, state_);
  EXPECT_EQ(sim_->Record(), FullReadSeries(true));
  // The firmware version stays at 200 because a full read does not send RVV and so has no reason
  // to touch it.
  DeviceState zero;
  zero.firmwareVersion() = 200;
  EXPECT_EQ(state_.slot, zero.slot);
}

TEST_F(UnitReadsTest, CounterRefreshSetsOnlyTheCounters) {
  StartUnit(KnownUnit(200));
  state_.firmwareVersion() = 200;
  FullRead(link_, state_);
  sim_->WithUnit([](sim::UnitModel& unit) {
    sim::UnitState& s = unit.State();
    s.salesCounter = {1, 2, 3, 4};
    s.tubeCount = {5, 6, 7, 8, 9, 10, 11, 12};
    s.totalSales = 500;
    s.totalRefunds = 40;
    // One coin in the third place gives the inserted amount of 100 expected below.
    s.insertedCoins = {0, 0, 1, 0};
    s.columnPrice = {10, 20, 30, 40};  // a setting: the refresh must not read it
    s.changeMatchCount = 3;
  });
  // Copied before the refresh, so each slot not changed below must keep its old value. The new
  // prices and the change match count of 3 would show here if the refresh read them.
  DeviceState expected = state_;
  // Drops the commands of the full read, so that the record below holds the refresh alone.
  sim_->ClearRecord();

  CounterRefresh(link_, state_);

  EXPECT_EQ(sim_->Record(), CounterRefreshSeries(true));
  std::ranges::copy(std::array{1, 2, 3, 4}, expected.salesCounter().begin());
  std::ranges::copy(std::array{5, 6, 7, 8, 9, 10, 11, 12}, expected.tubeCount().begin());
  expected.totalSales() = 500;
  expected.totalRefunds() = 40;
  expected.insertedAmount() = 100;
  EXPECT_EQ(state_.slot, expected.slot);
}

TEST_F(UnitReadsTest, CounterRefreshOfAnOlderUnitAsksNoRefundTotal) {
  StartUnit(KnownUnit(123));
  state_.firmwareVersion() = 123;
  // Must fall to 0 without RVREB being sent, as in a full read of an old unit.
  state_.totalRefunds() = 55;
  CounterRefresh(link_, state_);
  EXPECT_EQ(sim_->Record(), CounterRefreshSeries(false));
  EXPECT_EQ(state_.totalRefunds(), 0);
}

TEST_F(UnitReadsTest, EveryFifthTickRefreshesTheCountersBeforeThePoll) {
  StartUnit(KnownUnit(200));
  state_.firmwareVersion() = 200;
  int tickCounter = 0;
  // Holds the length of the unit's record at each callback, which shows both how often it ran and
  // at what point in the exchanges. Here one entry of 16 is right: four polls of two commands and
  // a refresh of eight.
  std::vector<std::size_t> recordAtCallback;
  const auto callback = [&] { recordAtCallback.push_back(sim_->Record().size()); };
  for (int tick = 1; tick <= 5; ++tick) static_cast<void>(PollTick(link_, state_, tickCounter, callback));

  const Series poll{"RVY", "RVP"};
  EXPECT_EQ(sim_->Record(), Join({poll, poll, poll, poll, CounterRefreshSeries(true), poll}));
  // The callback ran once, after the refresh's exchanges and before the poll's.
  EXPECT_EQ(recordAtCallback, std::vector<std::size_t>{4 * poll.size() + CounterRefreshSeries(true).size()});
  EXPECT_EQ(tickCounter, 0);
  // The state began at zero, so this figure of the known unit can have come from the refresh
  // alone.
  EXPECT_EQ(state_.salesCounter()[3], 65535);
}

TEST_F(UnitReadsTest, PollReadsSignalsLampsAndTheUnitsState) {
  sim::UnitState unit = KnownUnit(200);
  // Inputs 0 and 5 are not mirror images of each other, so a reversed bit order would fail the
  // comparison below.
  unit.inputs = 0b0010'0001;  // inputs 0 and 5
  unit.lowerSquareLamp = true;
  unit.upperSquareLamp = false;
  StartUnit(unit);

  const PollReading reading = ReadPoll(link_);

  EXPECT_EQ(sim_->Record(), (Series{"RVY", "RVP"}));
  EXPECT_EQ(reading.portStatus, kAccepted);
  EXPECT_EQ(reading.lampFlags, (LampFlags{.lower = true, .upper = false}));
  EXPECT_EQ(reading.portSignals.inputs, (std::array<bool, 8>{true, false, false, false, false, true, false, false}));
  EXPECT_TRUE(reading.portSignals.outputs[7]) << "output 7 says the unit works normally";
}

struct PollFaultCase {
  const char* name;
  sim::Fault fault;
  ReplyStatus status;
};

class PollFault : public UnitReadsTest, public testing::WithParamInterface<PollFaultCase> {};

TEST_P(PollFault, StatusOfThePortExchangeIsTheUnitsState) {
  sim::UnitState unit = KnownUnit(200);
  // Turns every input on in the unit, so that signals read as off must come from the failed
  // exchange and not from the unit.
  unit.inputs = 0xFF;
  StartUnit(unit);
  // The fault hits RVP alone; RVY is still answered, and its result must not replace the status of
  // the port exchange.
  sim_->Faults().ForCommand("RVP", GetParam().fault);
  const PollReading reading = ReadPoll(link_);
  EXPECT_EQ(reading.portStatus, GetParam().status);
  if (GetParam().status == kNoValidReply) {
    EXPECT_EQ(reading.portSignals, PortSignals{}) << "no valid reply: every signal off";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PollFault,
    testing::Values(PollFaultCase{"Silent", {sim::FaultKind::Silence}, kNoValidReply},
                    PollFaultCase{"Resetting", {sim::FaultKind::Resetting}, kResetting},
                    PollFaultCase{"Settling", {sim::FaultKind::Settling}, kSettling},
                    PollFaultCase{"DeviceError", {.kind = sim::FaultKind::DeviceError, .errorNumber = 12}, 12},
                    PollFaultCase{"ForeignHeader", {sim::FaultKind::UnknownHeader}, kNoValidReply}),
    rivo::test::RowName());

// A count before the tick, whether the tick asks for a refresh, and the count left behind. The row
// starting at 7 shows that a count beyond the fifth tick also refreshes and goes back to 0, so it
// cannot run on for good.
struct TickCase {
  const char* name;
  int before;
  bool refresh;
  int after;
};

class TickCounting : public testing::TestWithParam<TickCase> {};

TEST_P(TickCounting, FifthTickRefreshesAndStartsAgain) {
  // A local copy, because CountPollTick changes the counter it is given.
  int counter = GetParam().before;
  EXPECT_EQ(CountPollTick(counter), GetParam().refresh);
  EXPECT_EQ(counter, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Ticks, TickCounting,
                         testing::Values(TickCase{"FirstAfterConnect", 0, false, 1},
                                         TickCase{"Fourth", 3, false, 4},
                                         TickCase{"Fifth", 4, true, 0},
                                         TickCase{"PastFifth", 7, true, 0}),
                         rivo::test::RowName());

}  // namespace
}  // namespace rivo
