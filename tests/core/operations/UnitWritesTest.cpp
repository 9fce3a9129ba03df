/*
 * Drives the write operations over a real link to a simulated unit and checks three things: the
 * commands the unit recorded, the state the unit ends up with, and the record held on this side.
 * The fixture connects and reads everything first, then empties the command record, so each test
 * sees only the commands of its own operation. Prices and reference counts are entered into the
 * record before they are sent, and the tests keep those two steps apart. Several operations run
 * once per mode, because manual mode must leave the unit in host control.
 */
#include "core/operations/UnitWrites.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/device/UnitReads.h"
#include "core/operations/RecordEntries.h"
#include "sim/SimServer.h"
#include "tests/support/CommandSeries.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

using Series = std::vector<std::string>;

constexpr int kPort = 3;

using test::Join;
const Series& kFullRead = test::kFullReadSeries;

// The write series over the link against a simulated unit (firmware 200) on
// a pseudo-terminal, with the record read as a connection leaves it.
class UnitWritesTest : public testing::Test {
 protected:
  // Starts a unit with default state. A fixture that needs other values overrides this and calls
  // StartUnit itself, so that only one unit is started per test.
  void SetUp() override { StartUnit(sim::UnitState{}); }

  // The order matters: the unit must be running before the port is opened, and the port open
  // before the reads. A failed ASSERT leaves this function early, and googletest then skips the
  // test body because SetUp had a fatal failure.
  void StartUnit(const sim::UnitState& unit) {
    sim_ = std::make_unique<sim::SimServer>(dir_.Path(), kPort, sim::UnitModel(unit));
    ASSERT_TRUE(sim_->Start());
    ASSERT_TRUE(link_.OpenPort(kPort).Opened());
    static_cast<void>(ReadVersion(link_, state_));
    FullRead(link_, state_);
    // Drops the commands of the version read and full read above; otherwise every expected series
    // would have to begin with them.
    sim_->ClearRecord();
  }

  // Hands back a copy of the unit's state, so the values checked are those of one moment and are
  // not tied to the running simulation.
  [[nodiscard]] sim::UnitState Unit() { return sim_->WithUnit([](sim::UnitModel& unit) { return unit.State(); }); }
  [[nodiscard]] bool UnitInHostControl() {
    return sim_->WithUnit([](sim::UnitModel& unit) { return unit.HostControl(); });
  }

  // Declared first because the simulated unit and the link both take its path. Members are
  // destroyed in reverse order, so the link goes before the unit, and the directory goes last.
  test::TempDir dir_;
  std::unique_ptr<sim::SimServer> sim_;
  DeviceLink link_{PortMap(dir_.Path(), false)};
  DeviceState state_;
};

struct PriceCase {
  const char* name;
  // Empty when the operator's text gave no number, which must be refused just like a price out of
  // range.
  std::optional<std::int32_t> typed;
  PriceUnit unit;
  bool manualMode;
  PriceVerdict verdict;
  std::int32_t price;  // the record's and the unit's price of column 2 afterwards
  Series series;
};

class PriceWrite : public UnitWritesTest, public testing::WithParamInterface<PriceCase> {};

// As the window does it: the typed price is checked and stored, then written
// whatever the verdict, so a refused price sends the one the unit has.
TEST_P(PriceWrite, CheckedStoredAndWrittenInHostControl) {
  const PriceCase& c = GetParam();
  // Every refused row expects this price again, sent as 0096, since 150 is 9 * 16 + 6. If the
  // simulated unit's default changed, those rows would fail, so it is checked first.
  ASSERT_EQ(state_.columnPrice()[1], 150);
  EXPECT_EQ(EnterPrice(state_, 2, c.typed, c.unit), c.verdict);
  SendPrice(link_, state_, 2, c.manualMode);

  EXPECT_EQ(sim_->Record(), c.series);
  EXPECT_EQ(state_.columnPrice()[1], c.price);
  // Read from the unit itself, so a price that was stored in the record but never took effect in
  // the unit would show up here.
  EXPECT_EQ(Unit().columnPrice[1], c.price);
  EXPECT_EQ(UnitInHostControl(), c.manualMode);
}

// Prices go out as four hex digits: 1500 is 05DC and 6990 is 1B4E. In hundred-yen units 150 is
// refused because it is no multiple of 100, while 200 passes. Manual mode leaves out the closing
// RVU0.
INSTANTIATE_TEST_SUITE_P(
    Prices, PriceWrite,
    testing::Values(
        PriceCase{"Accepted", 1500, PriceUnit::TenYen, false, PriceVerdict::Accepted, 1500,
                  {"RVU1", "RVSP2=05DC", "RVU0"}},
        PriceCase{"HighestAccepted", 6990, PriceUnit::TenYen, false, PriceVerdict::Accepted, 6990,
                  {"RVU1", "RVSP2=1B4E", "RVU0"}},
        PriceCase{"ZeroAccepted", 0, PriceUnit::TenYen, false, PriceVerdict::Accepted, 0,
                  {"RVU1", "RVSP2=0000", "RVU0"}},
        PriceCase{"AboveHighestSendsTheOldPrice", 7000, PriceUnit::TenYen, false, PriceVerdict::NotValid, 150,
                  {"RVU1", "RVSP2=0096", "RVU0"}},
        PriceCase{"NoNumberSendsTheOldPrice", std::nullopt, PriceUnit::TenYen, false, PriceVerdict::NotValid, 150,
                  {"RVU1", "RVSP2=0096", "RVU0"}},
        PriceCase{"NotInHundredYenUnits", 150, PriceUnit::HundredYen, false, PriceVerdict::NotInHundredYenUnits, 150,
                  {"RVU1", "RVSP2=0096", "RVU0"}},
        PriceCase{"ManualModeStaysInHostControl", 200, PriceUnit::HundredYen, true, PriceVerdict::Accepted, 200,
                  {"RVU1", "RVSP2=00C8"}}),
    rivo::test::RowName());

// Columns count from 1, so 0 and 5 are the nearest numbers outside. The price of 100 lies within
// the accepted range, which leaves the column as the reason for the refusal. SendPrice has to
// check the column for itself, as it returns no verdict.
TEST_F(UnitWritesTest, PriceOfAColumnOutsideOneToFourIsNeitherStoredNorSent) {
  const DeviceState before = state_;
  EXPECT_EQ(EnterPrice(state_, 5, 100, PriceUnit::TenYen), PriceVerdict::NotValid);
  EXPECT_EQ(EnterPrice(state_, 0, 100, PriceUnit::TenYen), PriceVerdict::NotValid);
  SendPrice(link_, state_, 0, false);
  SendPrice(link_, state_, 5, false);
  EXPECT_EQ(state_.slot, before.slot);
  EXPECT_TRUE(sim_->Record().empty());
}

struct ReferenceCase {
  const char* name;
  int tube;
  std::optional<std::int32_t> typed;
  bool accepted;
};

class ReferenceEntry : public UnitWritesTest, public testing::WithParamInterface<ReferenceCase> {};

TEST_P(ReferenceEntry, StoredOnlyWhenTheLimitsAcceptItAndNothingSent) {
  const ReferenceCase& c = GetParam();
  DeviceState expected = state_;
  // Only an accepted row may touch the expected copy: the refused ones include an empty number,
  // and tubes 0 and 9, whose index would fall outside the array.
  if (c.accepted) expected.referenceCount()[static_cast<std::size_t>(c.tube - 1)] = *c.typed;
  EXPECT_EQ(EnterReferenceCount(state_, c.tube, c.typed), c.accepted);
  EXPECT_EQ(state_.slot, expected.slot);
  EXPECT_TRUE(sim_->Record().empty());
}

// The rows sit on both sides of the limits: 99 for the automatic tubes 1 to 4, and 9999 for the
// manual tubes 5 to 8.
INSTANTIATE_TEST_SUITE_P(References, ReferenceEntry,
                         testing::Values(ReferenceCase{"AutomaticHighest", 1, 99, true},
                                         ReferenceCase{"AutomaticAboveHighest", 4, 100, false},
                                         ReferenceCase{"ManualHighest", 8, 9999, true},
                                         ReferenceCase{"ManualAboveHighest", 5, 10000, false},
                                         ReferenceCase{"Negative", 6, -1, false},
                                         ReferenceCase{"NoNumber", 5, std::nullopt, false},
                                         ReferenceCase{"NumberBelowTheTubes", 0, 10, false},
                                         ReferenceCase{"NumberBeyondTheTubes", 9, 10, false}),
                         rivo::test::RowName());

// The 10 travels as hex 0A and must arrive in the unit as 10 again.
TEST_F(UnitWritesTest, SalesOptionsWrittenStoredAndTheUnitRestarts) {
  WriteSalesOptions(link_, {10, 1, 1});
  EXPECT_EQ(sim_->Record(), (Series{"RVU1", "RVSO1=0A", "RVSO3=01", "RVSO2=01", "RVW", "RVF", "RVF"}));
  EXPECT_EQ(Unit().salesOption, (std::array<int, 3>{10, 1, 1}));
  EXPECT_FALSE(UnitInHostControl()) << "the restart ends host control; nothing else does";
}

// Two counts are entered, yet all eight are sent. The other six carry what the full read found,
// for example 30 as 1E and 200 as 00C8, so they stay as they were in the unit.
TEST_F(UnitWritesTest, ReferenceCountsTheRecordHoldsWrittenStoredAndTheUnitRestarts) {
  ASSERT_TRUE(EnterReferenceCount(state_, 1, 50));
  ASSERT_TRUE(EnterReferenceCount(state_, 5, 1000));
  WriteReferenceCounts(link_, state_);
  EXPECT_EQ(sim_->Record(), (Series{"RVU1", "RVSM1=32", "RVSM2=1E", "RVSM3=1E", "RVSM4=14", "RVSM5=03E8",
                                    "RVSM6=00C8", "RVSM7=00C8", "RVSM8=0064", "RVW", "RVF", "RVF"}));
  EXPECT_EQ(Unit().referenceCount, (std::array<int, 8>{50, 30, 30, 20, 1000, 200, 200, 100}));
}

struct ModeCase {
  const char* name;
  bool manualMode;
  Series leave;  // what ends host control
};

class CounterClear : public UnitWritesTest, public testing::WithParamInterface<ModeCase> {};

// The callback notes how long the command record is when it runs. A single entry equal to the
// whole expected length proves both that it ran once and that no command followed it.
TEST_P(CounterClear, ClearsThenReadsEverythingAgain) {
  std::vector<std::size_t> recordAtCallback;
  SendCounterClear(link_, state_, GetParam().manualMode, [&] { recordAtCallback.push_back(sim_->Record().size()); });

  // In manual mode the leave part is empty, so the full read follows RVZ0 directly and the unit
  // stays in host control.
  const Series expected = Join({{"RVU1", "RVZ0"}, GetParam().leave, kFullRead});
  EXPECT_EQ(sim_->Record(), expected);
  EXPECT_EQ(recordAtCallback, std::vector<std::size_t>{expected.size()}) << "shown once, after the full read";
  EXPECT_EQ(state_.salesCounter()[0], 0);
  EXPECT_EQ(state_.totalSales(), 0);
  EXPECT_EQ(state_.changeMatchCount(), 0);
  EXPECT_EQ(UnitInHostControl(), GetParam().manualMode);
}

INSTANTIATE_TEST_SUITE_P(Modes, CounterClear,
                         testing::Values(ModeCase{"Monitor", false, {"RVU0"}}, ModeCase{"Manual", true, {}}),
                         rivo::test::RowName());

struct SettleCase {
  const char* name;
  bool refilled;
  bool manualMode;
  Series afterReport;
  int fullReads;
  std::int32_t autoTenYenTube;  // tube 0 afterwards: refilled to 40, or left at 25
};

class ChangeMatching : public UnitWritesTest, public testing::WithParamInterface<SettleCase> {
 protected:
  // Replaces the base SetUp without calling it, so the unit starts with these counts. Tube 1 is 40
  // - 25 = 15 short, tube 5 is 500 - 200 = 300 short, and tube 3 holds 45 - 30 = 15 too many.
  void SetUp() override {
    sim::UnitState unit;
    unit.referenceCount = {40, 30, 30, 20, 500, 200, 200, 100};
    unit.tubeCount = {25, 30, 45, 20, 200, 200, 200, 100};  // 15 and 300 short, 15 surplus
    StartUnit(unit);
  }
};

TEST_P(ChangeMatching, ReportThenTheOperatorsAnswer) {
  const SettleCase& c = GetParam();
  const ChangeMatchReport report = StartChangeMatching(link_, state_);
  EXPECT_EQ(sim_->Record(), (Series{"RVU1", "RVER"}));
  EXPECT_EQ(report.changeMatchCount, 11);
  // Only missing coins appear here: tube 3 has a surplus and is listed as 0, not as -15.
  EXPECT_EQ(report.shortage, (TubeLayout{15, 0, 0, 0, 300, 0, 0, 0}));
  EXPECT_EQ(report.totalSales, state_.totalSales());

  // Separates the two halves, so that the series below holds only what the operator's answer
  // caused.
  sim_->ClearRecord();
  int shown = 0;
  FinishChangeMatching(link_, state_, c.refilled, c.manualMode, [&] { ++shown; });
  EXPECT_EQ(sim_->Record(), c.afterReport);
  EXPECT_EQ(shown, c.fullReads);
  EXPECT_EQ(state_.tubeCount()[0], c.autoTenYenTube);
  EXPECT_EQ(state_.tubeCount()[2], 30) << "the surplus was paid out";
  EXPECT_EQ(UnitInHostControl(), c.manualMode);
}

// A refill adds RVEJ and a full read of its own before the RVEQ that the other answers begin with,
// so the callback runs twice and tube 1 ends at its reference of 40. Without a refill it stays at
// 25, although the surplus of tube 3 is still paid out.
INSTANTIATE_TEST_SUITE_P(
    Answers, ChangeMatching,
    testing::Values(SettleCase{"Refilled", true, false, Join({{"RVEJ"}, kFullRead, {"RVEQ"}, kFullRead, {"RVU0"}}), 2, 40},
                    SettleCase{"NotRefilled", false, false, Join({{"RVEQ"}, kFullRead, {"RVU0"}}), 1, 25},
                    SettleCase{"ManualMode", false, true, Join({{"RVEQ"}, kFullRead}), 1, 25}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo
