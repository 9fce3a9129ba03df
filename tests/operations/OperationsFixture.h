#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "operations/DataSetDialog.h"
#include "sim/SimServer.h"
#include "tests/operations/ModalAnswerer.h"
#include "tests/operations/PollTicks.h"
#include "ui/MainForm.h"

namespace rivo::test {

inline constexpr int kUnitPort = 3;
inline constexpr std::chrono::milliseconds k300ms{300};
inline constexpr std::chrono::milliseconds k400ms{400};
inline constexpr std::chrono::milliseconds k5s{5000};

// Runs the event loop until `done` holds or `timeout` has passed.
bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = k5s);

// The unit's state as the simulator starts it, with the tubes exactly at
// their reference counts (no surplus, nothing short).
[[nodiscard]] sim::UnitState BalancedUnit();

// The real window, offscreen, with its value entry dialog, and a simulated
// unit on COM3 in a port directory of the test's own. Modal windows are
// answered through the event loop by a ModalAnswerer.
class OperationsTest : public testing::Test {
 protected:
  OperationsTest();
  ~OperationsTest() override;

  // Starts the unit with `state` and connects to it through the connect
  // button's handler; the unit restarts in `restart` after "RVF".
  void ConnectTo(const sim::UnitState& state = BalancedUnit(), std::chrono::milliseconds restart = k300ms);
  // Connects again (after a restart) once the unit is ready.
  void Reconnect();
  // The I/O port panel's manual mode, chosen as the operator does; the
  // record is cleared afterwards.
  void ChooseManualMode();

  // Runs `operation` while the answerer answers its modal windows in turn;
  // fails the test for a window without an answer or an answer not used.
  std::vector<SeenWindow> Run(const std::function<void()>& operation, std::vector<Answer> answers);

  [[nodiscard]] Series Record() const { return unit->Record(); }
  void ClearRecord() { unit->ClearRecord(); }
  [[nodiscard]] sim::UnitState UnitState();
  // Waits until the unit has heard `count` more poll ticks.
  bool WaitForTicks(int count);

  QTemporaryDir portDir;
  std::unique_ptr<sim::SimServer> unit;
  std::unique_ptr<MainForm> form;
  std::unique_ptr<DataSetDialog> dialog;
};

}  // namespace rivo::test
