/*
 * Works the port panel of the window with simulated mouse events and mode changes, then checks
 * three things: the commands the unit recorded, the window's port image and the lamp pixels on the
 * canvas. A typical test connects a unit with chosen inputs, enters manual mode, notes the length
 * of the record and looks only at what came after. The mouse counts in manual mode alone, where
 * hovering puts a ring on an input lamp and a left click flips the input. Poll ticks add to the
 * same record, so exact comparisons come before any wait for ticks.
 */
#include <QComboBox>
#include <QTest>

#include "window/iopanel/PanelGeometry.h"
#include "tests/support/LampPixels.h"
#include "tests/support/WindowFixture.h"
#include "window/widgets/ImageView.h"
#include "tests/support/RowName.h"

namespace rivo::test {
namespace {

class PortPanelTest : public WindowTest {
 protected:
  // A unit on COM3 with these inputs driven, connected, its inputs shown.
  sim::SimServer& ConnectWithInputs(std::uint8_t inputs) {
    sim::UnitState state;
    state.inputs = inputs;
    sim::SimServer& unit = AddUnit(3, state);
    ConnectTo(3);
    return unit;
  }

  // What the unit heard from `from` on.
  [[nodiscard]] static Series HeardSince(const sim::SimServer& unit, std::size_t from) {
    const Series record = unit.Record();
    // If `from` lies beyond the end of the record, it is cut back to the record's size and the
    // result is empty; without that the iterator would run past the end.
    return Series(record.begin() + static_cast<std::ptrdiff_t>(std::min(from, record.size())), record.end());
  }

  [[nodiscard]] bool InputLampShows(int row, rivo::Lamp lamp) const {
    const QImage& canvas = View().IoPanelView()->Canvas();
    return ShowsLamp(canvas, InputLampPlace(row, canvas.width()), Picture(lamp));
  }

  // The point is relative to the picture widget, so places on the canvas can be passed as they
  // are.
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(View().IoPanelView(), button, {}, at);
  }
};

struct ManualModeCase {
  const char* name;
  std::uint8_t inputs;
  const char* pattern;
};

class EnterManualModeTest : public PortPanelTest, public testing::WithParamInterface<ManualModeCase> {};

TEST_P(EnterManualModeTest, DrivesEveryInputAsShownThenEntersHostControl) {
  sim::SimServer& unit = ConnectWithInputs(GetParam().inputs);
  // Noted after connecting, so the commands of the handshake do not count.
  const std::size_t before = unit.Record().size();
  ChooseMode(1);
  EXPECT_TRUE(View().ManualMode());
  // The order is part of the check: first all eight inputs as the panel shows them, then RVU1,
  // which gives the host control.
  EXPECT_EQ(HeardSince(unit, before), (Series{GetParam().pattern, "RVU1"}));
  EXPECT_TRUE(unit.WithUnit([](sim::UnitModel& model) { return model.HostControl(); }));
}

// The leftmost digit is input 7, so the pattern reads like the mask in binary: 0x21 is 0010 0001,
// inputs 5 and 0, and goes out as 00100001.
INSTANTIATE_TEST_SUITE_P(Inputs, EnterManualModeTest,
                         testing::Values(ManualModeCase{"Inputs0And7On", 0x81, "RVX10000001"},
                                         ManualModeCase{"Inputs0And5On", 0x21, "RVX00100001"},
                                         ManualModeCase{"AllOff", 0x00, "RVX00000000"},
                                         ManualModeCase{"AllOn", 0xFF, "RVX11111111"}),
                         rivo::test::RowName());

TEST_F(PortPanelTest, MonitorModeLeavesHostControl) {
  sim::SimServer& unit = ConnectWithInputs(0);
  ChooseMode(1);
  const std::size_t before = unit.Record().size();
  ChooseMode(0);
  EXPECT_FALSE(View().ManualMode());
  // Leaving takes this one command; no input pattern goes with it.
  EXPECT_EQ(HeardSince(unit, before), Series{"RVU0"});
  EXPECT_FALSE(unit.WithUnit([](sim::UnitModel& model) { return model.HostControl(); }));
}

// Without a port an exchange reaches nothing anyway; what matters here is
// that a mode change then leaves the panel as it was: the inputs as last
// shown, no ring, the lamps as drawn.
TEST_F(PortPanelTest, ModeChangeWithoutAPortSendsNothingAndLeavesThePanelAlone) {
  // The unit is there but ConnectTo is not called, so anything in its record would have come from
  // the mode changes.
  sim::SimServer& unit = AddUnit(3);
  // Set in the port image without drawing it: the canvas still shows these lamps dark. A mode
  // change that redrew the lamps would turn them green and fail the canvas comparison at the end.
  View().PortImage().inputs[0] = true;
  View().PortImage().inputs[5] = true;
  const rivo::PortImage shown = View().PortImage();
  const QImage canvas = View().IoPanelView()->Canvas().copy();

  View().PanelModeBox()->setCurrentIndex(1);
  // Called directly, so the test does not depend on how the window notices a change of the box.
  View().ApplyPanelMode();
  View().PanelModeBox()->setCurrentIndex(0);
  View().ApplyPanelMode();
  EXPECT_TRUE(unit.Record().empty());
  EXPECT_FALSE(View().ManualMode());  // disabled: never manual
  EXPECT_EQ(View().PortImage().inputs, shown.inputs);
  EXPECT_EQ(View().PortImage().outputs, shown.outputs);
  EXPECT_EQ(View().PortImage().hovered, -1);
  EXPECT_EQ(View().IoPanelView()->Canvas(), canvas);
}

struct LampClickCase {
  const char* name;
  std::uint8_t inputs;
  int row;
  const char* pattern;
  bool onAfter;
};

class LampClickTest : public PortPanelTest, public testing::WithParamInterface<LampClickCase> {};

TEST_P(LampClickTest, LeftClickFlipsOneInput) {
  const LampClickCase& c = GetParam();
  sim::SimServer& unit = ConnectWithInputs(c.inputs);
  ChooseMode(1);
  // Taken after the mode change, whose own pattern and RVU1 would otherwise be counted as the
  // click's.
  const std::size_t before = unit.Record().size();
  Click(InputLampCentre(c.row));

  EXPECT_EQ(HeardSince(unit, before), Series{c.pattern});
  EXPECT_EQ(View().PortImage().inputs[static_cast<std::size_t>(c.row)], c.onAfter);
  // The click also leaves the mouse on the lamp, so the flipped lamp is expected with its ring.
  EXPECT_EQ(View().PortImage().hovered, c.row);
  EXPECT_TRUE(InputLampShows(c.row, c.onAfter ? Lamp::GreenRinged : Lamp::DarkRinged));
  // The unit drove the input as asked, so the next tick agrees.
  ASSERT_TRUE(WaitForTicks(unit, 1));
  EXPECT_EQ(View().PortImage().inputs[static_cast<std::size_t>(c.row)], c.onAfter);
}

// A star takes the place of each input that was not clicked, with input 7 on the left. Input 3 is
// therefore the digit after 7 - 3 = 4 stars. In that case the other seven inputs are all on, which
// shows that their state is not sent along.
INSTANTIATE_TEST_SUITE_P(Lamps, LampClickTest,
                         testing::Values(LampClickCase{"Input0OffGoesOn", 0x00, 0, "RVX*******1", true},
                                         LampClickCase{"Input7OnGoesOff", 0x80, 7, "RVX0*******", false},
                                         LampClickCase{"Input3OffGoesOn", 0xF7, 3, "RVX****1***", true},
                                         LampClickCase{"Input5OnGoesOff", 0x20, 5, "RVX**0*****", false}),
                         rivo::test::RowName());

struct HitCase {
  const char* name;
  int x;  // from w / 2
  int y;
  int lamp;  // -1: none
};

class HitAreaTest : public PortPanelTest, public testing::WithParamInterface<HitCase> {};

TEST_P(HitAreaTest, ClickCountsOnlyInsideTheLamp) {
  sim::SimServer& unit = ConnectWithInputs(0);
  ChooseMode(1);
  // 251 / 2 rounds down to 125, the left edge of the input lamps; an offset of 12 is thus x 137,
  // the last column that still counts.
  const int half = View().IoPanelView()->Canvas().width() / 2;
  const std::size_t before = unit.Record().size();
  Click(QPoint(half + GetParam().x, GetParam().y));

  const Series heard = HeardSince(unit, before);
  // A miss must do nothing at all: no command goes out and no ring appears.
  if (GetParam().lamp < 0) {
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(View().PortImage().hovered, -1);
  } else {
    // Has to stop the test on failure, since front() of an empty series is undefined.
    ASSERT_EQ(heard.size(), 1U);
    // Three characters of "RVX" come first, then input 7 down to input 0. For lamp 2 that is index
    // 3 + 7 - 2 = 8.
    EXPECT_EQ(heard.front()[3 + 7 - GetParam().lamp], '1') << heard.front();
    EXPECT_EQ(View().PortImage().hovered, GetParam().lamp);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, HitAreaTest,
    testing::Values(HitCase{"RightEdgeStillOn", 12, 56, 0}, HitCase{"PastTheRightEdge", 13, 56, -1},
                    HitCase{"LeftEdgeStillOn", 0, 56, 0}, HitCase{"PastTheLeftEdge", -1, 56, -1},
                    HitCase{"BottomEdgeOfLamp2", 6, 62 + 30 * 2, 2}, HitCase{"BelowLamp2", 6, 63 + 30 * 2, -1},
                    HitCase{"TopEdgeOfLamp4", 6, 50 + 30 * 4, 4}, HitCase{"AboveLamp4", 6, 49 + 30 * 4, -1},
                    HitCase{"BottomEdgeOfLamp7", 6, 272, 7}, HitCase{"BelowLamp7", 6, 273, -1},
                    HitCase{"AboveEveryLamp", 6, 20, -1}),
    rivo::test::RowName());

struct OtherButtonCase {
  const char* name;
  Qt::MouseButton button;
};

class OtherButtonTest : public PortPanelTest, public testing::WithParamInterface<OtherButtonCase> {};

TEST_P(OtherButtonTest, ShowsTheRingButFlipsNothing) {
  sim::SimServer& unit = ConnectWithInputs(0);
  ChooseMode(1);
  const std::size_t before = unit.Record().size();
  // The position alone decides about the ring, the button only about the flip.
  Click(InputLampCentre(2), GetParam().button);
  EXPECT_TRUE(HeardSince(unit, before).empty());
  EXPECT_FALSE(View().PortImage().inputs[2]);
  EXPECT_EQ(View().PortImage().hovered, 2);
  EXPECT_TRUE(InputLampShows(2, Lamp::DarkRinged));
}

INSTANTIATE_TEST_SUITE_P(Buttons, OtherButtonTest,
                         testing::Values(OtherButtonCase{"Right", Qt::RightButton},
                                         OtherButtonCase{"Middle", Qt::MiddleButton}),
                         rivo::test::RowName());

TEST_F(PortPanelTest, HoverRingFollowsTheMouseInManualMode) {
  // 0x02 is input 1 alone, so the lamp hovered first is lit and lamp 4 further down is dark; both
  // ringed pictures get checked.
  ConnectWithInputs(0x02);
  ChooseMode(1);
  QTest::mouseMove(View().IoPanelView(), InputLampCentre(1));
  EXPECT_EQ(View().PortImage().hovered, 1);
  EXPECT_TRUE(InputLampShows(1, Lamp::GreenRinged));

  QTest::mouseMove(View().IoPanelView(), InputLampCentre(1) + QPoint(0, 15));
  EXPECT_EQ(View().PortImage().hovered, -1);
  EXPECT_TRUE(InputLampShows(1, Lamp::Green));

  QTest::mouseMove(View().IoPanelView(), InputLampCentre(4));
  EXPECT_TRUE(InputLampShows(4, Lamp::DarkRinged));
  // Ticks keep the ring where the mouse is.
  ASSERT_TRUE(WaitForTicks(Unit(3), 1));
  EXPECT_TRUE(InputLampShows(4, Lamp::DarkRinged));
}

// How the operator ends hovering over an input lamp in manual mode.
enum class HoverEnd { MonitorMode, Disconnect, MouseLeavesThePicture };

struct HoverEndCase {
  const char* name;
  HoverEnd end;
  int row;           // the lamp hovered: input 3 is on, input 4 off
  bool ticksFollow;  // still connected: poll ticks redraw the lamps afterwards
};

class HoverEndTest : public PortPanelTest, public testing::WithParamInterface<HoverEndCase> {
 protected:
  // Onto the page beside the panel: the picture gets a leave event.
  void MoveOffThePicture() { QTest::mouseMove(View().SettingsPage(), QPoint(20, 280)); }

  // There is no default: a new value without a case would leave the mouse on the lamp, and the
  // test would fail at its check of `hovered`.
  void End(HoverEnd end) {
    switch (end) {
      case HoverEnd::MonitorMode:
        ChooseMode(0);
        return;
      case HoverEnd::Disconnect:
        ClickConnectButton();
        return;
      case HoverEnd::MouseLeavesThePicture:
        MoveOffThePicture();
        return;
    }
  }
};

TEST_P(HoverEndTest, RingGoesAndNoTickBringsItBack) {
  const int row = GetParam().row;
  // 0x08 is bit 3, so input 3 is on and the other lamp used here, 4, is off.
  sim::SimServer& unit = ConnectWithInputs(0x08);
  const bool on = row == 3;
  ChooseMode(1);
  // From off the picture: a move to where the mouse already is moves nothing.
  MoveOffThePicture();
  QTest::mouseMove(View().IoPanelView(), InputLampCentre(row));
  // The ring must be there first, otherwise its absence after End() would prove nothing.
  ASSERT_EQ(View().PortImage().hovered, row);
  ASSERT_TRUE(InputLampShows(row, on ? Lamp::GreenRinged : Lamp::DarkRinged));

  End(GetParam().end);
  const Lamp plain = on ? Lamp::Green : Lamp::Dark;
  EXPECT_EQ(View().PortImage().hovered, -1);
  EXPECT_TRUE(InputLampShows(row, plain));
  // Disconnecting stops the polling, so waiting for ticks would fail in that case.
  if (GetParam().ticksFollow) {
    ASSERT_TRUE(WaitForTicks(unit, 2));
    EXPECT_TRUE(InputLampShows(row, plain));
  }
  // What the window shows agrees with the canvas.
  const QImage shown = View().IoPanelView()->grab().toImage().convertToFormat(View().IoPanelView()->Canvas().format());
  EXPECT_TRUE(ShowsLamp(shown, InputLampPlace(row, shown.width()), Picture(plain)));
}

// Lamp 3 has to fall back to plain green and lamp 4 to plain dark.
INSTANTIATE_TEST_SUITE_P(Ends, HoverEndTest,
                         testing::Values(HoverEndCase{"LeavingManualMode", HoverEnd::MonitorMode, 4, true},
                                         HoverEndCase{"Disconnecting", HoverEnd::Disconnect, 3, false},
                                         HoverEndCase{"MouseLeavingThePicture", HoverEnd::MouseLeavesThePicture,
                                                      3, true}),
                         rivo::test::RowName());

TEST_F(PortPanelTest, MonitorModeIgnoresTheMouse) {
  sim::SimServer& unit = ConnectWithInputs(0);
  const QImage before = View().IoPanelView()->Canvas().copy();
  // No wait for ticks may come between this reading and the one below, because polling would
  // lengthen the record too.
  const std::size_t heard = unit.Record().size();
  QTest::mouseMove(View().IoPanelView(), InputLampCentre(0));
  Click(InputLampCentre(0));
  EXPECT_EQ(unit.Record().size(), heard);
  EXPECT_EQ(View().PortImage().hovered, -1);
  EXPECT_FALSE(View().PortImage().inputs[0]);
  EXPECT_EQ(View().IoPanelView()->Canvas(), before);
}

TEST_F(PortPanelTest, OutputAndSquareLampsIgnoreTheMouseInManualMode) {
  sim::SimServer& unit = ConnectWithInputs(0);
  ChooseMode(1);
  const int w = View().IoPanelView()->Canvas().width();
  const std::size_t heard = unit.Record().size();
  for (const QPoint place : {OutputLampPlace(0, w), OutputLampPlace(7, w), UpperSquareLampPlace(w),
                             LowerSquareLampPlace(w)}) {
    // Six pixels in from the corner is the middle of a 12 pixel lamp, so these clicks surely land
    // on the picture.
    Click(place + QPoint(6, 6));
  }
  EXPECT_EQ(unit.Record().size(), heard);
  EXPECT_EQ(View().PortImage().hovered, -1);
}

// No unit is connected here, so this is the panel as the window first draws it.
TEST_F(PortPanelTest, PanelStartsDarkWithEveryLampOff) {
  const QImage& canvas = View().IoPanelView()->Canvas();
  const int w = canvas.width();
  // The fixed coordinates in the panel tests are worked out for this size.
  EXPECT_EQ(canvas.size(), QSize(251, 290));
  for (int row = 0; row < kSignalCount; ++row) {
    EXPECT_TRUE(ShowsLamp(canvas, OutputLampPlace(row, w), Picture(Lamp::Dark))) << row;
    EXPECT_TRUE(ShowsLamp(canvas, InputLampPlace(row, w), Picture(Lamp::Dark))) << row;
  }
  EXPECT_TRUE(ShowsLamp(canvas, UpperSquareLampPlace(w), Picture(Lamp::SquareDark)));
  EXPECT_TRUE(ShowsLamp(canvas, LowerSquareLampPlace(w), Picture(Lamp::SquareDark)));
  EXPECT_EQ(View().PortImage().hovered, -1);
}

}  // namespace
}  // namespace rivo::test
