/*
 * Clicks the change matching button of a window connected to a simulated unit, answers the start
 * question and the report that follows, and checks the texts shown and the commands the unit
 * recorded. ExampleUnit gives the tests a common state, so the expected report and tube counts can
 * be written out as fixed values. Ok on the report stands for a refill, Cancel for ending without
 * one. The answers are listed in the order in which the boxes appear.
 */
#include <QPushButton>
#include <ostream>

#include "tests/support/WindowFixture.h"
#include "window/widgets/StringGrid.h"
#include "tests/support/RowName.h"

namespace rivo::test {
namespace {

using namespace Qt::StringLiterals;

const QString kStartQuestion = u"自動つり銭合せ（精算）処理を開始します.\n実行してもよろしいですか？"_s;
const QString kInstructions =
    u"\nコインメカニズムの余剰硬貨払い出しが終わるまで,操作しないで下さい.\n\n"
    u"不足硬貨の補充を行い基準枚数に合わせる場合は,補充後「OK」をクリックして下さい.\n"
    u"不足硬貨の補充を行わずにつり銭合せ処理を終了する場合は「キャンセル」をクリックして下さい.\n"_s;

// Counter 12, sales of 1500 yen, no refunds, three coins short in the
// automatically refilled 100-yen tube.
[[nodiscard]] sim::UnitState ExampleUnit(int firmwareVersion = 200) {
  sim::UnitState state = BalancedUnit();
  state.changeMatchCount = 12;
  state.totalSales = 1500;
  state.totalRefunds = 0;
  // Index 2 is row 3 of the coin grid: 30 - 3 leaves 27, the count
  // RefillShowsTheMatchedTubesAfterwards starts from.
  state.tubeCount[2] = state.referenceCount[2] - 3;
  state.firmwareVersion = firmwareVersion;
  return state;
}

// The counter is padded to four digits, so 12 reads 0012, while the amounts are not. kInstructions
// begins with a line break, which puts a blank line after the shortage line.
const QString kExampleReport = u"自動つり銭合せを開始しました.\n精算カウンタ:0012\n総売上(円):1500\n総返金(円):0\n"
                               u"自動補充チューブ[100円]:3枚 不足\n"_s +
                               kInstructions;

using ChangeMatchingTest = WindowTest;

TEST_F(ChangeMatchingTest, ReportsTheExampleLineByLine) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect(ExampleUnit()));
  const auto seen = Run([this] { View().ChangeMatchingButton()->click(); }, {Ok(), Cancel()});

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].title, u"Information"_s);
  EXPECT_EQ(seen[0].text, kStartQuestion);
  EXPECT_EQ(seen[1].title, u"Information"_s);
  EXPECT_EQ(seen[1].text, kExampleReport);
}

struct FirmwareCase {
  std::string name;
  int firmwareVersion;
  QString refundsLine;

  friend void PrintTo(const FirmwareCase& row, std::ostream* out) { *out << row.name; }
};

class ChangeMatchingFirmwareTest : public WindowTest, public testing::WithParamInterface<FirmwareCase> {};

TEST_P(ChangeMatchingFirmwareTest, RefundsComeFromTheLongReportOnly) {
  sim::UnitState state = ExampleUnit(GetParam().firmwareVersion);
  // Set for both versions, so the 0 expected for 199 shows that the window does not report the
  // refunds, not that the unit has none.
  state.totalRefunds = 2500;
  ASSERT_NO_FATAL_FAILURE(StartAndConnect(state));
  const auto seen = Run([this] { View().ChangeMatchingButton()->click(); }, {Ok(), Cancel()});

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].text, u"自動つり銭合せを開始しました.\n精算カウンタ:0012\n総売上(円):1500\n"_s +
                              GetParam().refundsLine + u"自動補充チューブ[100円]:3枚 不足\n"_s + kInstructions);
  const bool refunds = GetParam().firmwareVersion >= 200;
  EXPECT_TRUE(StretchesWithTicksBetween(Record(), {{"RVU1", "RVER"}, Join({{"RVEQ"}, FullReadSeries(refunds), {"RVU0"}})}));
}

INSTANTIATE_TEST_SUITE_P(Firmware, ChangeMatchingFirmwareTest,
                         testing::Values(FirmwareCase{"Version199HasNoRefunds", 199, u"総返金(円):0\n"_s},
                                         FirmwareCase{"Version200ReportsRefunds", 200, u"総返金(円):2500\n"_s}),
                         rivo::test::RowName());

struct SequenceCase {
  std::string name;
  bool manualMode;
  std::vector<Answer> answers;
  // Runs of commands in the order the unit must hear them, with poll ticks allowed between runs;
  // an empty list means that the click sends nothing.
  std::vector<Series> stretches;

  friend void PrintTo(const SequenceCase& row, std::ostream* out) { *out << row.name; }
};

class ChangeMatchingSequenceTest : public WindowTest, public testing::WithParamInterface<SequenceCase> {};

TEST_P(ChangeMatchingSequenceTest, SendsTheDecisionsCommandsWithFullReads) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect(ExampleUnit()));
  if (GetParam().manualMode) {
    ASSERT_NO_FATAL_FAILURE(ChooseManualMode());
  }
  Run([this] { View().ChangeMatchingButton()->click(); }, GetParam().answers);

  EXPECT_TRUE(StretchesWithTicksBetween(Record(), GetParam().stretches));
  EXPECT_TRUE(View().Connected());
}

const Series kRead = FullReadSeries(true);

// Ok on the report adds RVEJ and a full read before RVEQ, where Cancel goes straight to RVEQ. RVU0
// closes the series in monitor mode and is left out in manual mode, where the unit stays in host
// control. Cancel on the start question sends nothing in either mode.
INSTANTIATE_TEST_SUITE_P(
    Decisions, ChangeMatchingSequenceTest,
    testing::Values(
        SequenceCase{"RefilledInMonitorMode",
                     false,
                     {Ok(), Ok()},
                     {{"RVU1", "RVER"}, Join({{"RVEJ"}, kRead, {"RVEQ"}, kRead, {"RVU0"}})}},
        SequenceCase{"EndedWithoutRefillInMonitorMode",
                     false,
                     {Ok(), Cancel()},
                     {{"RVU1", "RVER"}, Join({{"RVEQ"}, kRead, {"RVU0"}})}},
        SequenceCase{"RefilledInManualModeStaysInHostControl",
                     true,
                     {Ok(), Ok()},
                     {{"RVU1", "RVER"}, Join({{"RVEJ"}, kRead, {"RVEQ"}, kRead})}},
        SequenceCase{"EndedWithoutRefillInManualMode", true, {Ok(), Cancel()}, {{"RVU1", "RVER"}, Join({{"RVEQ"}, kRead})}},
        SequenceCase{"CancelledBeforeStartingSendsNothing", false, {Cancel()}, {}},
        SequenceCase{"CancelledBeforeStartingInManualMode", true, {Cancel()}, {}}),
    rivo::test::RowName());

TEST_F(ChangeMatchingTest, RefillShowsTheMatchedTubesAfterwards) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect(ExampleUnit()));
  ASSERT_EQ(View().CoinGrid()->Cell(3, 3), u"27"_s);
  Run([this] { View().ChangeMatchingButton()->click(); }, {Ok(), Ok()});

  EXPECT_EQ(View().CoinGrid()->Cell(3, 3), u"30"_s);
  // The grid and the unit are checked separately: 30 in the unit alone would not show that the
  // window has taken in the refilled count.
  EXPECT_EQ(UnitState().tubeCount[2], 30);
}

TEST_F(ChangeMatchingTest, PollTicksRunWhileTheReportIsOpenButNotAmongTheExchanges) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect(ExampleUnit()));
  Answer refilling = Ok();
  // The report must stay open long enough for a poll tick to fall between recordWhenSeen and
  // recordWhenAnswered; an answer given at once could leave none there.
  refilling.hold = kSlowOperatorHold;
  const auto seen = Run([this] { View().ChangeMatchingButton()->click(); }, {Ok(), refilling});

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_GE(PollTicksBetween(Record(), seen[1].recordWhenSeen, seen[1].recordWhenAnswered), 1);
  EXPECT_TRUE(StretchesWithTicksBetween(Record(),
                                        {{"RVU1", "RVER"}, Join({{"RVEJ"}, kRead, {"RVEQ"}, kRead, {"RVU0"}})}));
}

TEST_F(ChangeMatchingTest, SilentUnitStillGetsAReportOfZeros) {
  ASSERT_NO_FATAL_FAILURE(StartAndConnect(ExampleUnit()));
  sim::Fault silence;
  silence.kind = sim::FaultKind::Silence;
  // Set after connecting and for RVER alone, so the connection is up and only that command goes
  // unanswered. The report then shows zeros and has no shortage line, although the tube is three
  // coins short.
  Unit().Faults().ForCommand("RVER", silence);
  const auto seen = Run([this] { View().ChangeMatchingButton()->click(); }, {Ok(), Cancel()});

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].text, u"自動つり銭合せを開始しました.\n精算カウンタ:0000\n総売上(円):0\n総返金(円):0\n"_s +
                              kInstructions);
}

}  // namespace
}  // namespace rivo::test
