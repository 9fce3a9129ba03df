// The core's reading and writing series against a simulated unit that a
// script started outside this program, on COMn: the exact commands in the
// unit's record file, and what a write leaves in the unit as the next full
// read finds it. Built where the tests cannot start a unit of their own
// (Windows, where the unit's pseudo-terminal is mapped as a COM port).
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/device/UnitReads.h"
#include "core/link/DeviceLink.h"
#include "core/operations/RecordEntries.h"
#include "core/operations/UnitWrites.h"
#include "tests/support/ExternalUnit.h"
#include "tests/support/CommandSeries.h"

namespace rivo {
namespace {

using Commands = std::vector<std::string>;

// The simulated unit's firmware version (ver2.00: it keeps a refund total).
constexpr std::int32_t kFirmware = 200;

class SeriesOnExternalUnit : public testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    unit = test::ExternalUnit::FromEnvironment(why);
    ASSERT_TRUE(unit) << why;
    const OpenResult opened = link.OpenPort(unit->Port());
    ASSERT_TRUE(opened.Opened()) << opened.device << " error " << opened.error;
    mark = unit->RecordMark();
  }

  std::optional<test::ExternalUnit> unit;
  std::uintmax_t mark = 0;
  DeviceLink link{PortMap({}, false)};
};

TEST_F(SeriesOnExternalUnit, VersionAndFullReadSendTheirSeriesAndFillTheRecord) {
  DeviceState state;
  const std::string version = ReadVersion(link, state);
  FullRead(link, state);
  EXPECT_EQ(state.firmwareVersion(), kFirmware) << version;
  EXPECT_EQ(unit->CommandsSince(mark),
            test::Join({{"RVV"}, test::kFullReadSeries}));
  // The simulated unit's maximum counts are all above 0: a full read that
  // lost the tube layouts would leave zeros.
  for (const std::int32_t maximum : state.maximumCount()) EXPECT_GT(maximum, 0);
}

TEST_F(SeriesOnExternalUnit, PriceWriteSendsItsSeriesAndTheUnitKeepsThePrice) {
  DeviceState state;
  state.firmwareVersion() = kFirmware;
  FullRead(link, state);
  const std::int32_t before = state.columnPrice()[1];
  ASSERT_NE(before, 1500) << "the price must differ from the one written";

  mark = unit->RecordMark();
  ASSERT_EQ(EnterPrice(state, 2, 1500, PriceUnit::TenYen), PriceVerdict::Accepted);
  SendPrice(link, state, 2, false);
  EXPECT_EQ(unit->CommandsSince(mark), (Commands{"RVU1", "RVSP2=05DC", "RVU0"}));

  DeviceState after;
  after.firmwareVersion() = kFirmware;
  FullRead(link, after);
  EXPECT_EQ(after.columnPrice()[1], 1500);

  // The unit is shared by the tests of this run: it gets its price back.
  ASSERT_EQ(EnterPrice(state, 2, before, PriceUnit::TenYen), PriceVerdict::Accepted);
  SendPrice(link, state, 2, false);
}

}  // namespace
}  // namespace rivo
