/*
 * Exercises UnitModel's command protocol in memory: a command and a time go into Respond, and a
 * complete reply comes back, made of a six-character header, a payload and a CR. Most suites are
 * tables that pair commands with lengths, payloads or whole replies, and the scenarios play a list
 * of timed steps on one fresh unit. RVU1 has to come before a write, after which storing,
 * restarting and change matching depend on the order and the time of the steps. Starting
 * conditions are set through UnitState, and results are read from the replies or from State().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/link/NumberText.h"
#include "sim/ReplyText.h"
#include "sim/UnitModel.h"
#include "tests/support/RowName.h"

namespace rivo::sim {
namespace {

using namespace std::chrono_literals;
using Clock = UnitModel::Clock;

// A fixed instant. The unit takes its time from the arguments, so a restart of 1.5 s is tested
// without waiting.
const Clock::time_point kStart = Clock::time_point{} + 1h;

// Cuts off the six header characters and the final CR: "OK   :05DC\r" has 11 characters, so 4 are
// kept from index 6. A bare "RBUSY:\r" gives an empty string; a reply shorter than six characters
// would make substr throw.
[[nodiscard]] std::string Payload(const std::string& reply) { return reply.substr(6, reply.size() - 7); }
[[nodiscard]] std::string Header(const std::string& reply) { return reply.substr(0, 6); }

// ---------------------------------------------------------------------------
// Every catalogue command: its reply is header + exactly a characters + CR.

struct CatalogueRow {
  const char* name;
  const char* command;
  // The payload length alone; the whole reply is 7 characters longer, six for the header and one
  // for the CR.
  int a;
};

class CatalogueLength : public testing::TestWithParam<CatalogueRow> {};

TEST_P(CatalogueLength, ReplyIsHeaderPayloadOfExpectedLengthAndCr) {
  UnitModel unit;
  (void)unit.Respond("RVU1", kStart);
  // Asked before Respond, because the command itself can change the phase and with it the reply:
  // RVF gets 3 characters, but none when it comes again during the restart.
  EXPECT_EQ(unit.ExpectedLength(GetParam().command, kStart), GetParam().a);
  const std::string reply = unit.Respond(GetParam().command, kStart);
  // ASSERT rather than EXPECT, since back() below needs a reply that is not empty.
  ASSERT_EQ(reply.size(), static_cast<std::size_t>(GetParam().a) + 7) << reply;
  EXPECT_EQ(reply.back(), '\r');
  EXPECT_EQ(reply.find('\r'), reply.size() - 1) << "no CR inside the reply";
}

// RVEJ and RVEQ come here without a running change matching and still fill their 45 characters;
// for RVEJ these are the zeros of an ERR13. RVER has 54 because the default unit uses the long
// form.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, CatalogueLength,
    testing::Values(CatalogueRow{"Handshake", "RV", 0}, CatalogueRow{"Version", "RVV", 100},
                    CatalogueRow{"ConfigFlags", "RVQ", 2}, CatalogueRow{"Price1", "RVRP1", 4},
                    CatalogueRow{"Price4", "RVRP4", 4}, CatalogueRow{"SalesCounter2", "RVRC2", 4},
                    CatalogueRow{"SalesOption3", "RVRO3", 2}, CatalogueRow{"TotalSales", "RVREA", 8},
                    CatalogueRow{"TotalRefunds", "RVREB", 8}, CatalogueRow{"ChangeMatchCount", "RVREC", 4},
                    CatalogueRow{"TubeCounts", "RVMN", 31}, CatalogueRow{"ReferenceCounts", "RVMS", 31},
                    CatalogueRow{"MaximumCounts", "RVMX", 31}, CatalogueRow{"InsertedAmount", "RVC", 4},
                    CatalogueRow{"LampFlags", "RVY", 2}, CatalogueRow{"PortSignals", "RVP", 4},
                    CatalogueRow{"EnterHostControl", "RVU1", 2}, CatalogueRow{"LeaveHostControl", "RVU0", 2},
                    CatalogueRow{"SetPrice", "RVSP2=05DC", 4}, CatalogueRow{"SetOption", "RVSO1=0A", 2},
                    CatalogueRow{"SetAutoTubeReference", "RVSM2=14", 2},
                    CatalogueRow{"SetManualTubeReference", "RVSM5=012C", 4}, CatalogueRow{"Store", "RVW", 3},
                    CatalogueRow{"Restart", "RVF", 3}, CatalogueRow{"ClearCounters", "RVZ0", 3},
                    CatalogueRow{"StartChangeMatchingLongForm", "RVER", 54},
                    CatalogueRow{"RefillDoneOutsideProcedure", "RVEJ", 45},
                    CatalogueRow{"EndOutsideProcedure", "RVEQ", 45},
                    CatalogueRow{"DriveInputs", "RVX1*******", 2}),
    rivo::test::RowName());

// ---------------------------------------------------------------------------
// What the default unit reports, field by field.

struct ReadRow {
  const char* name;
  const char* command;
  const char* payload;
};

class DefaultReads : public testing::TestWithParam<ReadRow> {};

TEST_P(DefaultReads, PayloadHoldsTheUnitsValues) {
  // No RVU1 is sent: reading works outside host control.
  UnitModel unit;
  const std::string reply = unit.Respond(GetParam().command, kStart);
  EXPECT_EQ(Header(reply), "OK   :");
  EXPECT_EQ(Payload(reply), GetParam().payload);
}

// Numbers are upper-case hex of fixed width. Total sales of 5490 yen read 00001572, that is 4096 +
// 1280 + 112 + 2. Tube payloads have two digits for each automatic tube and four for each manual
// one, so 23 is 35 coins and 0208 is 520.
INSTANTIATE_TEST_SUITE_P(
    Fields, DefaultReads,
    testing::Values(ReadRow{"Handshake", "RV", ""}, ReadRow{"Price4Is1500", "RVRP4", "05DC"},
                    ReadRow{"Price1Is120", "RVRP1", "0078"}, ReadRow{"Counter1Is12", "RVRC1", "000C"},
                    ReadRow{"Option1", "RVRO1", "00"}, ReadRow{"TotalSales5490", "RVREA", "00001572"},
                    ReadRow{"TotalRefunds", "RVREB", "00000000"}, ReadRow{"ChangeMatchCount11", "RVREC", "000B"},
                    ReadRow{"TubeCounts", "RVMN", "23,1C,28,14,0208,00B4,00C8,005A"},
                    ReadRow{"ReferenceCounts", "RVMS", "1E,1E,1E,14,01F4,00C8,00C8,0064"},
                    ReadRow{"MaximumCounts", "RVMX", "32,32,32,32,07D0,03E7,03E7,03E7"},
                    ReadRow{"NothingInserted", "RVC", "0000"}, ReadRow{"ConfigFlags", "RVQ", "00"},
                    ReadRow{"SquareLampsDark", "RVY", "00"},
                    // No money in: no column can be sold; the unit runs normally.
                    ReadRow{"SignalsNormalOperationOnly", "RVP", "0080"}),
    rivo::test::RowName());

TEST(UnitModelTubeLayout, FieldsSitAtTheirPositions) {
  UnitModel unit;
  const std::string tubes = Payload(unit.Respond("RVMN", kStart));
  // Positions as the host reads them (1-based): 2-digit fields, then 4-digit.
  EXPECT_EQ(FieldValue(tubes.substr(0, 2)), 35);
  // Position 10 for the host is index 9 here. The 2-digit fields start at 0, 3, 6 and 9, the
  // 4-digit ones at 12, 17, 22 and 27; with seven commas that makes 31 characters.
  EXPECT_EQ(FieldValue(tubes.substr(9, 2)), 20);
  EXPECT_EQ(FieldValue(tubes.substr(12, 4)), 520);
  EXPECT_EQ(FieldValue(tubes.substr(27, 4)), 90);
}

// ---------------------------------------------------------------------------
// Writes outside host-control mode are refused and change nothing.

struct WriteRow {
  const char* name;
  const char* command;
  // Length of the normal payload, which a refusal fills with zeros.
  int a;
};

class HostControlRefusal : public testing::TestWithParam<WriteRow> {};

TEST_P(HostControlRefusal, WithoutRvu1TheUnitAnswersErr10AndKeepsItsState) {
  UnitModel unit;
  const UnitState before = unit.State();
  const std::string reply = unit.Respond(GetParam().command, kStart);
  // The refusal is as long as the accepted reply would be, "ERR10:0000\r" for a price, so a host
  // can wait for the same length in both cases.
  EXPECT_EQ(reply, "ERR10:" + std::string(static_cast<std::size_t>(GetParam().a), '0') + "\r");
  // Catches a command that is refused but still carried out in part.
  EXPECT_EQ(unit.State(), before);
  EXPECT_EQ(unit.CurrentPhase(), Phase::Ready);
}

TEST_P(HostControlRefusal, AfterRvu0TheUnitRefusesAgain) {
  UnitModel unit;
  (void)unit.Respond("RVU1", kStart);
  (void)unit.Respond("RVU0", kStart);
  // Leaving host control has to bring back the same refusal as on a fresh unit.
  EXPECT_EQ(Header(unit.Respond(GetParam().command, kStart)), "ERR10:");
}

TEST_P(HostControlRefusal, InHostControlTheCommandIsNotRefusedForMode) {
  UnitModel unit;
  (void)unit.Respond("RVU1", kStart);
  // Rules out the mode error alone. RVEJ, for one, is still refused here with ERR13, because no
  // change matching is running.
  EXPECT_NE(Header(unit.Respond(GetParam().command, kStart)), "ERR10:");
}

INSTANTIATE_TEST_SUITE_P(
    EveryWrite, HostControlRefusal,
    testing::Values(WriteRow{"SetPrice", "RVSP1=0064", 4}, WriteRow{"SetOption", "RVSO2=01", 2},
                    WriteRow{"SetAutoReference", "RVSM1=0A", 2}, WriteRow{"SetManualReference", "RVSM8=000A", 4},
                    WriteRow{"DriveInputs", "RVX11111111", 2}, WriteRow{"ClearCounters", "RVZ0", 3},
                    WriteRow{"Store", "RVW", 3}, WriteRow{"Restart", "RVF", 3},
                    WriteRow{"StartChangeMatching", "RVER", 54}, WriteRow{"RefillDone", "RVEJ", 45},
                    WriteRow{"EndChangeMatching", "RVEQ", 45}),
    rivo::test::RowName());

// ---------------------------------------------------------------------------
// Scenarios in time: each step is a command at an offset from the start; the
// row names the reply expected to the last step.

struct Step {
  // Counted from kStart, not from the step before. The rows list their steps in order of time, and
  // several steps may share one instant.
  std::chrono::milliseconds at;
  const char* command;
};

struct ScenarioRow {
  const char* name;
  std::vector<Step> steps;
  // The whole reply with header and CR. It is a std::string because one row builds its 45 zeros at
  // run time.
  std::string lastReply;
};

class Scenario : public testing::TestWithParam<ScenarioRow> {};

TEST_P(Scenario, LastReplyIsAsExpected) {
  UnitModel unit;  // restarts take 1.5 s, settling 0.5 s
  std::string reply;
  // Each step overwrites the reply, so a step that goes wrong earlier shows up just through its
  // effect on the last one.
  for (const Step& step : GetParam().steps) reply = unit.Respond(step.command, kStart + step.at);
  EXPECT_EQ(reply, GetParam().lastReply);
}

// Options and reference counts are held until RVW stores them: a read before that gives the old
// value, and a restart drops what was not stored, so a later RVW finds nothing to store. Prices
// skip this and take effect at once. The restart is over at exactly 1500 ms, not at 1499. Limits
// are inclusive: reference 32 (50 coins) is held, 33 (51) is refused. In RVX the first digit is
// bit 7 and a star keeps the bit, so 00100001 stays 21 after the second command; RVP shows it
// before the output byte 80.
INSTANTIATE_TEST_SUITE_P(
    StoreAndRestart, Scenario,
    testing::Values(
        ScenarioRow{"HeldOptionIsNotReadBack", {{0ms, "RVU1"}, {0ms, "RVSO1=05"}, {0ms, "RVRO1"}}, "OK   :00\r"},
        ScenarioRow{"StoredOptionIsReadBack",
                    {{0ms, "RVU1"}, {0ms, "RVSO1=05"}, {0ms, "RVW"}, {0ms, "RVRO1"}},
                    "OK   :05\r"},
        ScenarioRow{"StoredReferenceIsReadBack",
                    {{0ms, "RVU1"}, {0ms, "RVSM1=28"}, {0ms, "RVSM5=03E8"}, {0ms, "RVW"}, {0ms, "RVMS"}},
                    "OK   :28,1E,1E,14,03E8,00C8,00C8,0064\r"},
        ScenarioRow{"RestartAnswersRbusy", {{0ms, "RVU1"}, {0ms, "RVF"}, {100ms, "RVP"}}, "RBUSY:0000\r"},
        ScenarioRow{"SecondRvfGetsSevenBytes", {{0ms, "RVU1"}, {0ms, "RVF"}, {10ms, "RVF"}}, "RBUSY:\r"},
        ScenarioRow{"FirstRvfIsAccepted", {{0ms, "RVU1"}, {0ms, "RVF"}}, "OK   :000\r"},
        ScenarioRow{"StillRestartingJustBeforeTheEnd", {{0ms, "RVU1"}, {0ms, "RVF"}, {1499ms, "RV"}}, "RBUSY:\r"},
        ScenarioRow{"BackAfterTheRestart", {{0ms, "RVU1"}, {0ms, "RVF"}, {1500ms, "RV"}}, "OK   :\r"},
        ScenarioRow{"StoredSettingsSurviveTheRestart",
                    {{0ms, "RVU1"}, {0ms, "RVSO3=01"}, {0ms, "RVW"}, {0ms, "RVF"}, {1600ms, "RVRO3"}},
                    "OK   :01\r"},
        ScenarioRow{"HeldSettingsAreLostInTheRestart",
                    {{0ms, "RVU1"}, {0ms, "RVSO3=01"}, {0ms, "RVF"}, {1600ms, "RVRO3"}},
                    "OK   :00\r"},
        ScenarioRow{"HeldSettingsAreLostEvenIfStoredAfterTheRestart",
                    {{0ms, "RVU1"}, {0ms, "RVSO3=01"}, {0ms, "RVF"}, {1600ms, "RVU1"}, {1600ms, "RVW"},
                     {1600ms, "RVRO3"}},
                    "OK   :00\r"},
        ScenarioRow{"RestartEndsHostControl",
                    {{0ms, "RVU1"}, {0ms, "RVF"}, {1600ms, "RVSP1=0064"}},
                    "ERR10:0000\r"},
        ScenarioRow{"PriceIsWrittenAtOnce", {{0ms, "RVU1"}, {0ms, "RVSP2=05DC"}, {0ms, "RVRP2"}}, "OK   :05DC\r"},
        ScenarioRow{"PriceAboveHighestIsRefused", {{0ms, "RVU1"}, {0ms, "RVSP2=1B58"}}, "ERR12:0000\r"},
        ScenarioRow{"RefusedPriceKeepsTheOldOne",
                    {{0ms, "RVU1"}, {0ms, "RVSP2=1B58"}, {0ms, "RVRP2"}},
                    "OK   :0096\r"},
        ScenarioRow{"UnselectedOptionIsRefused", {{0ms, "RVU1"}, {0ms, "RVSO2=FFFFFFFF"}}, "ERR12:00\r"},
        ScenarioRow{"ReferenceAboveMaximumIsRefused", {{0ms, "RVU1"}, {0ms, "RVSM1=33"}}, "ERR12:00\r"},
        ScenarioRow{"ReferenceAtMaximumIsHeld", {{0ms, "RVU1"}, {0ms, "RVSM1=32"}}, "OK   :32\r"},
        ScenarioRow{"NoSuchColumn", {{0ms, "RVRP5"}}, "ERR12:0000\r"},
        ScenarioRow{"UnknownCommand", {{0ms, "RVK"}}, "ERR11:\r"},
        ScenarioRow{"InputsFollowThePattern",
                    {{0ms, "RVU1"}, {0ms, "RVX00100001"}, {0ms, "RVX0*******"}, {0ms, "RVP"}},
                    "OK   :2180\r"}),
    rivo::test::RowName());

// RVZ0 clears the sales counters, the sales total and the change-matching count, but not the tubes
// or the prices. In the last row the missing RVU1 makes it fail, so counter 1 still reads 000C,
// its default of 12. The suites that reuse Scenario need different prefixes to keep their test
// names apart.
INSTANTIATE_TEST_SUITE_P(
    CountersClear, Scenario,
    testing::Values(ScenarioRow{"SalesCounter", {{0ms, "RVU1"}, {0ms, "RVZ0"}, {0ms, "RVRC1"}}, "OK   :0000\r"},
                    ScenarioRow{"TotalSales", {{0ms, "RVU1"}, {0ms, "RVZ0"}, {0ms, "RVREA"}}, "OK   :00000000\r"},
                    ScenarioRow{"ChangeMatchCount", {{0ms, "RVU1"}, {0ms, "RVZ0"}, {0ms, "RVREC"}}, "OK   :0000\r"},
                    ScenarioRow{"TubesAreNoCounters",
                                {{0ms, "RVU1"}, {0ms, "RVZ0"}, {0ms, "RVMN"}},
                                "OK   :23,1C,28,14,0208,00B4,00C8,005A\r"},
                    ScenarioRow{"PricesAreNoCounters", {{0ms, "RVU1"}, {0ms, "RVZ0"}, {0ms, "RVRP4"}}, "OK   :05DC\r"},
                    ScenarioRow{"RefusedOutsideHostControl", {{0ms, "RVZ0"}, {0ms, "RVRC1"}}, "OK   :000C\r"}),
    rivo::test::RowName());

// RVER pays out what lies above the reference: 35 to 30, 40 to 30 and 520 to 500, while short
// tubes stay as they are. RVEJ then fills the short ones, 28 to 30, 180 to 200 and 90 to 100. RVEQ
// closes the procedure, raises the count from 11 to 12 and sets the sales total to 0. The
// procedure is still open after 5 s, so a host has to send RVEQ to get normal answers again. RVEQ
// reports in the 45-character form even on a unit whose RVER sends 54.
INSTANTIATE_TEST_SUITE_P(
    ChangeMatching, Scenario,
    testing::Values(
        ScenarioRow{"PollAnswersEbusyDuringTheProcedure",
                    {{0ms, "RVU1"}, {0ms, "RVER"}, {5000ms, "RVP"}},
                    "EBUSY:0080\r"},
        ScenarioRow{"SurplusIsPaidOut",
                    {{0ms, "RVU1"}, {0ms, "RVER"}, {0ms, "RVMN"}},
                    "EBUSY:1E,1C,1E,14,01F4,00B4,00C8,005A\r"},
        ScenarioRow{"RefillBringsShortTubesToReference",
                    {{0ms, "RVU1"}, {0ms, "RVER"}, {0ms, "RVEJ"}, {0ms, "RVEQ"}, {0ms, "RVMN"}},
                    "OK   :1E,1E,1E,14,01F4,00C8,00C8,0064\r"},
        ScenarioRow{"WithoutRefillShortTubesStayShort",
                    {{0ms, "RVU1"}, {0ms, "RVER"}, {0ms, "RVEQ"}, {0ms, "RVMN"}},
                    "OK   :1E,1C,1E,14,01F4,00B4,00C8,005A\r"},
        ScenarioRow{"EndCountsTheMatching",
                    {{0ms, "RVU1"}, {0ms, "RVER"}, {0ms, "RVEQ"}, {0ms, "RVREC"}},
                    "OK   :000C\r"},
        ScenarioRow{"EndStartsNewSalesTotal",
                    {{0ms, "RVU1"}, {0ms, "RVER"}, {0ms, "RVEQ"}, {0ms, "RVREA"}},
                    "OK   :00000000\r"},
        ScenarioRow{"EndReportsNewCounterInShortForm",
                    {{0ms, "RVU1"}, {0ms, "RVER"}, {0ms, "RVEJ"}, {0ms, "RVEQ"}},
                    "OK   :000C,00000000,00,00,00,00,0000,0000,0000,0000\r"},
        ScenarioRow{"RefillOutsideTheProcedureIsRefused",
                    {{0ms, "RVU1"}, {0ms, "RVEJ"}},
                    "ERR13:" + std::string(45, '0') + "\r"},
        ScenarioRow{"OtherWritesWaitForTheEnd",
                    {{0ms, "RVU1"}, {0ms, "RVER"}, {0ms, "RVZ0"}},
                    "EBUSY:000\r"},
        ScenarioRow{"PollIsNormalAfterTheEnd",
                    {{0ms, "RVU1"}, {0ms, "RVER"}, {0ms, "RVEQ"}, {0ms, "RVP"}},
                    "OK   :0080\r"}),
    rivo::test::RowName());

// ---------------------------------------------------------------------------
// The report of "RVER", read at the positions the host reads.

struct ReportFieldRow {
  const char* name;
  int firmwareVersion;
  std::size_t position;  // 1-based
  // Characters in the field: 2 for an automatic tube, 4 for a manual tube or the counter, 8 for a
  // yen total.
  std::size_t width;
  std::int32_t value;
};

class ChangeMatchingReport : public testing::TestWithParam<ReportFieldRow> {};

TEST_P(ChangeMatchingReport, FieldHoldsTheUnitsFigure) {
  UnitState state;
  state.firmwareVersion = GetParam().firmwareVersion;
  // Differs from the default of 0, so that the refund field cannot pass by being filled with
  // zeros.
  state.totalRefunds = 0x2A0;  // 672 yen handed back since the last matching
  UnitModel unit(state);
  (void)unit.Respond("RVU1", kStart);
  const std::string report = Payload(unit.Respond("RVER", kStart));
  // The extra 9 characters of the long form are a comma and the 8-digit refund total at position
  // 47. Checking the size first also keeps substr within the text.
  ASSERT_EQ(report.size(), GetParam().firmwareVersion >= 200 ? 54u : 45u);
  EXPECT_EQ(FieldValue(report.substr(GetParam().position - 1, GetParam().width)), GetParam().value);
}

// Shortage is reference minus count, and 0 where the tube holds more. Automatic 50 yen: 30 - 28 =
// 2; manual 50 yen: 200 - 180 = 20; manual 500 yen: 100 - 90 = 10. The counter still reads 11
// here, as it goes up when RVEQ ends the procedure. On firmware 123 the fields before the refund
// total keep their positions.
INSTANTIATE_TEST_SUITE_P(
    Fields, ChangeMatchingReport,
    testing::Values(ReportFieldRow{"Counter", 200, 1, 4, 11}, ReportFieldRow{"TotalSales", 200, 6, 8, 5490},
                    ReportFieldRow{"AutoTube10NotShort", 200, 15, 2, 0},
                    ReportFieldRow{"AutoTube50ShortBy2", 200, 18, 2, 2},
                    ReportFieldRow{"AutoTube100SurplusIsNoShortage", 200, 21, 2, 0},
                    ReportFieldRow{"AutoTube500Exact", 200, 24, 2, 0},
                    ReportFieldRow{"ManualTube10SurplusIsNoShortage", 200, 27, 4, 0},
                    ReportFieldRow{"ManualTube50ShortBy20", 200, 32, 4, 20},
                    ReportFieldRow{"ManualTube100Exact", 200, 37, 4, 0},
                    ReportFieldRow{"ManualTube500ShortBy10", 200, 42, 4, 10},
                    ReportFieldRow{"RefundsInLongForm", 200, 47, 8, 672},
                    ReportFieldRow{"OldFirmwareCounter", 123, 1, 4, 11},
                    ReportFieldRow{"OldFirmwareLastShortage", 123, 42, 4, 10}),
    rivo::test::RowName());

TEST(ChangeMatchingSwitchedOff, RverIsRefusedAndNothingIsPaidOut) {
  UnitState state;
  state.configFlags = kAutoChangeMatchOffBit;
  UnitModel unit(state);
  (void)unit.Respond("RVU1", kStart);
  // Host control is on, so the refusal comes from the switched-off function: ERR14, not ERR10.
  EXPECT_EQ(Header(unit.Respond("RVER", kStart)), "ERR14:");
  // A surplus is normally paid out by RVER itself, so unchanged tubes show that the refusal came
  // before the pay-out.
  EXPECT_EQ(unit.State().tubeCount, state.tubeCount);
  EXPECT_EQ(unit.Respond("RVQ", kStart), "OK   :02\r");
}

// ---------------------------------------------------------------------------
// The two firmware forms.

struct FirmwareRow {
  const char* name;
  int firmwareVersion;
  const char* versionText;
  std::size_t reportLength;
  // The whole reply, because old firmware answers with a bare ERR11 header that has no payload to
  // compare.
  std::string refundReply;
};

class FirmwareForm : public testing::TestWithParam<FirmwareRow> {};

TEST_P(FirmwareForm, VersionTextNamesTheVersion) {
  UnitState state;
  state.firmwareVersion = GetParam().firmwareVersion;
  UnitModel unit(state);
  const std::string version = Payload(unit.Respond("RVV", kStart));
  ASSERT_EQ(version.size(), 100u);
  // The text is padded with blanks to 100 characters. find_last_not_of gives the index of the last
  // other character, and adding 1 turns it into a length.
  EXPECT_EQ(version.substr(0, version.find_last_not_of(' ') + 1), GetParam().versionText);
}

TEST_P(FirmwareForm, ReportLengthFollowsTheVersion) {
  UnitState state;
  state.firmwareVersion = GetParam().firmwareVersion;
  UnitModel unit(state);
  (void)unit.Respond("RVU1", kStart);
  // Needs the RVU1 above: a refused RVER would be filled up with zeros, and its length would then
  // say nothing about a real report.
  EXPECT_EQ(Payload(unit.Respond("RVER", kStart)).size(), GetParam().reportLength);
}

TEST_P(FirmwareForm, RefundTotalOnlyFromVersion200) {
  UnitState state;
  state.firmwareVersion = GetParam().firmwareVersion;
  // 300 yen is hex 12C, the value the newer versions must report.
  state.totalRefunds = 300;
  UnitModel unit(state);
  EXPECT_EQ(unit.Respond("RVREB", kStart), GetParam().refundReply);
}

// 199 and 200 sit on both sides of the change: up to 199 the report is short and RVREB unknown,
// from 200 on the report is long and RVREB answers. 215 shows that the minor version is printed
// with two digits, as ver2.15.
INSTANTIATE_TEST_SUITE_P(
    Versions, FirmwareForm,
    testing::Values(FirmwareRow{"Ver123", 123, "RIVO-COLUMN ver1.23", 45, "ERR11:\r"},
                    FirmwareRow{"Ver199", 199, "RIVO-COLUMN ver1.99", 45, "ERR11:\r"},
                    FirmwareRow{"Ver200", 200, "RIVO-COLUMN ver2.00", 54, "OK   :0000012C\r"},
                    FirmwareRow{"Ver215", 215, "RIVO-COLUMN ver2.15", 54, "OK   :0000012C\r"}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo::sim
