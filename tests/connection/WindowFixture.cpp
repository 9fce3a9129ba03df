/*
 * Drives the real main window against simulated units that share its temporary port directory. A
 * test adds units, connects, and waits through RunUntil, which keeps Qt's event loop going; the
 * series builders give command lists to compare with a unit's record. Message boxes are answered
 * by the BoxAnswerer meanwhile.
 */
#include "tests/connection/WindowFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "iopanel/PanelGeometry.h"
#include "ui/ImageView.h"

namespace rivo::test {
namespace {

inline constexpr std::chrono::milliseconds k5ms{5};

}  // namespace

// RVREB belongs directly behind RVREA, so the list is built in two parts around it: 18 commands
// without refunds, 19 with them.
Series FullReadSeries(bool withRefunds) {
  Series series{"RVQ", "RVRP1", "RVRP2", "RVRP3", "RVRP4", "RVRC1", "RVRC2", "RVRC3", "RVRC4",
                "RVRO1", "RVRO2", "RVRO3", "RVREA"};
  if (withRefunds) series.push_back("RVREB");
  for (const char* command : {"RVREC", "RVMN", "RVMS", "RVMX", "RVC"}) series.push_back(command);
  return series;
}

Series CounterRefreshSeries(bool withRefunds) {
  Series series{"RVRC1", "RVRC2", "RVRC3", "RVRC4", "RVREA"};
  if (withRefunds) series.push_back("RVREB");
  series.push_back("RVMN");
  series.push_back("RVC");
  return series;
}

Series Joined(std::initializer_list<Series> pieces) {
  Series joined;
  for (const Series& piece : pieces) joined.insert(joined.end(), piece.begin(), piece.end());
  return joined;
}

bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The condition is asked before the clock, so one that already holds succeeds with any timeout.
  // qWait handles events between the looks; a plain sleep would stop the window's timers.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QTest::qWait(static_cast<int>(k5ms.count()));
  }
  return true;
}

bool ShowsLamp(const QImage& canvas, QPoint place, const QImage& picture) {
  // A null picture is no match either, and the check keeps pixel(x, y) inside the picture.
  if (picture.size() != QSize(LampSize, LampSize)) return false;
  for (int y = 0; y < LampSize; ++y)
    for (int x = 0; x < LampSize; ++x)
      if (canvas.pixel(place.x() + x, place.y() + y) != picture.pixel(x, y)) return false;
  return true;
}

WindowTest::WindowTest() {
  form = std::make_unique<MainForm>(PortMap(portDir.path().toStdString(), false));
  form->show();
  boxes = std::make_unique<BoxAnswerer>();
}

WindowTest::~WindowTest() {
  // The window goes first, so that it never outlives the units it talks to.
  form.reset();
  units_.clear();
}

sim::SimServer& WindowTest::AddUnit(int portNumber) { return AddUnit(portNumber, sim::UnitState{}); }

sim::SimServer& WindowTest::AddUnit(int portNumber, sim::UnitState state) {
  auto unit =
      std::make_unique<sim::SimServer>(portDir.path().toStdString(), portNumber, sim::UnitModel(std::move(state)));
  EXPECT_TRUE(unit->Start());
  return *(units_[portNumber] = std::move(unit));
}

void WindowTest::ClickConBtn() { QTest::mouseClick(form->ConBtn, Qt::LeftButton); }

void WindowTest::ConnectTo(int portNumber) {
  ClickConBtn();
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_EQ(form->ConBtnTag, 1);
  ASSERT_TRUE(WaitForTicks(Unit(portNumber), 1));
}

bool WindowTest::WaitForTicks(sim::SimServer& unit, int count) {
  auto polls = [&unit] {
    const Series record = unit.Record();
    return static_cast<int>(std::count(record.begin(), record.end(), "RVP"));
  };
  // Polls already recorded do not count: with 5 in the record and a count of 2, the target is 7.
  const int target = polls() + count;
  return RunUntil([&] { return polls() >= target; });
}

void WindowTest::ChooseMode(int item) {
  const int from = form->PanelMode->currentIndex();
  if (item == from) return;
  // One key press moves one item, so the wanted item has to be next to the current one.
  QTest::keyClick(form->PanelMode, item > from ? Qt::Key_Down : Qt::Key_Up);
}

QPoint WindowTest::InputLampCentre(int row) const {
  // The lamp's place is its top left corner, hence the half size added in both directions.
  return InputLampPlace(row, form->Image1->Canvas().width()) + QPoint(LampSize / 2, LampSize / 2);
}

}  // namespace rivo::test
