// The settings read and the write of the differences over the link, against
// the simulated unit on a pseudo-terminal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/settings/SettingsReads.h"
#include "core/settings/SettingsWrite.h"
#include "sim/SimServer.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/CommandSeries.h"

namespace rivo {
namespace {

using Series = std::vector<std::string>;
using namespace std::chrono_literals;
using test::WithRestartPollsAsOne;

constexpr int kPort = 3;
constexpr RestartWaitTimes kQuickWait{5s, 20ms};
const Series& kSettingsRead = test::kSettingsReadSeries;

// Joins a simulated unit and a real DeviceLink through the same directory and port number, so the
// tests can check both what the link reports and which commands reached the unit.
class SettingsSeries : public testing::Test {
 protected:
  void SetUp() override {
    sim::UnitState unit;
    unit.configFlags = 4;  // a flag that is not the change-matching one: read, kept apart
    sim_ = std::make_unique<sim::SimServer>(dir_.Path(), kPort, sim::UnitModel(unit, sim::UnitTiming{300ms, 500ms}));
    // The simulated unit has to be up before the link opens its port. A fatal failure here in
    // SetUp also keeps the test body from running.
    ASSERT_TRUE(sim_->Start());
    ASSERT_TRUE(link_.OpenPort(kPort).Opened());
  }
  // Returns a copy of the unit's state at this moment, so call it after the write whose effect is
  // to be checked.
  [[nodiscard]] sim::UnitState Unit() { return sim_->WithUnit([](sim::UnitModel& unit) { return unit.State(); }); }

  // The order of these members matters: link_ is built from the directory's path, and on
  // destruction the link goes first, then the simulator, then the directory both of them use.
  test::TempDir dir_;
  std::unique_ptr<sim::SimServer> sim_;
  DeviceLink link_{PortMap(dir_.Path(), false)};
};

TEST_F(SettingsSeries, ReadHoldsTheSettingsAndNothingElse) {
  CheckedSeries series(link_);
  const ValidRead<DeviceState> read = ReadSettings(series);
  ASSERT_TRUE(read.Valid());
  // The whole record is compared, so an extra command or another order fails as well as a missing
  // one.
  EXPECT_EQ(sim_->Record(), kSettingsRead);
  const DeviceState& state = read.Value();
  EXPECT_EQ(std::vector<int>(state.columnPrice().begin(), state.columnPrice().end()), (std::vector<int>{120, 150, 500, 1500}));
  EXPECT_EQ(std::vector<int>(state.referenceCount().begin(), state.referenceCount().end()),
            (std::vector<int>{30, 30, 30, 20, 500, 200, 200, 100}));
  EXPECT_EQ(state.configFlags(), 4);
  EXPECT_EQ(state.salesCounter()[0], 0) << "not read, so not filled";
}

TEST_F(SettingsSeries, ReadEndsAtTheFirstReplyThatDoesNotCount) {
  sim_->Faults().ForCommand("RVRO2", {.kind = sim::FaultKind::DeviceError, .errorNumber = 12});
  CheckedSeries series(link_);
  const ValidRead<DeviceState> read = ReadSettings(series);
  ASSERT_FALSE(read.Valid());
  EXPECT_EQ(read.End().command, "RVRO2");
  // The refused command is the last one the unit saw: the read does not go on to the settings
  // after it.
  EXPECT_EQ(sim_->Record().back(), "RVRO2");
}

// The differences are given with column 4 first, yet column 1 is written first. Values go out in
// hexadecimal: 100 is 0064 and 2000 is 07D0. No RVW is sent, and RVU0 closes what RVU1 opened.
TEST_F(SettingsSeries, PricesAloneAreWrittenWithoutARestart) {
  CheckedSeries series(link_);
  const BatchOutcome batch =
      WriteDifferences(series, {{{SettingKind::Price, 4}, 1500, 2000}, {{SettingKind::Price, 1}, 120, 100}}, kQuickWait);
  EXPECT_TRUE(batch.write.Done());
  EXPECT_EQ(batch.restart, RestartOutcome::NotAsked);
  EXPECT_EQ(sim_->Record(), (Series{"RVU1", "RVSP1=0064", "RVSP4=07D0", "RVU0"}));
  EXPECT_EQ(Unit().columnPrice, (std::array<int, 4>{100, 150, 500, 2000}));
}

// Option 3 is written before option 2, and RVW follows once, after the last setting. A price in
// the same batch does not get a series of its own.
TEST_F(SettingsSeries, OptionsAndCountsGoWithThePricesBetweenOneHostControlAndOneRestart) {
  CheckedSeries series(link_);
  const BatchOutcome batch = WriteDifferences(series,
                                              {{{SettingKind::Price, 2}, 150, 1500},
                                               {{SettingKind::Option, 2}, 0, 1},
                                               {{SettingKind::Option, 3}, 0, 1},
                                               {{SettingKind::ReferenceCount, 5}, 500, 1000}},
                                              kQuickWait);
  EXPECT_TRUE(batch.write.Done());
  EXPECT_EQ(batch.restart, RestartOutcome::Back);
  EXPECT_EQ(WithRestartPollsAsOne(sim_->Record()),
            (Series{"RVU1", "RVSP2=05DC", "RVSO3=01", "RVSO2=01", "RVSM5=03E8", "RVW", "RVF", "RVF", "RV"}));
  const sim::UnitState unit = Unit();
  EXPECT_EQ(unit.columnPrice[1], 1500);
  EXPECT_EQ(unit.salesOption, (std::array<int, 3>{0, 1, 1}));
  // Settings are numbered from 1 and the arrays from 0, so tube 5 is index 4.
  EXPECT_EQ(unit.referenceCount[4], 1000);
}

}  // namespace
}  // namespace rivo
