#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sim/SimServer.h"
#include "tests/support/PtyPeer.h"
#include "ui/MainForm.h"
#include "ui/StringGrid.h"

namespace rivo::test {

// The window against a simulated unit on COM3 of a private port directory,
// the port open and the firmware version set as the connect step leaves them.
class UnitOnPty : public testing::Test {
 protected:
  static constexpr int kPort = 3;

  // A unit whose every value differs from the others and from the defaults.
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

  void Connect(int firmwareVersion, const sim::UnitState& unit) {
    sim = std::make_unique<sim::SimServer>(dir.Path(), kPort, sim::UnitModel(unit));
    ASSERT_TRUE(sim->Start());
    form.OpenPort(kPort);
    ASSERT_TRUE(form.PortOpen());
    form.DeviceState.firmwareVersion() = firmwareVersion;
  }
  void Connect(int firmwareVersion) { Connect(firmwareVersion, KnownUnit(firmwareVersion)); }

  template <class F>
  void ChangeUnit(F change) {
    sim->WithUnit([&](sim::UnitModel& unit) { change(unit.State()); });
  }

  // The texts of one grid column, rows first to last.
  [[nodiscard]] static std::vector<std::string> Column(const StringGrid& grid, int column, int firstRow,
                                                       int lastRow) {
    std::vector<std::string> texts;
    for (int row = firstRow; row <= lastRow; ++row) texts.push_back(grid.Cell(column, row).toStdString());
    return texts;
  }

  TempDir dir;
  std::unique_ptr<sim::SimServer> sim;
  MainForm form{PortMap(dir.Path(), false)};
};

}  // namespace rivo::test
