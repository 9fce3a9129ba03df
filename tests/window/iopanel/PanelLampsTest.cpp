// The panel's lamps after each poll tick: the signals and square lamps the
// unit reported, and dark ones where the reply did not count.
#include <QStatusBar>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "window/iopanel/PanelGeometry.h"
#include "tests/support/LampPixels.h"
#include "tests/support/WindowFixture.h"
#include "window/widgets/ImageView.h"
#include "tests/support/RowName.h"

namespace rivo::test {
namespace {

using sim::Fault;
using sim::FaultKind;

class PanelLampsTest : public WindowTest {
 protected:
  // Each lamp of the panel against the masks (bit i = signal i) and flags.
  void ExpectLamps(unsigned inputs, unsigned outputs, bool upper, bool lower) {
    const QImage& canvas = View().IoPanelView()->Canvas();
    const int w = canvas.width();
    for (int row = 0; row < kSignalCount; ++row) {
      const bool in = (inputs >> row) & 1U;
      const bool out = (outputs >> row) & 1U;
      EXPECT_EQ(View().PortImage().inputs[static_cast<std::size_t>(row)], in) << "input " << row;
      EXPECT_EQ(View().PortImage().outputs[static_cast<std::size_t>(row)], out) << "output " << row;
      EXPECT_TRUE(ShowsLamp(canvas, InputLampPlace(row, w), Picture(in ? Lamp::Green : Lamp::Dark))) << "input " << row;
      EXPECT_TRUE(ShowsLamp(canvas, OutputLampPlace(row, w), Picture(out ? Lamp::Red : Lamp::Dark))) << "output " << row;
    }
    EXPECT_TRUE(ShowsLamp(canvas, UpperSquareLampPlace(w), Picture(upper ? Lamp::SquareGreen : Lamp::SquareDark)));
    EXPECT_TRUE(ShowsLamp(canvas, LowerSquareLampPlace(w), Picture(lower ? Lamp::SquareGreen : Lamp::SquareDark)));
  }

  // A unit on COM3 whose own flags light both square lamps, connected and
  // seen so after its first tick.
  void ConnectUnitWithBothLampsLit(sim::SimServer*& unit) {
    sim::UnitState state;
    state.lowerSquareLamp = true;
    state.upperSquareLamp = true;
    unit = &AddUnit(3, state);
    ConnectTo(3);
    ASSERT_TRUE(WaitForTicks(*unit, 1));
    ExpectLamps(0x00, 0x80, true, true);
  }
};

struct SignalCase {
  const char* name;
  std::uint8_t drivenInputs;
  bool emptyChangeTubes;  // no 10 and no 100 yen coins: outputs 5 and 6
  bool lowerLamp;
  bool upperLamp;
  unsigned inputs;   // as the panel must show them
  unsigned outputs;
};

class PortSignalsTest : public PanelLampsTest, public testing::WithParamInterface<SignalCase> {};

TEST_P(PortSignalsTest, LampsFollowTheUnitsReport) {
  const SignalCase& c = GetParam();
  sim::UnitState state;
  state.inputs = c.drivenInputs;
  state.lowerSquareLamp = c.lowerLamp;
  state.upperSquareLamp = c.upperLamp;
  if (c.emptyChangeTubes) {
    for (const int tube : {0, 2, 4, 6}) state.tubeCount[static_cast<std::size_t>(tube)] = 0;
  }
  sim::SimServer& unit = AddUnit(3, state);
  ConnectTo(3);
  ASSERT_TRUE(WaitForTicks(unit, 1));
  ExpectLamps(c.inputs, c.outputs, c.upperLamp, c.lowerLamp);
  EXPECT_EQ(View().StatusLine()->currentMessage(), QStringLiteral("通常状態です."));
}

INSTANTIATE_TEST_SUITE_P(
    Reports, PortSignalsTest,
    testing::Values(
        // "RVP" payload 0180: input 0 and output 7 (normal operation).
        SignalCase{"Input0AndOutput7", 0x01, false, false, false, 0x01, 0x80},
        // "RVY" 10: the first character lights the lower lamp, beside input 6.
        SignalCase{"LowerSquareLampFromTheFirstFlag", 0x00, false, true, false, 0x00, 0x80},
        SignalCase{"UpperSquareLampFromTheSecondFlag", 0x00, false, false, true, 0x00, 0x80},
        SignalCase{"AllInputsAndChangeOutSignals", 0xFF, true, true, true, 0xFF, 0xE0}),
    rivo::test::RowName());

TEST_F(PanelLampsTest, SilentPortReplyDarkensEveryLamp) {
  sim::UnitState state;
  state.inputs = 0xFF;
  sim::SimServer& unit = AddUnit(3, state);
  ConnectTo(3);
  ASSERT_TRUE(View().PortImage().inputs[0]);
  unit.Faults().ForCommand("RVP", Fault{FaultKind::Silence});
  ASSERT_TRUE(WaitForTicks(unit, 2));
  ExpectLamps(0x00, 0x00, false, false);
  EXPECT_EQ(View().StatusLine()->currentMessage(), QStringLiteral("通信エラーが起きています."));
}

TEST_F(PanelLampsTest, LampFlagsCutShortBeforeTheirCrLightNeither) {
  sim::SimServer* lit = nullptr;
  ASSERT_NO_FATAL_FAILURE(ConnectUnitWithBothLampsLit(lit));
  sim::SimServer& unit = *lit;

  Fault oneFlag{FaultKind::CutShort};
  oneFlag.keepBytes = 7;  // the header and the first flag, but no CR: no valid reply
  unit.Faults().ForCommand("RVY", oneFlag);
  ASSERT_TRUE(WaitForTicks(unit, 2));
  ExpectLamps(0x00, 0x80, false, false);
  EXPECT_EQ(View().StatusLine()->currentMessage(), QStringLiteral("通常状態です."));
}

// Every "RVY" from now on gets exactly `reply` back: the unit itself stays
// silent and the bytes follow as soon as the command has arrived, while the
// host still waits for its reply.
class ScriptedLampReply {
 public:
  ScriptedLampReply(sim::SimServer& unit, std::string reply) : unit_(unit) {
    unit.Faults().ForCommand("RVY", Fault{FaultKind::Silence});
    unit.SetTrace([heard = heard_](const std::string& command, const std::string&) {
      if (command != "RVY") return;
      {
        std::lock_guard lock(heard->mutex);
        ++heard->count;
      }
      heard->changed.notify_all();
    });
    sender_ = std::jthread([&unit, heard = heard_, reply = std::move(reply)](const std::stop_token& stop) {
      int answered = 0;
      std::unique_lock lock(heard->mutex);
      while (heard->changed.wait(lock, stop, [&] { return heard->count > answered; })) {
        ++answered;
        lock.unlock();
        unit.SendUnsolicited(reply);
        lock.lock();
      }
    });
  }
  ~ScriptedLampReply() {
    unit_.SetTrace({});
    sender_.request_stop();
  }
  ScriptedLampReply(const ScriptedLampReply&) = delete;
  ScriptedLampReply& operator=(const ScriptedLampReply&) = delete;

 private:
  struct Heard {
    std::mutex mutex;
    std::condition_variable_any changed;
    int count = 0;
  };
  sim::SimServer& unit_;
  std::shared_ptr<Heard> heard_ = std::make_shared<Heard>();
  std::jthread sender_;
};

struct LampReplyCase {
  const char* name;
  const char* reply;    // what the unit sends back for "RVY", CR included
  const char* payload;  // what the host reads from it
  bool upper;
  bool lower;
};

class LampReplyTest : public PanelLampsTest, public testing::WithParamInterface<LampReplyCase> {};

// The unit's own flags light both lamps; only the reply read decides.
TEST_P(LampReplyTest, OnlyTwoFlagsLightTheSquareLamps) {
  sim::SimServer* lit = nullptr;
  ASSERT_NO_FATAL_FAILURE(ConnectUnitWithBothLampsLit(lit));
  sim::SimServer& unit = *lit;

  const ScriptedLampReply scripted(unit, GetParam().reply);
  // The reply the ticks get, read the same way between two ticks.
  ASSERT_EQ(View().Link().Transact({"RVY", 2}).payload, GetParam().payload);
  ASSERT_TRUE(WaitForTicks(unit, 2));
  ExpectLamps(0x00, 0x80, GetParam().upper, GetParam().lower);
  EXPECT_EQ(View().StatusLine()->currentMessage(), QStringLiteral("通常状態です."));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, LampReplyTest,
    testing::Values(
        // Two flags: the scripted reply, not the unit's, is what the host read.
        LampReplyCase{"LowerFlagOnly", "OK   :10\r", "10", false, true},
        LampReplyCase{"UpperFlagOnly", "OK   :01\r", "01", true, false},
        // A payload of one character, even a lit one, lights neither.
        LampReplyCase{"OneLitCharacterLightsNeither", "OK   :1\r", "1", false, false},
        LampReplyCase{"EmptyPayloadLightsNeither", "OK   :\r", "", false, false}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo::test
