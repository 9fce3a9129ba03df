/*
 * Runs the window against a simulated unit and checks what its poll timer sends and what the
 * status line says about the replies. The first two tests let the event loop run some ticks and
 * compare the start of the unit's command record with an expected series. The status line cases
 * instead connect first, put a fault on one polled command and read the text after two ticks.
 */
#include <QStatusBar>
#include <QTimer>
#include <optional>

#include "tests/support/WindowFixture.h"
#include "tests/support/RowName.h"

namespace rivo::test {
namespace {

using sim::Fault;
using sim::FaultKind;

using PollCycleTest = WindowTest;

TEST_F(PollCycleTest, TicksOneToFourPollOnlyAndTickFiveAlsoRefreshes) {
  sim::SimServer& unit = AddUnit(3);
  ClickConnectButton();
  ASSERT_TRUE(View().Connected());
  unit.ClearRecord();  // no tick has run yet: the event loop has not
  ASSERT_TRUE(WaitForTicks(unit, 6));

  const Series tick{"RVY", "RVP"};
  // The refresh goes out ahead of the fifth tick's own RVY and RVP, so six ticks give four pairs,
  // the refresh, then two more pairs.
  const Series expected = Join({tick, tick, tick, tick, CounterRefresh(true), tick, tick});
  const Series record = unit.Record();
  // Polling does not stop at the sixth tick, so the record may be longer than expected. Only its
  // beginning is compared, and this check keeps the iterator below within the record.
  ASSERT_GE(record.size(), expected.size());
  EXPECT_EQ(Series(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
  EXPECT_TRUE(View().PollTimer()->isActive());
}

TEST_F(PollCycleTest, OlderFirmwareRefreshesWithoutTheRefundTotal) {
  sim::UnitState state;
  state.firmwareVersion = 123;
  sim::SimServer& unit = AddUnit(3, state);
  ClickConnectButton();
  unit.ClearRecord();
  ASSERT_TRUE(WaitForTicks(unit, 5));
  const Series tick{"RVY", "RVP"};
  const Series expected = Join({tick, tick, tick, tick, CounterRefresh(false), tick});
  const Series record = unit.Record();
  ASSERT_GE(record.size(), expected.size());
  EXPECT_EQ(Series(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

struct StatusCase {
  const char* name;
  std::optional<Fault> portFault;
  const char* text;
};

class StatusLineTest : public PollCycleTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(StatusLineTest, ShowsTheStateOfThePortExchange) {
  sim::SimServer& unit = AddUnit(3);
  ConnectTo(3);
  // Set after the connect, so the fault meets the polling and cannot disturb the connect itself.
  // Without a fault the ordinary reply is tested.
  if (GetParam().portFault) unit.Faults().ForCommand("RVP", *GetParam().portFault);
  ASSERT_TRUE(WaitForTicks(unit, 2));
  EXPECT_EQ(View().StatusLine()->currentMessage(), QString::fromUtf8(GetParam().text));
  EXPECT_TRUE(View().PollTimer()->isActive());
}

// Carries the number that the status text repeats: 2 gives "エラー2発生中です.".
[[nodiscard]] Fault DeviceError(int number) {
  Fault fault{FaultKind::DeviceError};
  fault.errorNumber = number;
  return fault;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, StatusLineTest,
    testing::Values(StatusCase{"Accepted", std::nullopt, "通常状態です."},
                    StatusCase{"Resetting", Fault{FaultKind::Resetting}, "リセット中です."},
                    StatusCase{"Settling", Fault{FaultKind::Settling}, "清算(返金・収納)処理中です."},
                    StatusCase{"ChangeMatching", Fault{FaultKind::ChangeMatching}, "つり銭合せ処理中です."},
                    StatusCase{"Error2", DeviceError(2), "エラー2発生中です."},
                    StatusCase{"Error99", DeviceError(99), "エラー99発生中です."},
                    // The link never lets an error header pass for success
                    // or resetting: error numbers 00 and 01 are no valid reply.
                    StatusCase{"ErrorNumber00IsNoValidReply", DeviceError(0), "通信エラーが起きています."},
                    StatusCase{"ErrorNumber01IsNoValidReply", DeviceError(1), "通信エラーが起きています."},
                    StatusCase{"UnknownHeader", Fault{FaultKind::UnknownHeader}, "通信エラーが起きています."},
                    StatusCase{"Silence", Fault{FaultKind::Silence}, "通信エラーが起きています."}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo::test
