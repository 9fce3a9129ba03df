// The change page's batch write: the eight reference counts, stored, and the
// unit restarted.
#include <QPushButton>

#include "tests/support/RowName.h"
#include "tests/support/WindowFixture.h"
#include "tests/window/BatchWriteCheck.h"
#include "window/widgets/StringGrid.h"

namespace rivo::test {
namespace {

using namespace Qt::StringLiterals;

using ReferenceCountsBatchTest = BatchWriteTest;

// The suite's member pointer tells the shared batch check which button to press, so the cases here
// differ only in their BatchCase values.
TEST_P(ReferenceCountsBatchTest, ConfirmsWritesRestartsAndDisconnects) {
  ExpectConfirmedWriteThenDisconnect(&MainWindow::TestView::SendReferenceCountsButton);
}

// Counts travel in hexadecimal: the first four as two digits, the last four as four digits. So 1E
// is 30, 14 is 20, 01F4 is 500, 00C8 is 200 and 0064 is 100.
const Series kDefaultCounts = Join({{"RVU1", "RVSM1=1E", "RVSM2=1E", "RVSM3=1E", "RVSM4=14", "RVSM5=01F4",
                                     "RVSM6=00C8", "RVSM7=00C8", "RVSM8=0064"},
                                    kStoreAndRestart});

// A cancelled confirmation expects an empty series, so not even the leading RVU1 may go out.
INSTANTIATE_TEST_SUITE_P(
    Batches, ReferenceCountsBatchTest,
    testing::Values(BatchCase{"ReferenceCountsInMonitorMode", false, true, kDefaultCounts},
                    BatchCase{"ReferenceCountsInManualModeUnchanged", true, true, kDefaultCounts},
                    BatchCase{"ReferenceCountsCancelled", false, false, {}},
                    BatchCase{"ReferenceCountsCancelledInManualMode", true, false, {}}),
    rivo::test::RowName());

using ReferenceCountsWriteTest = WindowTest;

// The batch sends all eight counts, not just the edited ones: 50 goes out as 32, 1000 as 03E8 and
// 900 as 0384, while the other five keep their old values.
TEST_F(ReferenceCountsWriteTest, EditedReferenceCountsGoOutWithTheUnchangedOnesAndShowAfterReconnecting) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  Run([this] { View().EditReferenceCount(2, 1); }, {Type(u"50"_s)});
  Run([this] { View().EditReferenceCount(2, 5); }, {Type(u"1000"_s)});
  Run([this] { View().EditReferenceCount(2, 8); }, {Type(u"900"_s)});
  // Drops the traffic of connecting, so that the record holds the batch alone.
  ClearRecord();

  Run([this] { View().SendReferenceCountsButton()->click(); }, {Ok()});

  EXPECT_TRUE(StretchesWithTicksBetween(Record(), {Join({{"RVU1", "RVSM1=32", "RVSM2=1E", "RVSM3=1E", "RVSM4=14",
                                                          "RVSM5=03E8", "RVSM6=00C8", "RVSM7=00C8", "RVSM8=0384"},
                                                         kStoreAndRestart})}));
  // The write ends the connection, so the grid has to be filled by a new one before the stored
  // values can be compared.
  ASSERT_FALSE(View().Connected());

  ASSERT_NO_FATAL_FAILURE(Reconnect());
  const QStringList expected{u"50"_s, u"30"_s, u"30"_s, u"20"_s, u"1000"_s, u"200"_s, u"200"_s, u"900"_s};
  for (int row = 1; row <= 8; ++row) {
    EXPECT_EQ(View().CoinGrid()->Cell(2, row), expected[row - 1]) << "row " << row;
  }
}

TEST_F(ReferenceCountsWriteTest, PollTicksRunWhileTheConfirmationIsOpenButNotAmongTheWrites) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  Answer slowOperator = Ok();
  // Holding the answer back leaves the confirmation open long enough for the poll timer to fire.
  slowOperator.hold = kSlowOperatorHold;
  const auto seen = Run([this] { View().SendReferenceCountsButton()->click(); }, {slowOperator});

  ASSERT_EQ(seen.size(), 1u);
  // The two record positions bound the time the box was open; at least one tick must fall between
  // them.
  EXPECT_GE(PollTicksBetween(Record(), seen[0].recordWhenSeen, seen[0].recordWhenAnswered), 1);
  EXPECT_TRUE(StretchesWithTicksBetween(Record(), {kDefaultCounts}));
}

}  // namespace
}  // namespace rivo::test
