/*
 * Presses the counter clear button and checks the confirmation box, the commands sent and the
 * sales counter shown in the grid. A confirmed clear is followed by a full read, so the grid shows
 * what the unit holds and not what the window assumes. Cancelling sends nothing, and the
 * connection stays up in each of the table's cases.
 */
#include <QPushButton>
#include <ostream>

#include "tests/support/WindowFixture.h"
#include "window/widgets/StringGrid.h"
#include "tests/support/RowName.h"

namespace rivo::test {
namespace {

using namespace Qt::StringLiterals;

// One mode and one answer to the confirmation box, with the stretches of commands they lead to; an
// empty list means nothing may be sent.
struct ClearCase {
  std::string name;
  bool manualMode;
  bool confirmed;
  std::vector<Series> stretches;

  friend void PrintTo(const ClearCase& row, std::ostream* out) { *out << row.name; }
};

class CounterClearTest : public WindowTest, public testing::WithParamInterface<ClearCase> {};

TEST_P(CounterClearTest, ClearsInHostControlThenReadsEverything) {
  const ClearCase& clear = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  if (clear.manualMode) {
    ASSERT_NO_FATAL_FAILURE(ChooseManualMode());
  }
  // The counter has to start above zero, or 0000 afterwards would prove nothing.
  ASSERT_EQ(View().SalesGrid()->Cell(2, 1), u"0012"_s);

  const auto seen = Run([this] { View().CounterClearButton()->click(); }, {clear.confirmed ? Ok() : Cancel()});

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, u"Information"_s);
  EXPECT_EQ(seen[0].text, u"カウンタのクリアを行います.\n実行してもよろしいですか？"_s);
  EXPECT_TRUE(StretchesWithTicksBetween(Record(), clear.stretches));
  EXPECT_EQ(View().SalesGrid()->Cell(2, 1), clear.confirmed ? u"0000"_s : u"0012"_s);
  EXPECT_TRUE(View().Connected());
}

// Monitor mode releases host control with RVU0 between the clear and the full read; manual mode
// leaves it out. Join keeps clear and read in one stretch.
INSTANTIATE_TEST_SUITE_P(
    Modes, CounterClearTest,
    testing::Values(ClearCase{"MonitorMode", false, true, {Join({{"RVU1", "RVZ0", "RVU0"}, FullReadSeries(true)})}},
                    ClearCase{"ManualModeStaysInHostControl", true, true, {Join({{"RVU1", "RVZ0"}, FullReadSeries(true)})}},
                    ClearCase{"CancelledSendsNothing", false, false, {}},
                    ClearCase{"CancelledInManualModeSendsNothing", true, false, {}}),
    rivo::test::RowName());

using CounterClearFailureTest = WindowTest;

TEST_F(CounterClearFailureTest, FullReadFollowsWhenTheUnitRefusesTheClear) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  sim::Fault refusal;
  refusal.kind = sim::FaultKind::DeviceError;
  // The fault is tied to RVZ0, so the commands around it are not affected.
  Unit().Faults().ForCommand("RVZ0", refusal);

  Run([this] { View().CounterClearButton()->click(); }, {Ok()});

  // The same series as after a successful clear: the refusal skips neither the release of host
  // control nor the read.
  EXPECT_TRUE(StretchesWithTicksBetween(Record(), {Join({{"RVU1", "RVZ0", "RVU0"}, FullReadSeries(true)})}));
  // The counter was not cleared, and the grid must keep showing 0012.
  EXPECT_EQ(View().SalesGrid()->Cell(2, 1), u"0012"_s);
}

}  // namespace
}  // namespace rivo::test
