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

#include "iopanel/LampSet.h"
#include "sim/SimServer.h"
#include "tests/connection/BoxAnswerer.h"
#include "ui/MainForm.h"

namespace rivo::test {

using Series = std::vector<std::string>;

inline constexpr std::chrono::milliseconds k5s{5000};

// The full read and the counter refresh as the unit hears them, with the
// refund total (firmware 200 on) or without.
[[nodiscard]] Series FullReadSeries(bool withRefunds);
[[nodiscard]] Series CounterRefreshSeries(bool withRefunds);
[[nodiscard]] Series Joined(std::initializer_list<Series> pieces);

// Runs the event loop until `done` holds or `timeout` has passed.
bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = k5s);

// Whether the 12 x 12 square at `place` on the panel shows `picture`.
[[nodiscard]] bool ShowsLamp(const QImage& canvas, QPoint place, const QImage& picture);

// The real window, offscreen, over a port directory of its own where
// simulated units are published as comN. Message boxes are answered with OK.
class WindowTest : public testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  // A unit on port n, started.
  sim::SimServer& AddUnit(int portNumber);
  sim::SimServer& AddUnit(int portNumber, sim::UnitState state);
  [[nodiscard]] sim::SimServer& Unit(int portNumber) { return *units_.at(portNumber); }

  void ClickConBtn();
  // Connects to the unit on `portNumber` and waits for the first poll tick.
  void ConnectTo(int portNumber);
  // Waits until the unit has heard `count` more poll ticks ("RVP").
  bool WaitForTicks(sim::SimServer& unit, int count);
  // Selects a PanelMode item as the operator does, with the keyboard.
  void ChooseMode(int item);
  [[nodiscard]] QPoint InputLampCentre(int row) const;
  [[nodiscard]] const QImage& Picture(rivo::Lamp lamp) const { return form->LampSet[lamp]; }

  QTemporaryDir portDir;
  std::unique_ptr<MainForm> form;
  std::unique_ptr<BoxAnswerer> boxes;

 private:
  std::map<int, std::unique_ptr<sim::SimServer>> units_;
};

}  // namespace rivo::test
