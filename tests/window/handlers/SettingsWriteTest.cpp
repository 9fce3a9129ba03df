/*
 * Clicks the window's two batch-write buttons against the simulated unit and compares the commands
 * the unit recorded with the expected series. The parameterized cases combine both batches with
 * monitor and manual mode and with a confirmed or cancelled question; the later tests change
 * values first and then reconnect to see what the unit kept. Expected series are joined from the
 * setting commands and one shared tail. A confirmed write ends disconnected, so a test must
 * reconnect before it can compare the window with the unit again.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <ostream>

#include "tests/support/WindowFixture.h"
#include "window/widgets/StringGrid.h"
#include "tests/support/RowName.h"

namespace rivo::test {
namespace {

using namespace Qt::StringLiterals;

const QString kWriteQuestion =
    u"設定値を書き込み,RIVOを再起動します.\nRIVOとは一旦切断されますので,再起動後に接続し直して下さい.\n"
    u"実行してもよろしいですか？"_s;
// The tail of both batches; RVF goes out twice in a row.
const Series kStoreAndRestart{"RVW", "RVF", "RVF"};

enum class Batch { SalesOptions, ReferenceCounts };

struct BatchCase {
  std::string name;
  Batch batch;
  bool manualMode;
  bool confirmed;
  Series sent;  // empty: nothing at all

  // Googletest finds this friend by argument lookup and prints the row's name in failure messages
  // instead of its raw bytes.
  friend void PrintTo(const BatchCase& row, std::ostream* out) { *out << row.name; }
};

class BatchWriteTest : public WindowTest, public testing::WithParamInterface<BatchCase> {
 protected:
  void Press() {
    (GetParam().batch == Batch::SalesOptions ? View().SendSalesOptionsButton() : View().SendReferenceCountsButton())
        ->click();
  }
};

TEST_P(BatchWriteTest, ConfirmsWritesRestartsAndDisconnects) {
  const BatchCase& batch = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  if (batch.manualMode) {
    ASSERT_NO_FATAL_FAILURE(ChooseManualMode());
  }

  // The answer is handed over together with the click, because the question comes up during it;
  // `seen` lists the boxes that appeared.
  const auto seen = Run([this] { Press(); }, {batch.confirmed ? Ok() : Cancel()});

  // Has to stop the test on failure: the lines below index seen[0], which does not exist if no box
  // came up.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, u"Information"_s);
  EXPECT_EQ(seen[0].text, kWriteQuestion);
  if (batch.confirmed) {
    // The whole batch is passed as a single stretch; the cancelled branch passes none.
    EXPECT_TRUE(StretchesWithTicksBetween(Record(), {batch.sent}));
    EXPECT_FALSE(View().Connected());
    EXPECT_EQ(View().ConnectionStatus()->text(), u"未接続"_s);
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

// The options go out in the order 1, 3, 2, so the series lists them that way.
const Series kDefaultOptions = Join({{"RVU1", "RVSO1=00", "RVSO3=00", "RVSO2=00"}, kStoreAndRestart});
// Counts are hexadecimal, two digits for the first four and four digits for the rest: 1E is 30, 14
// is 20, 01F4 is 500, 00C8 is 200 and 0064 is 100.
const Series kDefaultCounts = Join({{"RVU1", "RVSM1=1E", "RVSM2=1E", "RVSM3=1E", "RVSM4=14", "RVSM5=01F4",
                                     "RVSM6=00C8", "RVSM7=00C8", "RVSM8=0064"},
                                    kStoreAndRestart});

// Manual mode expects the very same series as monitor mode, the leading RVU1 included.
INSTANTIATE_TEST_SUITE_P(
    Batches, BatchWriteTest,
    testing::Values(BatchCase{"SalesOptionsInMonitorMode", Batch::SalesOptions, false, true, kDefaultOptions},
                    BatchCase{"SalesOptionsInManualModeUnchanged", Batch::SalesOptions, true, true, kDefaultOptions},
                    BatchCase{"SalesOptionsCancelled", Batch::SalesOptions, false, false, {}},
                    BatchCase{"SalesOptionsCancelledInManualMode", Batch::SalesOptions, true, false, {}},
                    BatchCase{"ReferenceCountsInMonitorMode", Batch::ReferenceCounts, false, true, kDefaultCounts},
                    BatchCase{"ReferenceCountsInManualModeUnchanged", Batch::ReferenceCounts, true, true,
                              kDefaultCounts},
                    BatchCase{"ReferenceCountsCancelled", Batch::ReferenceCounts, false, false, {}},
                    BatchCase{"ReferenceCountsCancelledInManualMode", Batch::ReferenceCounts, true, false, {}}),
    rivo::test::RowName());

using SettingsWriteTest = WindowTest;

TEST_F(SettingsWriteTest, ChosenOptionsReachTheUnitAndShowAfterReconnecting) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  View().RepeatSalesBox()->setCurrentIndex(10);  // 10回まで
  View().BuzzerBox()->setCurrentIndex(1);        // なし
  View().PriceStepBox()->setCurrentIndex(1);     // 100円単位
  Run([this] { View().SendSalesOptionsButton()->click(); }, {Ok()});

  // Index 10 has to appear as hexadecimal 0A; a decimal 10 would fail here.
  EXPECT_TRUE(StretchesWithTicksBetween(
      Record(), {Join({{"RVU1", "RVSO1=0A", "RVSO3=01", "RVSO2=01"}, kStoreAndRestart})}));
  ASSERT_FALSE(View().Connected());

  ASSERT_NO_FATAL_FAILURE(Reconnect());
  EXPECT_EQ(View().RepeatSalesBox()->currentIndex(), 10);
  EXPECT_EQ(View().BuzzerBox()->currentIndex(), 1);
  EXPECT_EQ(View().PriceStepBox()->currentIndex(), 1);
}

// A list without a selected item (the unit reported a value the list has no
// item for) must not write the pattern of -1 into the unit's settings.
TEST_F(SettingsWriteTest, OptionListWithoutItemIsLeftOutAndTheUnitKeepsItsValue) {
  sim::UnitState state = BalancedUnit();
  // The 5 is the value without an item in the buzzer list; the check after connecting makes sure
  // the box really stands at -1 before the test relies on it.
  state.salesOption = {3, 5, 0};
  ASSERT_NO_FATAL_FAILURE(StartAndConnect(state));
  ASSERT_EQ(View().BuzzerBox()->currentIndex(), -1);
  View().RepeatSalesBox()->setCurrentIndex(4);

  Run([this] { View().SendSalesOptionsButton()->click(); }, {Ok()});

  // RVSO2, the buzzer's command, is missing, while the other two go out with 4 and 0.
  EXPECT_TRUE(StretchesWithTicksBetween(Record(), {Join({{"RVU1", "RVSO1=04", "RVSO3=00"}, kStoreAndRestart})}));
  ASSERT_NO_FATAL_FAILURE(Reconnect());
  const std::array<int, 3> stored = UnitState().salesOption;
  // Only the first value changed, from 3 to 4; the 5 is still there.
  EXPECT_EQ(stored, (std::array<int, 3>{4, 5, 0}));
  EXPECT_EQ(View().RepeatSalesBox()->currentIndex(), 4);
}

TEST_F(SettingsWriteTest, EditedReferenceCountsGoOutWithTheUnchangedOnesAndShowAfterReconnecting) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  Run([this] { View().EditReferenceCount(2, 1); }, {Type(u"50"_s)});
  Run([this] { View().EditReferenceCount(2, 5); }, {Type(u"1000"_s)});
  Run([this] { View().EditReferenceCount(2, 8); }, {Type(u"900"_s)});
  // Drops what the unit heard while connecting and editing, so that the comparison below starts at
  // the batch.
  ClearRecord();

  Run([this] { View().SendReferenceCountsButton()->click(); }, {Ok()});

  // The three edits in hexadecimal: 50 is 32, 1000 is 03E8 and 900 is 0384. The five untouched
  // rows are sent again with their old values.
  EXPECT_TRUE(StretchesWithTicksBetween(Record(), {Join({{"RVU1", "RVSM1=32", "RVSM2=1E", "RVSM3=1E", "RVSM4=14",
                                                          "RVSM5=03E8", "RVSM6=00C8", "RVSM7=00C8", "RVSM8=0384"},
                                                         kStoreAndRestart})}));
  ASSERT_FALSE(View().Connected());

  ASSERT_NO_FATAL_FAILURE(Reconnect());
  const QStringList expected{u"50"_s, u"30"_s, u"30"_s, u"20"_s, u"1000"_s, u"200"_s, u"200"_s, u"900"_s};
  // Grid rows are counted from 1 and the list from 0, so row 8 is compared with expected[7].
  for (int row = 1; row <= 8; ++row) {
    EXPECT_EQ(View().CoinGrid()->Cell(2, row), expected[row - 1]) << "row " << row;
  }
}

TEST_F(SettingsWriteTest, PollTicksRunWhileTheConfirmationIsOpenButNotAmongTheWrites) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  Answer slowOperator = Ok();
  // The held answer keeps the question open long enough for a poll tick to fall into that time.
  slowOperator.hold = kSlowOperatorHold;
  const auto seen = Run([this] { View().SendReferenceCountsButton()->click(); }, {slowOperator});

  ASSERT_EQ(seen.size(), 1u);
  // The two marks bound the part of the record made while the box was open.
  EXPECT_GE(PollTicksBetween(Record(), seen[0].recordWhenSeen, seen[0].recordWhenAnswered), 1);
  EXPECT_TRUE(StretchesWithTicksBetween(Record(), {kDefaultCounts}));
}

}  // namespace
}  // namespace rivo::test
