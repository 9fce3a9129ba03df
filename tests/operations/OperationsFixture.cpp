/*
 * Gives the operation tests a real window, its value dialog and a simulated unit, and ways to wait
 * for them. Form and server meet in the port directory: both are built on the path of portDir.
 * ConnectTo has to come before Record, UnitState or WaitForTicks, because `unit` is null until
 * then. Waiting goes through RunUntil, which keeps Qt's event loop turning.
 */
#include "tests/operations/OperationsFixture.h"

#include <QComboBox>
#include <QTest>
#include <algorithm>

namespace rivo::test {

namespace {

constexpr std::chrono::milliseconds k5ms{5};

[[nodiscard]] int CountOf(const Series& record, const std::string& command) {
  return static_cast<int>(std::count(record.begin(), record.end(), command));
}

}  // namespace

bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    // The deadline is looked at only after `done` has failed, so a condition met during the last
    // wait still counts.
    if (std::chrono::steady_clock::now() > deadline) return false;
    QTest::qWait(static_cast<int>(k5ms.count()));
  }
  return true;
}

sim::UnitState BalancedUnit() {
  sim::UnitState state;
  state.tubeCount = state.referenceCount;
  return state;
}

OperationsTest::OperationsTest() {
  form = std::make_unique<MainForm>(PortMap(portDir.path().toStdString(), false));
  dialog = std::make_unique<DataSetDialog>();
  form->UseDialog(dialog.get());
  form->show();
}

OperationsTest::~OperationsTest() {
  // The form holds a plain pointer to the dialog, so it goes first; the members' own order would
  // destroy the dialog before it.
  form.reset();
  dialog.reset();
  if (unit) unit->Stop();
}

void OperationsTest::ConnectTo(const sim::UnitState& state, std::chrono::milliseconds restart) {
  sim::UnitTiming timing;
  timing.restart = restart;
  unit = std::make_unique<sim::SimServer>(portDir.path().toStdString(), kUnitPort, sim::UnitModel(state, timing));
  ASSERT_TRUE(unit->Start());
  Reconnect();
}

void OperationsTest::Reconnect() {
  ASSERT_TRUE(RunUntil([this] {
    return unit->WithUnit([](sim::UnitModel& model) {
      // Brings the model up to the present before its phase is read.
      model.Advance(sim::UnitModel::Clock::now());
      return model.CurrentPhase() == sim::Phase::Ready;
    });
  }));
  Run([this] { form->ConBtnClick(); }, {});
  ASSERT_EQ(form->ConBtnTag, 1) << "not connected to the unit";
  ClearRecord();
}

void OperationsTest::ChooseManualMode() {
  QTest::keyClick(form->PanelMode, Qt::Key_Down);
  ASSERT_TRUE(form->ManualMode());
  ClearRecord();
}

std::vector<SeenWindow> OperationsTest::Run(const std::function<void()>& operation, std::vector<Answer> answers) {
  ModalAnswerer answerer(std::move(answers));
  // Windows may come up before ConnectTo, when there is no unit to ask.
  answerer.SetMark([this] { return unit ? unit->Record().size() : 0; });
  operation();
  for (const SeenWindow& window : answerer.Unexpected()) {
    ADD_FAILURE() << "a window without an answer: \"" << window.title.toStdString() << "\" "
                  << (window.isDialog ? window.label : window.text).toStdString();
  }
  EXPECT_EQ(answerer.AnswersLeft(), 0u) << "fewer windows came up than answers were given";
  return answerer.Seen();
}

sim::UnitState OperationsTest::UnitState() {
  return unit->WithUnit([](sim::UnitModel& model) { return model.State(); });
}

bool OperationsTest::WaitForTicks(int count) {
  // Counts on from the ticks already recorded: with 3 there and `count` 2, it waits for 5.
  const int target = CountOf(Record(), "RVP") + count;
  return RunUntil([&] { return CountOf(Record(), "RVP") >= target; });
}

}  // namespace rivo::test
