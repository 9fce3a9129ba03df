#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "window/iopanel/LampSet.h"
#include "window/widgets/ValueEntryDialog.h"
#include "sim/SimServer.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/PollTicks.h"
#include "tests/support/RunUntil.h"
#include "window/MainWindowTestView.h"

namespace rivo {
class StringGrid;
}

namespace rivo::test {

// The port of the unit most tests talk to.
inline constexpr int kUnitPort = 3;
// How long the simulated unit takes to restart after a batch write here:
// short, so that the tests that connect again wait little.
inline constexpr std::chrono::milliseconds kQuickRestart{300};
// How long a slow operator keeps a modal window open: long enough for poll
// ticks to run meanwhile.
inline constexpr std::chrono::milliseconds kSlowOperatorHold{400};
// The unit's state as the simulator starts it, with the tubes exactly at
// their reference counts (no surplus, nothing short).
[[nodiscard]] sim::UnitState BalancedUnit();

// The real window, offscreen and shown, with its value entry dialog, over a
// port directory of the test's own where simulated units are published as
// comN. Modal windows are answered through the event loop: by the answers
// given to Run, and otherwise a notice with OK and anything else dismissed;
// either way they are noted in modals.Seen().
class WindowTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // ---- simulated units ----
  // A unit on port n, started.
  sim::SimServer& AddUnit(int portNumber = kUnitPort, const sim::UnitState& state = {}, sim::UnitTiming timing = {});
  [[nodiscard]] sim::SimServer& Unit(int portNumber = kUnitPort) { return *units_.at(portNumber); }
  // What the unit on COM3 has heard, and its state.
  [[nodiscard]] Series Record() { return Unit().Record(); }
  void ClearRecord() { Unit().ClearRecord(); }
  [[nodiscard]] sim::UnitState UnitState();
  template <class F>
  void ChangeUnit(F change) {
    Unit().WithUnit([&](sim::UnitModel& unit) { change(unit.State()); });
  }

  // ---- connecting ----
  // Presses the connect button as the operator does.
  void ClickConnectButton();
  // Connects through the connect button (no window may come up) and waits for
  // the first poll tick of the unit on `portNumber`.
  void ConnectTo(int portNumber = kUnitPort);
  // Starts the unit on COM3 with `state`, restarting in `restart` after
  // "RVF", connects to it and clears its record.
  void StartAndConnect(const sim::UnitState& state = BalancedUnit(), std::chrono::milliseconds restart = kQuickRestart);
  // Connects again (after a restart) once the unit on COM3 is ready, and
  // clears its record.
  void Reconnect();
  // Leaves the port to the unit on COM3 open and the firmware version set as
  // connecting does, without the search, the full read or the poll timer.
  void OpenPortOnly(int firmwareVersion);
  // Waits until the unit has heard `count` more poll ticks ("RVP").
  bool WaitForTicks(sim::SimServer& unit, int count);
  bool WaitForTicks(int count) { return WaitForTicks(Unit(), count); }

  // ---- operating the window ----
  // Runs `operation` while its modal windows get `answers` in turn; fails the
  // test for a window without an answer or an answer not used.
  std::vector<SeenWindow> Run(const std::function<void()>& operation, std::vector<Answer> answers) {
    return modals.AnswerWhile(operation, std::move(answers));
  }
  // Selects a panelModeBox_ item as the operator does, with the keyboard.
  void ChooseMode(int item);
  // The I/O port panel's manual mode, chosen as the operator does; the
  // record of the unit on COM3 is cleared afterwards.
  void ChooseManualMode();
  // Brings a page to the front and lets its widgets lay themselves out.
  void ShowPage(int index);

  // ---- looking at the window ----
  // The window's controls and state, and the actions tests drive directly.
  [[nodiscard]] MainWindow::TestView View() const { return MainWindow::TestView(*mainWindow); }
  // The texts of one grid column, rows first to last.
  [[nodiscard]] static std::vector<std::string> Column(const StringGrid& grid, int column, int firstRow, int lastRow);
  [[nodiscard]] QPoint InputLampCentre(int row) const;
  [[nodiscard]] const QImage& Picture(rivo::Lamp lamp) const { return View().Lamps()[lamp]; }

  QTemporaryDir portDir;

 private:
  // Declared before the window: the window goes first.
  std::map<int, std::unique_ptr<sim::SimServer>> units_;

 protected:
  std::unique_ptr<ValueEntryDialog> dialog;
  std::unique_ptr<MainWindow> mainWindow;
  ModalAnswerer modals;
};

}  // namespace rivo::test
