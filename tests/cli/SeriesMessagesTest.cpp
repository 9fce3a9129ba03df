/*
 * Tests the sentences and the exit code that tell how a series of exchanges with the unit ended.
 * Three things are covered: why the series ended, which writes the unit took, and whether it may
 * still be in host-control mode. Two tables of cases feed the tests for the first and the last,
 * and the outcome of the writes is checked directly.
 */
#include "cli/SeriesMessages.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

namespace rivo::cli {
namespace {

// One way for a series to end, with the exit code and the whole sentence expected for it.
struct EndCase {
  const char* name;
  SeriesEnd end;
  ExitCode exitCode;
  const char* text;
};

class Ends : public testing::TestWithParam<EndCase> {};

TEST_P(Ends, NameTheExchangeItsStatusAndTheExitCode) {
  EXPECT_EQ(EndText(GetParam().end, "COM3"), GetParam().text);
  // The code for a stop is handed in by the caller. A case that expects Interrupted hands that in,
  // and the others hand in Terminated. A stopped series has to give back what it was handed, while
  // a failed line or a refusal has to give its own code in spite of it.
  const ExitCode stopCode = GetParam().exitCode == ExitCode::Interrupted ? ExitCode::Interrupted : ExitCode::Terminated;
  EXPECT_EQ(ExitCodeFor(GetParam().end, stopCode), GetParam().exitCode);
}

// The values of an end are its kind, the exchange, the status, the reply text and the last write
// sent; those left out take their defaults. The same kind can read differently: Refused with
// status 12 says refused, while 1 and -1 say busy. A stop names the write before it, if there was
// one, and if the next one is the same it says that it was not sent again. A reply that is not
// whole is quoted, with the escape character shown as \x1B so that it cannot act on a terminal.
INSTANTIATE_TEST_SUITE_P(
    SeriesMessages, Ends,
    testing::Values(
        EndCase{"NoValidReply", {SeriesEndKind::NoValidReply, "RVRP2", kNoValidReply, "", ""}, ExitCode::LineFailed,
                "no valid reply to RVRP2 from the unit on COM3 (status 100)"},
        EndCase{"LineGone", {SeriesEndKind::LineGone, "RVMN", kNoValidReply}, ExitCode::LineFailed,
                "the line to the unit on COM3 went away at RVMN"},
        EndCase{"ErrorNumber", {SeriesEndKind::Refused, "RVSP1=0064", 12}, ExitCode::UnitError,
                "the unit on COM3 refused RVSP1=0064 (status 12)"},
        EndCase{"Resetting", {SeriesEndKind::Refused, "RVRP2", kResetting}, ExitCode::UnitError,
                "the unit on COM3 answered RVRP2 busy (status 1, resetting)"},
        EndCase{"SettlingWrite", {SeriesEndKind::Refused, "RVZ0", kSettling}, ExitCode::UnitError,
                "the unit on COM3 answered RVZ0 busy (status -1, settling)"},
        EndCase{"StoppedBeforeAWrite", {SeriesEndKind::Stopped, "RVSO3=00", kNoValidReply}, ExitCode::Terminated,
                "stopped on request before RVSO3=00"},
        EndCase{"StoppedBetweenSteps", {SeriesEndKind::Stopped, "", kNoValidReply}, ExitCode::Terminated,
                "stopped on request"},
        EndCase{"StoppedAfterAWrite", {SeriesEndKind::Stopped, "RVSO3=00", kNoValidReply, "", "RVSO1=02"},
                ExitCode::Terminated, "stopped on request after RVSO1=02 was sent; RVSO3=00 was not sent"},
        EndCase{"StoppedAfterTheFirstRestart", {SeriesEndKind::Stopped, "RVF", kNoValidReply, "", "RVF"},
                ExitCode::Terminated, "stopped on request after RVF was sent; RVF was not sent again"},
        EndCase{"StoppedAfterTheLastRead", {SeriesEndKind::Stopped, "", kNoValidReply, "", "RVC"},
                ExitCode::Interrupted, "stopped on request after RVC was sent"},
        EndCase{"CounterCutShort", {SeriesEndKind::NotWhole, "RVRC1", kAccepted, "12", ""}, ExitCode::LineFailed,
                "the reply to RVRC1 from the unit on COM3 is not whole: \"12\" (status 0), not the figures it asks "
                "for"},
        EndCase{"GarbageWithControlCharactersQuoted", {SeriesEndKind::NotWhole, "RVRP1", kSettling, "\x1b[2J", ""},
                ExitCode::LineFailed,
                "the reply to RVRP1 from the unit on COM3 is not whole: \"\\x1B[2J\" (status -1), not the figures "
                "it asks for"}),
    rivo::test::RowName());

TEST(SeriesMessages, WrittenNamesTheAcceptedWritesAndTheOneNotKnown) {
  // A fresh outcome holds no writes, and the text has to say so instead of listing nothing.
  WriteOutcome outcome;
  EXPECT_EQ(WrittenText(outcome), "the unit accepted no write");
  outcome.written = {"RVSO1=02", "RVSO3=00"};
  // The unconfirmed write is kept apart from the accepted ones, since it may or may not have taken
  // effect.
  outcome.unconfirmed = "RVSO2=01";
  EXPECT_EQ(WrittenText(outcome), "the unit accepted RVSO1=02, RVSO3=00; whether it acted on RVSO2=01 is not known");
}

// How host control ended, the status of the command to leave it, if there was one, and a piece the
// text must hold.
struct HostControlCase {
  const char* name;
  HostControlExit exit;
  std::optional<ReplyStatus> leaveStatus;
  const char* holds;  // empty: no text at all
};

class HostControlTexts : public testing::TestWithParam<HostControlCase> {};

TEST_P(HostControlTexts, SpeakOnlyWhenTheUnitMayStillBeInHostControl) {
  WriteOutcome outcome;
  outcome.hostControl = GetParam().exit;
  outcome.leaveStatus = GetParam().leaveStatus;
  const std::string text = HostControlText(outcome, "/dev/ttyUSB0");
  // An empty piece asks for an empty text, not merely for one that holds it: every string holds
  // the empty string, so a search would prove nothing.
  if (*GetParam().holds == '\0') {
    EXPECT_EQ(text, "");
  } else {
    // A warning has three parts, each looked for on its own: which unit it is about, why the mode
    // may remain, and what to do.
    EXPECT_NE(text.find("the unit on /dev/ttyUSB0 may still be in host-control mode"), std::string::npos) << text;
    EXPECT_NE(text.find(GetParam().holds), std::string::npos) << text;
    EXPECT_NE(text.find("switch the unit off and on again"), std::string::npos) << text;
  }
}

// Only MayRemain gives a warning, and the status then picks the reason. 100 is no valid reply, 10
// is an error number from the unit, and no status at all means that the command could not be sent
// because the line was gone.
INSTANTIATE_TEST_SUITE_P(
    SeriesMessages, HostControlTexts,
    testing::Values(HostControlCase{"Left", HostControlExit::Left, kAccepted, ""},
                    HostControlCase{"NotEntered", HostControlExit::NotEntered, std::nullopt, ""},
                    HostControlCase{"LeftByRestart", HostControlExit::LeftByRestart, std::nullopt, ""},
                    HostControlCase{"LeaveGotNoReply", HostControlExit::MayRemain, kNoValidReply,
                                    "RVU0) got no valid reply (status 100)"},
                    HostControlCase{"LeaveRefused", HostControlExit::MayRemain, 10, "got device error 10 (status 10)"},
                    HostControlCase{"LineGone", HostControlExit::MayRemain, std::nullopt,
                                    "the line is gone, so leaving it (RVU0) could not be sent"}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo::cli
