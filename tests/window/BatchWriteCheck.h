#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <ostream>
#include <string>

#include "tests/support/WindowFixture.h"

namespace rivo::test {

// A batch write of the sales page (the sales options) or the change page (the
// reference counts): the same question, then the writes with the store and
// restart, and the window disconnected while the unit restarts.
inline const QString kWriteQuestion = QString::fromUtf8(
    "設定値を書き込み,RIVOを再起動します.\nRIVOとは一旦切断されますので,再起動後に接続し直して下さい.\n"
    "実行してもよろしいですか？");
inline const Series kStoreAndRestart{"RVW", "RVF", "RVF"};

struct BatchCase {
  std::string name;
  bool manualMode;
  bool confirmed;
  Series sent;  // empty: nothing at all

  friend void PrintTo(const BatchCase& row, std::ostream* out) { *out << row.name; }
};

class BatchWriteTest : public WindowTest, public testing::WithParamInterface<BatchCase> {
 protected:
  // Presses the page's send button and checks the question and what follows
  // the answer of the row.
  void ExpectConfirmedWriteThenDisconnect(QPushButton* (MainWindow::TestView::*sendButton)() const) {
    const BatchCase& batch = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartAndConnect());
    if (batch.manualMode) {
      ASSERT_NO_FATAL_FAILURE(ChooseManualMode());
    }

    const auto seen = Run([this, sendButton] { (View().*sendButton)()->click(); }, {batch.confirmed ? Ok() : Cancel()});

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, QStringLiteral("Information"));
    EXPECT_EQ(seen[0].text, kWriteQuestion);
    if (batch.confirmed) {
      EXPECT_TRUE(StretchesWithTicksBetween(Record(), {batch.sent}));
      EXPECT_FALSE(View().Connected());
      EXPECT_EQ(View().ConnectionStatus()->text(), QString::fromUtf8("未接続"));
      EXPECT_TRUE(View().UnitVersion()->text().isEmpty());
      EXPECT_TRUE(View().StatusLine()->currentMessage().isEmpty());
      EXPECT_FALSE(View().PollTimer()->isActive());
      EXPECT_FALSE(View().PortOpen());
    } else {
      EXPECT_TRUE(StretchesWithTicksBetween(Record(), {}));
      EXPECT_TRUE(View().Connected());
      EXPECT_TRUE(WaitForTicks(2)) << "polling stopped after a cancelled write";
    }
  }
};

}  // namespace rivo::test
