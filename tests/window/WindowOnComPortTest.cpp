// The real window on Windows: it finds a simulated unit that a script started
// outside this program on COMn through the Win32 line, connects, reads it and
// writes a price with the exact commands in the unit's record file. Run from
// the unzipped Windows package, the message boxes show Qt's Japanese button
// texts, which qt.conf leads Qt to beside the program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "window/widgets/ValueEntryDialog.h"
#include "tests/support/ExternalUnit.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/PollTicks.h"
#include "tests/support/RunUntil.h"
#include "window/MainWindowTestView.h"
#include "window/widgets/StringGrid.h"

namespace rivo::test {
namespace {

using namespace Qt::StringLiterals;

constexpr int kPriceColumn = 1;
constexpr int kSalesColumn = 2;

class WindowOnComPort : public testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    unit = ExternalUnit::FromEnvironment(why);
    ASSERT_TRUE(unit) << why;
    mainWindow = std::make_unique<MainWindow>();
    dialog = std::make_unique<ValueEntryDialog>();
    mainWindow->UseDialog(dialog.get());
    mainWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow.get()));
    mark = unit->RecordMark();
  }

  void TearDown() override {
    mainWindow.reset();
    dialog.reset();
  }

  // Presses 接続 as the operator does; no window may come up.
  void Connect() {
    modals.AnswerWhile([this] { QTest::mouseClick(View().ConnectButton(), Qt::LeftButton); }, {});
    ASSERT_TRUE(View().Connected()) << "not connected: " << View().StatusLine()->currentMessage().toStdString();
    ASSERT_TRUE(WaitForTick());
  }

  [[nodiscard]] MainWindow::TestView View() const { return MainWindow::TestView(*mainWindow); }

  // Waits until the unit has heard one more poll tick.
  [[nodiscard]] bool WaitForTick() {
    const std::size_t before = PollsHeard();
    return RunUntil([&] { return PollsHeard() > before; });
  }

  [[nodiscard]] std::size_t PollsHeard() const {
    const Series heard = unit->CommandsSince(mark);
    return static_cast<std::size_t>(std::count(heard.begin(), heard.end(), "RVP"));
  }

  // Gives column 2 a price through the value entry dialog.
  void EnterPrice(const QString& typed) {
    const auto seen = modals.AnswerWhile([this] { View().EditPrice(kPriceColumn, kSalesColumn); }, {Type(typed)});
    ASSERT_EQ(seen.size(), 1U);
    EXPECT_EQ(seen[0].label, u"コラム2 設定価格"_s);
  }

  std::optional<ExternalUnit> unit;
  std::uintmax_t mark = 0;
  std::unique_ptr<ValueEntryDialog> dialog;
  std::unique_ptr<MainWindow> mainWindow;
  ModalAnswerer modals;
};

TEST_F(WindowOnComPort, SearchFindsTheUnitAndConnectingReadsIt) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  const std::string connectedText = u"COM%1接続中"_s.arg(unit->Port()).toStdString();
  EXPECT_EQ(View().ConnectionStatus()->text().toStdString(), connectedText);
  EXPECT_TRUE(View().UnitVersion()->text().contains(u"ver2.00"_s)) << View().UnitVersion()->text().toStdString();
  EXPECT_TRUE(StretchesWithTicksBetween(unit->CommandsSince(mark), {Join({{"RV", "RVV"}, FullReadSeries(true)})}));
  // The grid shows what the full read found: the simulated unit starts
  // column 2 at 150 yen ("RVRP2" answers 0096), and the price test gives it
  // back.
  EXPECT_EQ(View().SalesGrid()->Cell(kPriceColumn, kSalesColumn), u"150"_s);
}

TEST_F(WindowOnComPort, PriceEditSendsItsSeriesAndTheGridShowsThePrice) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  const QString before = View().SalesGrid()->Cell(kPriceColumn, kSalesColumn);
  ASSERT_NE(before, u"1500"_s) << "the price must differ from the one written";

  mark = unit->RecordMark();
  ASSERT_NO_FATAL_FAILURE(EnterPrice(u"1500"_s));
  EXPECT_TRUE(StretchesWithTicksBetween(unit->CommandsSince(mark), {{"RVU1", "RVSP2=05DC", "RVU0"}}));
  EXPECT_EQ(View().SalesGrid()->Cell(kPriceColumn, kSalesColumn), u"1500"_s);

  // The unit is shared by the tests of this run: it gets its price back.
  ASSERT_NO_FATAL_FAILURE(EnterPrice(before));
  EXPECT_EQ(View().SalesGrid()->Cell(kPriceColumn, kSalesColumn), before);
}

// Run from the unzipped package, the confirmation reads OK / キャンセル
// (Qt's own Japanese texts), and キャンセル, found by its text, cancels.
TEST_F(WindowOnComPort, CounterClearConfirmationShowsJapaneseCancel) {
  ASSERT_NO_FATAL_FAILURE(Connect());
  QStringList texts;
  std::optional<QMessageBox::StandardButton> pressed;
  const Answer pressCancel = Act([&](QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* button : box->buttons()) {
      texts << button->text();
      if (button->text() == u"キャンセル"_s) {
        pressed = box->standardButton(button);
        button->click();
        return;
      }
    }
    box->reject();
  });
  mark = unit->RecordMark();
  modals.AnswerWhile([this] { View().CounterClearButton()->click(); }, {pressCancel});
  EXPECT_EQ(texts, (QStringList{u"OK"_s, u"キャンセル"_s}));
  EXPECT_EQ(pressed, QMessageBox::Cancel);
  EXPECT_TRUE(StretchesWithTicksBetween(unit->CommandsSince(mark), {}));
  EXPECT_TRUE(View().Connected());
}

// With RIVO_SCREENSHOT naming a PNG file, the connected window as the screen
// shows it, frame and all, is written there.
TEST_F(WindowOnComPort, ConnectedWindowPicture) {
  const char* file = std::getenv("RIVO_SCREENSHOT");
  if (file == nullptr || *file == '\0') GTEST_SKIP() << "RIVO_SCREENSHOT names no file";
  ASSERT_NO_FATAL_FAILURE(Connect());
  ASSERT_TRUE(WaitForTick());
  const QRect frame = mainWindow->frameGeometry();
  const QPixmap picture =
      mainWindow->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), frame.size() * picture.devicePixelRatio());
  EXPECT_TRUE(picture.save(QString::fromLocal8Bit(file), "PNG")) << file;
}

}  // namespace
}  // namespace rivo::test
