/*
 * Sets up the real main window against simulated units and drives it through mouse, keyboard and
 * the event loop. A unit is published in the temporary port directory, the window connects to it,
 * and tests then read the unit's record of the commands it heard. Since polling goes on adding to
 * that record, the helpers clear it at known points and count ticks from the present total.
 */
#include "tests/support/WindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "window/iopanel/PanelGeometry.h"
#include "window/widgets/ImageView.h"
#include "window/widgets/StringGrid.h"

namespace rivo::test {

sim::UnitState BalancedUnit() {
  sim::UnitState state;
  state.tubeCount = state.referenceCount;
  return state;
}

void WindowTest::SetUp() {
  ASSERT_TRUE(portDir.isValid());
  mainWindow = std::make_unique<MainWindow>(PortMap(portDir.path().toStdString(), false));
  dialog = std::make_unique<ValueEntryDialog>();
  mainWindow->UseDialog(dialog.get());
  mainWindow->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow.get()));
  // Looked up at each call, as a test adds its unit only later; without a unit on kUnitPort the
  // mark is 0.
  modals.SetMark([this] { return units_.contains(kUnitPort) ? units_.at(kUnitPort)->Record().size() : 0; });
}

void WindowTest::TearDown() {
  // The window was given a plain pointer to the dialog, so it goes before the dialog does.
  mainWindow.reset();
  dialog.reset();
  units_.clear();
}

sim::SimServer& WindowTest::AddUnit(int portNumber, const sim::UnitState& state, sim::UnitTiming timing) {
  auto unit = std::make_unique<sim::SimServer>(portDir.path().toStdString(), portNumber,
                                               sim::UnitModel(state, timing));
  // EXPECT, since ASSERT cannot be used in a function that returns a value; StartAndConnect checks
  // Running() itself.
  EXPECT_TRUE(unit->Start()) << "no unit on COM" << portNumber;
  return *(units_[portNumber] = std::move(unit));
}

sim::UnitState WindowTest::UnitState() {
  return Unit().WithUnit([](sim::UnitModel& model) { return model.State(); });
}

void WindowTest::ClickConnectButton() { QTest::mouseClick(View().ConnectButton(), Qt::LeftButton); }

void WindowTest::ConnectTo(int portNumber) {
  Run([this] { ClickConnectButton(); }, {});
  ASSERT_TRUE(View().Connected()) << "not connected to the unit";
  ASSERT_TRUE(WaitForTicks(Unit(portNumber), 1));
}

void WindowTest::StartAndConnect(const sim::UnitState& state, std::chrono::milliseconds restart) {
  sim::UnitTiming timing;
  timing.restart = restart;
  ASSERT_TRUE(AddUnit(kUnitPort, state, timing).Running());
  Reconnect();
}

void WindowTest::Reconnect() {
  ASSERT_TRUE(RunUntil([this] {
    return Unit().WithUnit([](sim::UnitModel& model) {
      // Moves the model on to the present before asking for its phase, so that a restart whose
      // time has passed counts as over.
      model.Advance(sim::UnitModel::Clock::now());
      return model.CurrentPhase() == sim::Phase::Ready;
    });
  }));
  Run([this] { ClickConnectButton(); }, {});
  ASSERT_TRUE(View().Connected()) << "not connected to the unit";
  ClearRecord();
}

void WindowTest::OpenPortOnly(int firmwareVersion) {
  View().OpenPort(kUnitPort);
  ASSERT_TRUE(View().PortOpen());
  View().DeviceState().firmwareVersion() = firmwareVersion;
}

bool WindowTest::WaitForTicks(sim::SimServer& unit, int count) {
  auto polls = [&unit] {
    const Series record = unit.Record();
    return static_cast<int>(std::count(record.begin(), record.end(), "RVP"));
  };
  // Counted from what is there now: with 4 polls heard and `count` 2 it waits for 6, so the record
  // must not be cleared meanwhile.
  const int target = polls() + count;
  return RunUntil([&] { return polls() >= target; });
}

void WindowTest::ChooseMode(int item) {
  const int from = View().PanelModeBox()->currentIndex();
  if (item == from) return;
  // One key press moves one item, so the wanted item must be next to the current one.
  QTest::keyClick(View().PanelModeBox(), item > from ? Qt::Key_Down : Qt::Key_Up);
}

void WindowTest::ChooseManualMode() {
  ChooseMode(1);
  ASSERT_TRUE(View().ManualMode());
  ClearRecord();
}

void WindowTest::ShowPage(int index) {
  View().Pages()->setCurrentIndex(index);
  QApplication::processEvents();
}

std::vector<std::string> WindowTest::Column(const StringGrid& grid, int column, int firstRow, int lastRow) {
  std::vector<std::string> texts;
  for (int row = firstRow; row <= lastRow; ++row) texts.push_back(grid.Cell(column, row).toStdString());
  return texts;
}

QPoint WindowTest::InputLampCentre(int row) const {
  return InputLampPlace(row, View().IoPanelView()->Canvas().width()) + QPoint(LampSize / 2, LampSize / 2);
}

}  // namespace rivo::test
