#pragma once

#include <cstdint>

#include "sim/UnitState.h"

namespace rivo::test {

// A unit whose values all differ from one another and from the simulator's
// defaults, so that a value read into the wrong slot or cell shows.
[[nodiscard]] inline sim::UnitState KnownUnit(int firmwareVersion, std::int32_t configFlags = 0) {
  sim::UnitState unit;
  unit.firmwareVersion = firmwareVersion;
  unit.configFlags = configFlags;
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

}  // namespace rivo::test
