#pragma once

#include "tests/support/WindowFixture.h"

namespace rivo::test {

// The window against a unit on COM3 whose every value differs from the others
// and from the defaults, the port open and the firmware version set as the
// connect step leaves them, but no poll timer running.
class KnownUnitTest : public WindowTest {
 protected:
  [[nodiscard]] static sim::UnitState KnownUnit(int firmwareVersion) {
    sim::UnitState unit;
    unit.firmwareVersion = firmwareVersion;
    unit.configFlags = 0;
    unit.columnPrice = {100, 1500, 6990, 0};
    unit.salesCounter = {0, 7, 12345, 65535};
    unit.salesOption = {10, 1, 1};
    unit.tubeCount = {35, 28, 40, 255, 520, 180, 0, 65535};
    unit.referenceCount = {30, 31, 32, 20, 500, 201, 202, 100};
    unit.maximumCount = {50, 51, 52, 53, 2000, 999, 998, 997};
    unit.totalSales = 123456;
    unit.totalRefunds = 7890;
    unit.changeMatchCount = 12345;
    unit.insertedCoins = {1, 1, 1, 1};  // 660 yen
    return unit;
  }

  void Connect(int firmwareVersion) {
    ASSERT_TRUE(AddUnit(kUnitPort, KnownUnit(firmwareVersion)).Running());
    OpenPortOnly(firmwareVersion);
  }
};

}  // namespace rivo::test
