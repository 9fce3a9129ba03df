/*
 * Unplugs the simulated unit, plugs it in again and follows how the window recovers on its poll
 * ticks. While the line is lost the window still counts as connected and shows the communication
 * error. An accepted handshake then brings the whole connect series again, while a refused one
 * ends in the disconnected look. The fixture gathers status messages and ticks from the moment
 * Watch is called, and the tests clear the unit's record before the replug so that it holds only
 * what came after.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/WindowFixture.h"
#include "window/widgets/StringGrid.h"
#include "tests/support/RowName.h"

namespace rivo::test {
namespace {

using sim::Fault;
using sim::FaultKind;

const QString kCommunicationError = QStringLiteral("通信エラーが起きています.");
// Names COM3, so the tests that wait for it must use port 3.
const QString kReconnected = QStringLiteral("COM3に再接続しました.");
const Series kHandshakeAndVersion{"RV", "RVV"};

class ReconnectTest : public WindowTest {
 protected:
  // Every message the status line showed, in order, and the count of ticks.
  void Watch() {
    // Call this once in a test, before any wait that counts ticks: a second call would connect the
    // signals again and count each tick twice.
    QObject::connect(View().StatusLine(), &QStatusBar::messageChanged,
                     [this](const QString& text) { messages.push_back(text); });
    QObject::connect(View().PollTimer(), &QTimer::timeout, [this] { ++ticks; });
  }
  // Waits until the window has noticed the loss and tried to open the port
  // again on a few ticks of its own.
  void WaitUntilLostForTicks(int count) {
    ASSERT_TRUE(RunUntil([&] { return View().Link().LineLost(); }));
    // Counts from the moment the loss was noticed: with 4 ticks seen by then and a count of 3, the
    // wait ends at 7.
    const int from = ticks;
    ASSERT_TRUE(RunUntil([&] { return ticks >= from + count; }));
    EXPECT_EQ(View().StatusLine()->currentMessage(), kCommunicationError);
    EXPECT_TRUE(View().Connected());
  }
  // Searches all messages kept so far, because a later tick's text may already have replaced the
  // wanted one in the status line.
  [[nodiscard]] bool Showed(const QString& text) const {
    return std::find(messages.begin(), messages.end(), text) != messages.end();
  }

  std::vector<QString> messages;
  int ticks = 0;
};

// The record after the replug: the connect's series and then nothing but
// whole poll ticks.
void ExpectReconnectSeries(const Series& record) {
  const Series connectSeries = Join({kHandshakeAndVersion, FullReadSeries(true)});
  ASSERT_GE(record.size(), connectSeries.size());
  EXPECT_EQ(Series(record.begin(), record.begin() + static_cast<long>(connectSeries.size())), connectSeries);
  EXPECT_TRUE(StretchesWithTicksBetween(record, {connectSeries}));
}

TEST_F(ReconnectTest, LineLostWhilePollingComesBackWithTheConnectSeriesInMonitorMode) {
  sim::SimServer& unit = AddUnit(3);
  ConnectTo(3);
  // Leaves the mode box away from its starting state, so that the checks for index 0 and no manual
  // mode below show what the reconnect did.
  ChooseManualMode();
  Watch();

  unit.Unplug();
  WaitUntilLostForTicks(3);
  unit.ClearRecord();
  // Cleared while the line is still down, so a message found afterwards belongs to the replug.
  messages.clear();
  unit.Replug();

  ASSERT_TRUE(RunUntil([&] { return Showed(kReconnected); }));
  ASSERT_TRUE(WaitForTicks(unit, 2));
  ExpectReconnectSeries(unit.Record());
  EXPECT_TRUE(modals.Seen().empty());
  EXPECT_TRUE(View().Connected());
  EXPECT_EQ(View().ConnectionStatus()->text(), QStringLiteral("COM3接続中"));
  EXPECT_TRUE(View().UnitVersion()->text().contains(QStringLiteral("ver2.00")))
      << View().UnitVersion()->text().toStdString();
  EXPECT_EQ(View().PanelModeBox()->currentIndex(), 0);
  EXPECT_TRUE(View().PanelModeBox()->isEnabled());
  EXPECT_FALSE(View().ManualMode());
  // The next tick's own text follows the reconnect's.
  ASSERT_TRUE(RunUntil([&] { return View().StatusLine()->currentMessage() == QStringLiteral("通常状態です."); }));
}

TEST_F(ReconnectTest, LineLostDuringTheFullReadShowsNoUnreadZerosAndReadsAgain) {
  sim::UnitState state = BalancedUnit();
  // Four different prices, so that a price shown too early or in the wrong row would be noticed.
  state.columnPrice = {120, 150, 100, 130};
  sim::SimServer& unit = AddUnit(3, state);
  const QString priceBefore = View().SalesGrid()->Cell(1, 1);
  // The line drops at RVRC2, when the price commands have already been sent but the full read is
  // not finished. The fault must not strike again, or the read after the replug could not
  // complete.
  unit.Faults().ForCommand("RVRC2", Fault{.kind = FaultKind::Unplug}, 1);
  Watch();
  Run([this] { ClickConnectButton(); }, {});

  WaitUntilLostForTicks(3);
  // Nothing was sent once the line was gone, and nothing read was shown.
  const Series sentBeforeTheLoss{"RV", "RVV", "RVQ", "RVRP1", "RVRP2", "RVRP3", "RVRP4", "RVRC1", "RVRC2"};
  EXPECT_EQ(unit.Record(), sentBeforeTheLoss);
  EXPECT_EQ(View().SalesGrid()->Cell(1, 1), priceBefore);
  EXPECT_FALSE(Showed(kReconnected));

  unit.ClearRecord();
  unit.Replug();
  ASSERT_TRUE(RunUntil([&] { return Showed(kReconnected); }));
  ASSERT_TRUE(WaitForTicks(unit, 1));
  ExpectReconnectSeries(unit.Record());
  // Rows 1 to 4 of column 1 hold the prices only now, after a full read that ran to its end.
  EXPECT_EQ(Column(*View().SalesGrid(), 1, 1, 4), (std::vector<std::string>{"120", "150", "100", "130"}));
}

struct RefusedReplugCase {
  const char* name;
  FaultKind handshakeFault;
};

class RefusedReplugTest : public ReconnectTest, public testing::WithParamInterface<RefusedReplugCase> {};

TEST_P(RefusedReplugTest, EndsInTheDisconnectedLookWithNothingAfterTheHandshake) {
  sim::SimServer& unit = AddUnit(3);
  ConnectTo(3);
  Watch();
  unit.Unplug();
  WaitUntilLostForTicks(2);
  // Set while the line is down, so the first connect succeeds and the handshake after the replug
  // is the one that fails.
  unit.Faults().ForCommand("RV", Fault{.kind = GetParam().handshakeFault});
  unit.ClearRecord();
  unit.Replug();

  // Losing the line alone leaves Connected() true, as WaitUntilLostForTicks has just checked, so
  // this waits for the outcome of the refused handshake.
  ASSERT_TRUE(RunUntil([&] { return !View().Connected(); }));
  // The exact record shows that neither the version query nor a poll followed the handshake.
  EXPECT_EQ(unit.Record(), Series{"RV"});
  EXPECT_TRUE(modals.Seen().empty());
  EXPECT_FALSE(View().PortOpen());
  EXPECT_FALSE(View().PollTimer()->isActive());
  EXPECT_EQ(View().ConnectionStatus()->text(), QStringLiteral("未接続"));
  EXPECT_EQ(View().ConnectButton()->text(), QStringLiteral("接続"));
  EXPECT_FALSE(View().PanelModeBox()->isEnabled());
  EXPECT_FALSE(Showed(kReconnected));
}

// A busy unit, a unit in error and a silent device must all end the same way.
INSTANTIATE_TEST_SUITE_P(
    Replugs, RefusedReplugTest,
    testing::Values(RefusedReplugCase{"UnitResetting", FaultKind::Resetting},
                    RefusedReplugCase{"UnitReportingAnError", FaultKind::DeviceError},
                    RefusedReplugCase{"DeviceThatDoesNotAnswerAsTheUnit", FaultKind::Silence}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo::test
