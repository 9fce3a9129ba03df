// The sales page's batch write: the three sales options, stored, and the
// unit restarted.
#include <QComboBox>
#include <QPushButton>
#include <array>

#include "tests/support/RowName.h"
#include "tests/support/WindowFixture.h"
#include "tests/window/BatchWriteCheck.h"

namespace rivo::test {
namespace {

using SalesOptionsBatchTest = BatchWriteTest;

// The shared check takes a pointer to the button's accessor, so the same steps serve any batch
// button.
TEST_P(SalesOptionsBatchTest, ConfirmsWritesRestartsAndDisconnects) {
  ExpectConfirmedWriteThenDisconnect(&MainWindow::TestView::SendSalesOptionsButton);
}

// Option 3 is written before option 2, and the order is part of the check. Join makes the options
// and the store and restart commands one stretch, with no poll tick allowed inside.
const Series kDefaultOptions = Join({{"RVU1", "RVSO1=00", "RVSO3=00", "RVSO2=00"}, kStoreAndRestart});

// After the name come manual mode, confirmed, and the expected commands. Both modes expect the
// same series, and a cancelled write expects none.
INSTANTIATE_TEST_SUITE_P(
    Batches, SalesOptionsBatchTest,
    testing::Values(BatchCase{"SalesOptionsInMonitorMode", false, true, kDefaultOptions},
                    BatchCase{"SalesOptionsInManualModeUnchanged", true, true, kDefaultOptions},
                    BatchCase{"SalesOptionsCancelled", false, false, {}},
                    BatchCase{"SalesOptionsCancelledInManualMode", true, false, {}}),
    rivo::test::RowName());

using SalesOptionsWriteTest = WindowTest;

// Picks a non-default item in each list, so that a value lost on the way cannot pass as a default.
// Item 10 is sent in hexadecimal as 0A.
TEST_F(SalesOptionsWriteTest, ChosenOptionsReachTheUnitAndShowAfterReconnecting) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  View().RepeatSalesBox()->setCurrentIndex(10);  // 10回まで
  View().BuzzerBox()->setCurrentIndex(1);        // なし
  View().PriceStepBox()->setCurrentIndex(1);     // 100円単位
  Run([this] { View().SendSalesOptionsButton()->click(); }, {Ok()});

  EXPECT_TRUE(StretchesWithTicksBetween(
      Record(), {Join({{"RVU1", "RVSO1=0A", "RVSO3=01", "RVSO2=01"}, kStoreAndRestart})}));
  ASSERT_FALSE(View().Connected());

  // The restart ended the connection. Connecting again fills the lists from the unit, so the
  // checks below show what it stored.
  ASSERT_NO_FATAL_FAILURE(Reconnect());
  EXPECT_EQ(View().RepeatSalesBox()->currentIndex(), 10);
  EXPECT_EQ(View().BuzzerBox()->currentIndex(), 1);
  EXPECT_EQ(View().PriceStepBox()->currentIndex(), 1);
}

// A list without a selected item (the unit reported a value the list has no
// item for) must not write the pattern of -1 into the unit's settings.
TEST_F(SalesOptionsWriteTest, OptionListWithoutItemIsLeftOutAndTheUnitKeepsItsValue) {
  sim::UnitState state = BalancedUnit();
  // The buzzer's value is the middle one; its list has no item for 5 and so ends up at index -1.
  state.salesOption = {3, 5, 0};
  ASSERT_NO_FATAL_FAILURE(StartAndConnect(state));
  ASSERT_EQ(View().BuzzerBox()->currentIndex(), -1);
  View().RepeatSalesBox()->setCurrentIndex(4);

  Run([this] { View().SendSalesOptionsButton()->click(); }, {Ok()});

  // RVSO2 is missing from the series, while the other two options are still written.
  EXPECT_TRUE(StretchesWithTicksBetween(Record(), {Join({{"RVU1", "RVSO1=04", "RVSO3=00"}, kStoreAndRestart})}));
  ASSERT_NO_FATAL_FAILURE(Reconnect());
  // The unit is asked directly, as the buzzer list cannot show a 5.
  const std::array<int, 3> stored = UnitState().salesOption;
  EXPECT_EQ(stored, (std::array<int, 3>{4, 5, 0}));
  EXPECT_EQ(View().RepeatSalesBox()->currentIndex(), 4);
}

}  // namespace
}  // namespace rivo::test
