/*
 * Clicks the connect button against simulated units and checks the search, the connection it makes
 * and the ways it can end. Port numbers are tried from COM255 downwards; a port that can be opened
 * gets the handshake RV, and a unit that answers it is asked its version with RVV and then read in
 * full before poll ticks begin. The tests judge this from three sides: the commands a unit
 * recorded, the message boxes gathered in modals, and the state of the window. Units, faults and
 * watchers have to be in place before the click, since the expectations are checked as soon as it
 * returns.
 */
#include <QCloseEvent>
#include <QComboBox>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <filesystem>

#include "core/connection/ConnectionTexts.h"
#include "core/link/DeviceLink.h"
#include "tests/support/DeniedLine.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/WindowFixture.h"
#include "tests/support/RowName.h"

namespace rivo::test {
namespace {

using sim::Fault;
using sim::FaultKind;

// QIcon has no comparison of its own, so icons are compared as images rendered at one fixed size.
[[nodiscard]] QImage IconImage(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

// These are the controls that must be disabled once the unit is disconnected.
[[nodiscard]] std::vector<QWidget*> ConnectedOnlyControls(const MainWindow::TestView& window) {
  return {window.SendSalesOptionsButton(), window.SendReferenceCountsButton(),
          window.RepeatSalesBox(),         window.BuzzerBox(),
          window.PriceStepBox(),           window.CounterClearButton(),
          window.ChangeMatchingButton(),   window.PanelModeBox()};
}

class ConnectTest : public WindowTest {
 protected:
  // Every text the connection status box showed, in order.
  void WatchConnectionStatus() {
    // textChanged fires only when the text really differs, so setting the same text twice adds one
    // entry. Call this before the click, or the first texts of the search are missed.
    QObject::connect(View().ConnectionStatus(), &QLineEdit::textChanged,
                     [this](const QString& text) { statusTexts.push_back(text.toStdString()); });
  }

  std::vector<std::string> statusTexts;
};

TEST_F(ConnectTest, UnitOnCom3AloneIsFoundAndConnected) {
  sim::SimServer& unit = AddUnit(3);
  WatchConnectionStatus();
  ClickConnectButton();

  std::vector<std::string> expectedTexts;
  // The search counts down and stops at the unit, so COM255 to COM3 give 253 searching texts, and
  // the connected text makes 254.
  for (int n = 255; n >= 3; --n) expectedTexts.push_back("COM" + std::to_string(n) + "探索中");
  expectedTexts.push_back("COM3接続中");
  EXPECT_EQ(statusTexts, expectedTexts);

  EXPECT_TRUE(modals.Seen().empty());
  EXPECT_TRUE(View().Connected());
  EXPECT_EQ(View().ConnectButton()->text(), QStringLiteral("切断"));
  EXPECT_EQ(View().ConnectButton()->toolTip(), QStringLiteral("RIVOとの接続を切断します"));
  EXPECT_EQ(IconImage(View().ConnectButton()->icon()), IconImage(QIcon(QStringLiteral(":/PlugApart"))));
  // Guards the comparison above: if neither icon resource could be loaded, two empty images would
  // count as equal.
  EXPECT_NE(IconImage(View().ConnectButton()->icon()), IconImage(QIcon(QStringLiteral(":/PlugJoined"))));
  EXPECT_TRUE(View().UnitVersion()->text().contains(QStringLiteral("ver2.00")))
      << View().UnitVersion()->text().toStdString();
  EXPECT_EQ(View().DeviceState().firmwareVersion(), 200);
  // The casts give the braced list one element type, since the controls are of different widget
  // classes. The reference count and change matching buttons are not in this list; the full read
  // decides about them from the configuration flags.
  for (QWidget* control :
       {static_cast<QWidget*>(View().SendSalesOptionsButton()), static_cast<QWidget*>(View().RepeatSalesBox()),
        static_cast<QWidget*>(View().BuzzerBox()), static_cast<QWidget*>(View().PriceStepBox()),
        static_cast<QWidget*>(View().CounterClearButton()), static_cast<QWidget*>(View().PanelModeBox())}) {
    EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
  }
  EXPECT_EQ(View().PanelModeBox()->currentIndex(), 0);
  EXPECT_TRUE(View().PollTimer()->isActive());
  // The timer is running but has not fired yet, so the record checked below holds the connect's
  // own exchanges and nothing from polling.
  EXPECT_EQ(View().PollTickCount(), 0);
  EXPECT_TRUE(View().PortOpen());

  // Handshake, version, full read; nothing else until the first tick.
  EXPECT_EQ(unit.Record(), Join({{"RV", "RVV"}, FullReadSeries(true)}));
  ASSERT_TRUE(WaitForTicks(unit, 2));
  // One ordinary tick sends RVY and RVP, so two ticks add four commands.
  EXPECT_EQ(unit.Record(), Join({{"RV", "RVV"}, FullReadSeries(true), {"RVY", "RVP", "RVY", "RVP"}}));
}

// The firmware number is the shown version times one hundred: 199 is shown as ver1.99. withRefunds
// picks the form of the full read that such a unit must get.
struct VersionCase {
  const char* name;
  int firmware;
  const char* shown;
  bool withRefunds;
};

class ConnectVersionTest : public ConnectTest, public testing::WithParamInterface<VersionCase> {};

// The version read during connecting decides the form of the full read that follows it. The cases
// 199 and 200 sit on either side of the limit.
TEST_P(ConnectVersionTest, VersionChoosesTheFullReadsForm) {
  sim::UnitState state;
  state.firmwareVersion = GetParam().firmware;
  sim::SimServer& unit = AddUnit(3, state);
  ClickConnectButton();
  EXPECT_TRUE(View().UnitVersion()->text().contains(QString::fromLatin1(GetParam().shown)));
  EXPECT_EQ(View().DeviceState().firmwareVersion(), GetParam().firmware);
  EXPECT_EQ(unit.Record(), Join({{"RV", "RVV"}, FullReadSeries(GetParam().withRefunds)}));
}

INSTANTIATE_TEST_SUITE_P(Firmware, ConnectVersionTest,
                         testing::Values(VersionCase{"Older", 199, "ver1.99", false},
                                         VersionCase{"FirstWithRefunds", 200, "ver2.00", true},
                                         VersionCase{"Later", 231, "ver2.31", true}),
                         rivo::test::RowName());

// The unit's version text is Shift-JIS; each row pairs the bytes the unit
// sends before its version number with the text the window must show.
struct VersionTextCase {
  const char* name;
  std::string bytes;
  std::u16string shown;
};

// Takes the connection helpers from ConnectTest and one pair of bytes and text from each row.
class VersionTextTest : public ConnectTest, public testing::WithParamInterface<VersionTextCase> {};

// The version number must still be read correctly behind a name that does not decode, hence the
// check for 200 in every case.
TEST_P(VersionTextTest, UnitVersionShowsTheShiftJisTextWithNothingDropped) {
  sim::UnitState state;
  state.modelName = GetParam().bytes;
  AddUnit(3, state);
  ClickConnectButton();
  ASSERT_TRUE(View().Connected());
  const QString expected = QString::fromStdU16String(GetParam().shown) + QStringLiteral(" ver2.00");
  EXPECT_EQ(View().UnitVersion()->text().trimmed(), expected) << View().UnitVersion()->text().toStdString();
  EXPECT_EQ(View().DeviceState().firmwareVersion(), 200);
}

// Two bytes make one full-width character, as 83 8A gives リ, while a half-width one takes a single
// byte, as D8 gives ﾘ. A byte that cannot be decoded becomes U+FFFD and must not swallow what
// follows it. The literal is split before COLUMN because its C is a hexadecimal digit and would
// otherwise be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, VersionTextTest,
    testing::Values(VersionTextCase{"KatakanaAndKanji", "\x83\x8A\x83\x7B\x8E\x8E\x8C\xB1", u"リボ試験"},
                    VersionTextCase{"HalfWidthKatakana", "\xD8\xCE\xDE", u"ﾘﾎﾞ"},
                    VersionTextCase{"UndefinedByte", "RIVO\x80" "COLUMN", u"RIVO\uFFFDCOLUMN"},
                    VersionTextCase{"LeadByteWithoutTrail", "RIVO\x81", u"RIVO\uFFFD"}),
    rivo::test::RowName());

// The kind is the fault that the device on the higher port shows for every exchange.
struct SkippedPortCase {
  const char* name;
  FaultKind kind;
};

class SkippedPortTest : public ConnectTest, public testing::WithParamInterface<SkippedPortCase> {};

// A device higher up that is silent or answers no reply header gets the
// handshake once, is closed, and the search goes on down to the unit.
TEST_P(SkippedPortTest, CostsOneHandshakeAndTheSearchGoesOn) {
  sim::SimServer& other = AddUnit(5);
  // The fault is set before the click and stays on, so a second handshake would meet it too; the
  // record below shows that there is none.
  other.Faults().Always(Fault{GetParam().kind});
  sim::SimServer& unit = AddUnit(3);
  ClickConnectButton();

  EXPECT_TRUE(modals.Seen().empty());
  EXPECT_TRUE(View().Connected());
  EXPECT_EQ(View().ConnectionStatus()->text(), QStringLiteral("COM3接続中"));
  EXPECT_EQ(other.Record(), Series{"RV"});
  // Only the first command is compared, because the unit is read in full after its handshake.
  EXPECT_EQ(unit.Record().front(), "RV");
  // COM5 was closed: another program can have it now.
  DeviceLink outsider(PortMap(portDir.path().toStdString(), false));
  outsider.OpenPort(5);
  EXPECT_TRUE(outsider.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    OtherDevices, SkippedPortTest,
    testing::Values(SkippedPortCase{"Silent", FaultKind::Silence},
                    SkippedPortCase{"UnknownHeader", FaultKind::UnknownHeader},
                    SkippedPortCase{"CutShort", FaultKind::CutShort}),
    rivo::test::RowName());

// These faults end the search, unlike those of SkippedPortCase, which let it go on.
struct RefusalCase {
  const char* name;
  FaultKind kind;
};

class RefusalTest : public ConnectTest, public testing::WithParamInterface<RefusalCase> {};

// COM5 is asked before COM3 because the search counts down. The unit on COM3 would connect without
// trouble, so its empty record proves that the search stopped at COM5.
TEST_P(RefusalTest, BusyOrFailingUnitEndsTheSearchEvenWithAUnitLowerDown) {
  sim::SimServer& busy = AddUnit(5);
  busy.Faults().Always(Fault{GetParam().kind});
  sim::SimServer& lower = AddUnit(3);
  ClickConnectButton();

  // Exactly one box may appear. The assertion also protects the call to front below, which is
  // undefined on an empty list.
  ASSERT_EQ(modals.Seen().size(), 1U);
  const SeenWindow& box = modals.Seen().front();
  EXPECT_EQ(box.title, QStringLiteral("Error"));
  EXPECT_EQ(box.text, QStringLiteral("RIVOが正常な状態でないか,接続できない状態にあるため接続に失敗しました."));
  EXPECT_EQ(box.icon, QMessageBox::NoIcon);
  EXPECT_TRUE(box.hasOnlyOk);

  EXPECT_EQ(busy.Record(), Series{"RV"});
  EXPECT_TRUE(lower.Record().empty());
  // A refusal must undo all of the search: the text goes back to disconnected, the port is closed
  // and polling stays off.
  EXPECT_EQ(View().ConnectionStatus()->text(), QStringLiteral("未接続"));
  EXPECT_FALSE(View().Connected());
  EXPECT_FALSE(View().PortOpen());
  EXPECT_FALSE(View().PollTimer()->isActive());
}

INSTANTIATE_TEST_SUITE_P(
    BusyOrError, RefusalTest,
    testing::Values(RefusalCase{"Resetting", FaultKind::Resetting}, RefusalCase{"Settling", FaultKind::Settling},
                    RefusalCase{"ChangeMatching", FaultKind::ChangeMatching},
                    RefusalCase{"DeviceError", FaultKind::DeviceError}),
    rivo::test::RowName());

// With no port in use elsewhere and none denied, the message is a single line. The next two tests
// show the second line that such a port adds.
TEST_F(ConnectTest, NoUnitGivesTheNotFoundMessage) {
  WatchConnectionStatus();
  ClickConnectButton();

  ASSERT_EQ(modals.Seen().size(), 1U);
  EXPECT_EQ(modals.Seen().front().title, QStringLiteral("Error"));
  EXPECT_EQ(modals.Seen().front().text, QStringLiteral("RIVOが見つかりません"));
  EXPECT_EQ(modals.Seen().front().icon, QMessageBox::NoIcon);
  EXPECT_EQ(statusTexts.size(), 256U);  // 255 port numbers, then the disconnected text
  EXPECT_EQ(statusTexts.back(), "未接続");
  EXPECT_FALSE(View().Connected());
  EXPECT_FALSE(View().PortOpen());
  EXPECT_EQ(View().ConnectButton()->text(), QStringLiteral("接続"));
}

// The other link is opened before the click and lives to the end of the test, so the port is held
// during the whole search. The empty record shows that no handshake reached the unit through the
// held port.
TEST_F(ConnectTest, UnitHeldByAnotherProgramIsSkipped) {
  sim::SimServer& unit = AddUnit(3);
  DeviceLink otherProgram(PortMap(portDir.path().toStdString(), false));
  otherProgram.OpenPort(3);
  // Without a real hold on the port the search would simply find the unit, and the failures below
  // would point at the wrong cause.
  ASSERT_TRUE(otherProgram.IsOpen());
  ClickConnectButton();

  ASSERT_EQ(modals.Seen().size(), 1U);
  // The message names the port by its path in the port directory, com3 in small letters, and not
  // by the COM3 of the status text.
  const std::string com3 = (std::filesystem::path(portDir.path().toStdString()) / "com3").string();
  EXPECT_EQ(modals.Seen().front().text,
            QString::fromStdString("RIVOが見つかりません\n" + com3 + "は他のプログラムが使用中です."));
  EXPECT_TRUE(unit.Record().empty());
}

TEST_F(ConnectTest, DeniedPortIsNamedWithTheRemedyAfterTheSearch) {
  sim::SimServer& unit = AddUnit(5);
  // Replaces the fixture's window with one whose lines come from the given factory, so that
  // opening a port is denied. The group name passed here is the one the message must repeat in its
  // remedy. The new window is built before the assignment destroys the old one.
  mainWindow = std::make_unique<MainWindow>(PortMap(portDir.path().toStdString(), false), nullptr,
                                    [] { return std::make_unique<DeniedLine>("uucp"); });
  // The replacement has not met the dialog yet, so it is handed over before the window is shown
  // and used.
  mainWindow->UseDialog(dialog.get());
  mainWindow->show();
  ClickConnectButton();

  ASSERT_EQ(modals.Seen().size(), 1U);
  const std::string com5 = (std::filesystem::path(portDir.path().toStdString()) / "com5").string();
  EXPECT_EQ(modals.Seen().front().text,
            QString::fromStdString("RIVOが見つかりません\n" + com5 +
                                   "を開く権限がありません.グループuucpに加えるため,"
                                   "sudo usermod -aG uucp $USER を実行し,ログインし直してください."));
  EXPECT_TRUE(unit.Record().empty());
  EXPECT_FALSE(View().Connected());
}

TEST_F(ConnectTest, DisconnectSendsNothingAndRestoresTheDisconnectedLook) {
  sim::SimServer& unit = AddUnit(3);
  ConnectTo(3);
  ChooseMode(1);  // manual mode: the unit is in host-control mode
  ASSERT_EQ(View().PanelModeBox()->currentIndex(), 1);
  ASSERT_TRUE(WaitForTicks(unit, 1));
  // The status line must hold a message now, or finding it empty after disconnecting would prove
  // nothing.
  ASSERT_FALSE(View().StatusLine()->currentMessage().isEmpty());

  // The count is taken just before the click, which disconnects here because the window is
  // connected. It must be unchanged after the wait, which covers both a farewell command and a
  // late tick.
  const std::size_t heard = unit.Record().size();
  ClickConnectButton();
  QTest::qWait(300);  // time for ticks, were any left running
  EXPECT_EQ(unit.Record().size(), heard);
  // Since nothing is sent, the unit stays in host control after the window has let go of it.
  EXPECT_TRUE(unit.WithUnit([](sim::UnitModel& model) { return model.HostControl(); }));

  EXPECT_FALSE(View().Connected());
  EXPECT_FALSE(View().PortOpen());
  EXPECT_FALSE(View().PollTimer()->isActive());
  EXPECT_EQ(View().ConnectionStatus()->text(), QStringLiteral("未接続"));
  EXPECT_TRUE(View().StatusLine()->currentMessage().isEmpty());
  EXPECT_TRUE(View().UnitVersion()->text().isEmpty());
  EXPECT_EQ(View().ConnectButton()->text(), QStringLiteral("接続"));
  EXPECT_EQ(View().ConnectButton()->toolTip(), QStringLiteral("RIVOを探索し接続します"));
  // The icon shows what the next click will do, so the disconnected window carries PlugJoined.
  EXPECT_EQ(IconImage(View().ConnectButton()->icon()), IconImage(QIcon(QStringLiteral(":/PlugJoined"))));
  for (QWidget* control : ConnectedOnlyControls(View())) EXPECT_FALSE(control->isEnabled());
  EXPECT_TRUE(View().AutoChangeMatchOffNote()->isHidden());
  EXPECT_EQ(View().PanelModeBox()->currentIndex(), 1);  // the selection stays
}

// The first connection leaves the unit in host control, as the previous test shows. The second one
// starts with the mode box at 0 although the unit is still in that mode, and must not send RVU0 to
// bring the two into line.
TEST_F(ConnectTest, ConnectingToAUnitLeftInHostControlSendsNoLeaveCommand) {
  sim::SimServer& unit = AddUnit(3);
  ConnectTo(3);
  ChooseMode(1);
  ClickConnectButton();
  // Cleared after the disconnect, so that the count of RVU0 covers the second connection alone.
  unit.ClearRecord();

  ConnectTo(3);
  EXPECT_EQ(View().PanelModeBox()->currentIndex(), 0);
  const Series record = unit.Record();
  // The whole record is searched, because the command would be wrong at any point of connecting.
  EXPECT_EQ(std::count(record.begin(), record.end(), "RVU0"), 0);
  EXPECT_TRUE(unit.WithUnit([](sim::UnitModel& model) { return model.HostControl(); }));
}

TEST_F(ConnectTest, ClickDuringTheSearchIsNotActedUpon) {
  sim::SimServer& unit = AddUnit(3);
  // A leftover text that the connection must replace; the last check of the test looks for the
  // version in its place.
  View().UnitVersion()->setText(QStringLiteral("left from before"));
  QObject::connect(View().ConnectionStatus(), &QLineEdit::textChanged, [this](const QString& text) {
    // The zero timer queues the click, so it arrives when the search next handles events and not
    // inside the textChanged signal. A click that was acted upon would show as a second handshake
    // or as a lost connection.
    if (text == QStringLiteral("COM200探索中")) QTimer::singleShot(0, View().ConnectButton(), &QPushButton::click);
  });
  ClickConnectButton();

  EXPECT_TRUE(modals.Seen().empty());
  EXPECT_TRUE(View().Connected());
  EXPECT_EQ(unit.Record(), Join({{"RV", "RVV"}, FullReadSeries(true)}));
  EXPECT_TRUE(View().UnitVersion()->text().contains(QStringLiteral("ver2.00")));
}

TEST_F(ConnectTest, ClosingTheWindowDuringTheSearchEndsItQuietly) {
  sim::SimServer& unit = AddUnit(3);
  WatchConnectionStatus();
  QObject::connect(View().ConnectionStatus(), &QLineEdit::textChanged, [this](const QString& text) {
    // The close is queued in the same way at COM100, far above the unit on COM3, so the unit must
    // never hear a handshake.
    if (text == QStringLiteral("COM100探索中")) QTimer::singleShot(0, mainWindow.get(), &QWidget::close);
  });
  ClickConnectButton();

  EXPECT_FALSE(mainWindow->isVisible());
  EXPECT_TRUE(modals.Seen().empty());
  EXPECT_FALSE(View().PortOpen());
  EXPECT_FALSE(View().Connected());
  EXPECT_FALSE(View().PollTimer()->isActive());
  EXPECT_TRUE(unit.Record().empty());
  // Both checks below need two entries; with fewer, size() - 2 would wrap round to a huge index.
  ASSERT_GE(statusTexts.size(), 2U);
  // COM100 is the last port named, so the search did not go on to COM99 after the close.
  EXPECT_EQ(statusTexts[statusTexts.size() - 2], "COM100探索中");
  EXPECT_EQ(statusTexts.back(), "未接続");
}

// Both answers would normally lead to a message box, one for nothing found and one for a refusal.
struct CloseOnLastPortCase {
  const char* name;
  const char* answer;  // what the device on COM1 answers the handshake
};

class CloseOnLastPortTest : public ConnectTest, public testing::WithParamInterface<CloseOnLastPortCase> {};

// The operator closes the window while the search waits on COM1, the last
// port: the close arrives as the window system delivers it, queued behind the
// exchange. The search ends, and with it the program, without the box that
// was due.
TEST_P(CloseOnLastPortTest, ProgramEndsAfterTheSearchWithNoBox) {
  PtyPeer device(portDir.path().toStdString(), 1);
  // A widget has a window handle only once its native window exists, hence the check before the
  // handle is used.
  QWindow* window = mainWindow->windowHandle();
  ASSERT_NE(window, nullptr);
  // The device posts the close while the search waits for its answer. The event queue takes
  // ownership of the event, and postEvent may be called from any thread. The answer is copied into
  // the lambda as a string, so it stays valid for as long as the device serves.
  device.Serve([window, answer = std::string(GetParam().answer)](const std::string&) {
    QCoreApplication::postEvent(window, new QCloseEvent);
    return answer;
  });
  ClickConnectButton();

  EXPECT_TRUE(modals.Seen().empty());
  // No window is left open, so the program's message loop ends.
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    // The class name tells which window was left open, be it the main window or a message box.
    EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
  }
  EXPECT_FALSE(View().PortOpen());
  EXPECT_FALSE(View().Connected());
  EXPECT_EQ(View().ConnectionStatus()->text(), QStringLiteral("未接続"));
}

INSTANTIATE_TEST_SUITE_P(Searches, CloseOnLastPortTest,
                         testing::Values(CloseOnLastPortCase{"NothingFound", ""},
                                         CloseOnLastPortCase{"UnitRefuses", "RBUSY:\r"}),
                         rivo::test::RowName());

// After the click the window no longer exists, so the checks use the fixture's members and the
// unit, not View(). The search must notice the deletion when its event handling returns, before it
// uses any member of the window.
TEST_F(ConnectTest, DeletingTheWindowDuringTheSearchEndsItWithoutTouchingIt) {
  sim::SimServer& unit = AddUnit(3);
  QObject::connect(View().ConnectionStatus(), &QLineEdit::textChanged, [this](const QString& text) {
    // The deletion is queued rather than done here, because this lambda runs inside a signal of a
    // widget that belongs to the window.
    if (text == QStringLiteral("COM100探索中")) QTimer::singleShot(0, [this] { mainWindow.reset(); });
  });
  View().ConnectButton()->click();

  EXPECT_EQ(mainWindow, nullptr);
  EXPECT_TRUE(modals.Seen().empty());
  EXPECT_TRUE(unit.Record().empty());
  // The port is free for another program.
  DeviceLink outsider(PortMap(portDir.path().toStdString(), false));
  outsider.OpenPort(3);
  EXPECT_TRUE(outsider.IsOpen());
}

TEST_F(ConnectTest, UnplugWhileConnectedKeepsPollingAndTheOperatorCanConnectAgain) {
  sim::SimServer& unit = AddUnit(3);
  ConnectTo(3);
  int ticks = 0;
  // A counter of the test's own, fed by the same timer, shows that the timer keeps firing whatever
  // the window makes of each tick.
  QObject::connect(View().PollTimer(), &QTimer::timeout, [&ticks] { ++ticks; });

  unit.Unplug();
  // The loss is noticed by polling, so the test runs the event loop until the status line reports
  // it.
  ASSERT_TRUE(
      RunUntil([&] { return View().StatusLine()->currentMessage() == QStringLiteral("通信エラーが起きています."); }));
  // Counting starts from the moment the error is shown, so the six further ticks all run with the
  // line lost.
  const int ticksWhenLost = ticks;
  // A refresh tick comes among them: polling goes on, the window does not hang.
  ASSERT_TRUE(RunUntil([&] { return ticks >= ticksWhenLost + 6; }));
  EXPECT_TRUE(View().Connected());
  EXPECT_EQ(View().StatusLine()->currentMessage(), QStringLiteral("通信エラーが起きています."));
  // With the line lost, no input or output may keep its last known state; each one must read as
  // off.
  for (int row = 0; row < kSignalCount; ++row) {
    EXPECT_FALSE(View().PortImage().inputs[static_cast<std::size_t>(row)]);
    EXPECT_FALSE(View().PortImage().outputs[static_cast<std::size_t>(row)]);
  }

  // Back, the operator disconnects and connects by hand (whether or not a
  // tick has reconnected meanwhile: ReconnectTest covers that on its own).
  unit.Replug();
  ClickConnectButton();  // disconnect
  EXPECT_FALSE(View().Connected());
  // Cleared after the disconnect, so that the record begins with the new handshake.
  unit.ClearRecord();
  ConnectTo(3);
  EXPECT_TRUE(modals.Seen().empty());
  EXPECT_EQ(View().ConnectionStatus()->text(), QStringLiteral("COM3接続中"));
  ASSERT_TRUE(RunUntil([&] { return View().StatusLine()->currentMessage() == QStringLiteral("通常状態です."); }));
  const Series record = unit.Record();
  // Protects the range below, which takes two commands from the beginning.
  ASSERT_GE(record.size(), 2U);
  // Only the start is compared, since polling goes on while the test waits for the normal status
  // and adds a changing number of commands.
  EXPECT_EQ(Series(record.begin(), record.begin() + 2), (Series{"RV", "RVV"}));
}

}  // namespace
}  // namespace rivo::test
