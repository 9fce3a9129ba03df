// rivo-cli's subcommands run in-process against the simulated unit, one fault
// a row: never a figure the unit did not send, never a unit left in
// host-control mode while the line works, nothing appended from a failed
// read, and a stop at fixed points of a series ends it cleanly.
#include <malloc.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cli/Arguments.h"
#include "cli/Run.h"
#include "sim/SimServer.h"
#include "tests/cli/support/ChildProcess.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/RowName.h"

namespace rivo::cli {
namespace {

using namespace std::chrono_literals;
using Commands = std::vector<std::string>;

// The unit the simulator serves; the command lines below spell it out as "--port 3" and the
// messages call it COM3, so all three must agree.
constexpr int kPort = 3;
// Exit codes by the shell's convention of 128 plus the signal number: 130 for SIGINT (2) and 143
// for SIGTERM (15).
constexpr int kInterrupted = 130;
constexpr int kTerminated = 143;

struct CliRun {
  // Starts at a value that none of the expected exit codes has, so a run that was never filled in
  // cannot pass for a success.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The stored settings a write series may touch, with those it names blanked.
struct Settings {
  // SettingsOf() fills these by position, so the order of the members must stay that of its
  // initialiser: prices, options, references.
  std::array<int, 4> prices{};
  std::array<int, 3> options{};
  std::array<int, 8> references{};
  friend bool operator==(const Settings&, const Settings&) = default;
};
using Named = void (*)(Settings&);

// Takes the three arrays out of a snapshot and lets `named` overwrite what the command line was
// meant to change. With the same blank on both sides the comparison holds whether or not that
// write reached the unit, while a change to any other entry still shows. A null `named` compares
// everything.
[[nodiscard]] Settings SettingsOf(const sim::UnitState& unit, Named named) {
  Settings settings{unit.columnPrice, unit.salesOption, unit.referenceCount};
  if (named != nullptr) named(settings);
  return settings;
}

// Each test gets a temporary directory and a freshly started simulated unit. Cli() runs one
// command line to its end on the test's thread, while the stop checks and the getters below look
// at what the unit has received and what state it is in.
class CliInProcess : public testing::Test {
 protected:
  void SetUp() override { StartUnit(); }

  void StartUnit(std::chrono::milliseconds restart = 300ms) {
    sim_ = std::make_unique<sim::SimServer>(dir_.Path(), kPort,
                                            sim::UnitModel(sim::UnitState{}, sim::UnitTiming{restart, 500ms}));
    // A fatal failure here happens during SetUp(), so GoogleTest skips the test body and no test
    // talks to a unit that did not start.
    ASSERT_TRUE(sim_->Start());
  }

  // As main() does it, with the test's streams, port directory and stops; no
  // terminal on standard input, no pause between watch's ticks.
  CliRun Cli(const std::vector<std::string>& args, StopCheck stop = {}, ExitCode stopCode = ExitCode::Interrupted,
             std::ostream* dataOut = nullptr) {
    const ParseOutcome parsed = ParseCommandLine(args);
    // A command line the parser refuses or answers by itself ends here, before any port is looked
    // up; its texts and exit code come from the parser alone.
    if (!parsed.invocation) return {ToInt(parsed.exitCode), parsed.out, parsed.err};
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in;
    // When `dataOut` is given, the command writes straight to it and CliRun::out stays empty. A
    // stop check can then read the output while the command is still running. An empty `stop` is
    // replaced by one that never fires, so the command runs to its own end.
    Surroundings around{dataOut != nullptr ? *dataOut : out, err, in, PortMap(dir_.Path(), false),
                        stop ? std::move(stop) : StopCheck([] { return false; }),
                        [stopCode] { return stopCode; }, [] { return false; }, [](std::chrono::milliseconds) {}};
    const ExitCode code = cli::Run(*parsed.invocation, std::move(around));
    return {ToInt(code), out.str(), err.str()};
  }

  // Stops once the unit has received `command` (the exchange in flight has
  // then run to its end).
  [[nodiscard]] StopCheck StopAfter(const std::string& command) {
    // Compares the newest entry alone, so it turns false again once another command follows. It
    // relies on the command line asking between two exchanges, and it fires at the first
    // occurrence of a command that is sent more than once.
    return [this, command] {
      const Commands record = sim_->Record();
      return !record.empty() && record.back() == command;
    };
  }

  // Stops once the unit has received the handshake `count` times.
  [[nodiscard]] StopCheck StopAtHandshake(int count) {
    // Counts over the whole record, so the handshakes before a restart are included. Once reached,
    // the condition stays true as long as nobody clears the record.
    return [this, count] {
      const Commands record = sim_->Record();
      return std::count(record.begin(), record.end(), "RV") >= count;
    };
  }

  // Returns a copy taken inside WithUnit(), so a state kept from before a run does not change
  // along with the unit.
  [[nodiscard]] sim::UnitState Unit() { return sim_->WithUnit([](sim::UnitModel& unit) { return unit.State(); }); }
  [[nodiscard]] bool InHostControl() {
    return sim_->WithUnit([](sim::UnitModel& unit) { return unit.HostControl(); });
  }
  [[nodiscard]] sim::Phase PhaseNow() {
    return sim_->WithUnit([](sim::UnitModel& unit) { return unit.CurrentPhase(); });
  }
  [[nodiscard]] std::filesystem::path File(const std::string& name) const { return dir_.Path() / name; }

  // Declared before sim_ because members are destroyed in reverse order: the server goes first,
  // and the directory its port lives in goes after it.
  test::TempDir dir_;
  std::unique_ptr<sim::SimServer> sim_;
};

// --- reads ---------------------------------------------------------------

using ReadFault = std::tuple<const char*, sim::FaultKind>;

// One test per pair of command and fault kind, the command being the one whose reply is spoiled.
class ReadWithAFault : public CliInProcess, public testing::WithParamInterface<ReadFault> {};

// DeviceError and Resetting are proper answers in which the unit declines, which gives 1. With the
// other kinds used here no valid reply arrives, which gives 3.
[[nodiscard]] int ExitCodeOf(sim::FaultKind kind) {
  return kind == sim::FaultKind::DeviceError || kind == sim::FaultKind::Resetting ? 1 : 3;
}

TEST_P(ReadWithAFault, PrintsNothingAppendsNothingAndNamesTheExchange) {
  const auto [command, kind] = GetParam();
  // The log already holds a header and a row, so the comparison at the end catches an appended
  // line as well as a rewritten or truncated file.
  const std::filesystem::path log = File("sales.csv");
  { std::ofstream(log, std::ios::binary) << "time,port\nearlier,COM3\n"; }
  const std::string logBefore = test::ReadWholeFile(log);
  // One set of fields serves all kinds: DeviceError takes its error number from here and
  // ShortPayload the number of characters it keeps. A kind that needs neither is not affected by
  // them.
  sim_->Faults().ForCommand(command, {.kind = kind, .keepBytes = 4, .errorNumber = 12, .keepChars = 1});

  const CliRun run = Cli({"read", "--json", "--append", log.string(), "--port", "3"});
  EXPECT_EQ(run.exitCode, ExitCodeOf(kind)) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(command), std::string::npos) << run.err;
  EXPECT_EQ(test::ReadWholeFile(log), logBefore);
  const Commands record = sim_->Record();
  ASSERT_FALSE(record.empty());
  // The spoiled command must be the last one the unit received: the read gives up there and does
  // not go on to collect the remaining figures.
  EXPECT_EQ(record.back(), command);
}

// The full product of 12 commands and 10 fault kinds, 120 tests. A command added to the read
// belongs in the first list, a new way for a reply to go wrong in the second.
INSTANTIATE_TEST_SUITE_P(
    Cli, ReadWithAFault,
    testing::Combine(testing::Values("RVV", "RVQ", "RVRP2", "RVRC1", "RVRO3", "RVREA", "RVREB", "RVREC", "RVMN", "RVMS",
                                     "RVMX", "RVC"),
                     testing::Values(sim::FaultKind::Silence, sim::FaultKind::Unplug, sim::FaultKind::DeviceError,
                                     sim::FaultKind::Resetting, sim::FaultKind::CutShort, sim::FaultKind::NoFinalCr,
                                     sim::FaultKind::UnknownHeader, sim::FaultKind::StrayBurst,
                                     sim::FaultKind::ShortPayload, sim::FaultKind::Garbled)),
    [](const testing::TestParamInfo<ReadFault>& info) {
      // GoogleTest needs names that are unique and made of letters, digits and underscores; the
      // command joined to the kind is unique within the product.
      return std::string(std::get<0>(info.param)) + "_" + sim::FaultKindName(std::get<1>(info.param));
    });

// The issue's own cases: a counter cut to two digits and a price of letters
// are named with what came back, and nothing is printed.
TEST_F(CliInProcess, AReplyThatIsNotWholeIsNamedWithWhatCameBack) {
  // The closing 1 limits the fault to one reply. Had the read quietly asked again it would have
  // received a whole counter and ended with 0, so exit code 3 also shows that a malformed reply is
  // not retried.
  sim_->Faults().ForCommand("RVRC1", {.kind = sim::FaultKind::ShortPayload, .keepChars = 2}, 1);
  const CliRun read = Cli({"read", "--port", "3"});
  EXPECT_EQ(read.exitCode, 3);
  EXPECT_EQ(read.out, "");
  // Keeping 2 characters of the counter leaves "00", which would still parse as a number. The
  // message quotes it together with status 0, showing that the unit reported success and that the
  // length alone gave the reply away.
  EXPECT_NE(read.err.find("the reply to RVRC1 from the unit on COM3 is not whole: \"00\" (status 0)"),
            std::string::npos)
      << read.err;
  sim_->Faults().ForCommand("RVP", {.kind = sim::FaultKind::Garbled}, 1);
  const CliRun status = Cli({"status", "--port", "3"});
  EXPECT_EQ(status.exitCode, 3);
  EXPECT_EQ(status.out, "");
  EXPECT_NE(status.err.find("RVP"), std::string::npos) << status.err;
}

TEST_F(CliInProcess, AFailedReadLeavesNoNewLogBehind) {
  const std::filesystem::path log = File("new.csv");
  // RVMX comes just before RVC, the last exchange of a read, so nearly all figures are in hand
  // when this fails. The log must not exist even then, which rules out creating it early or
  // writing its header first.
  sim_->Faults().ForCommand("RVMX", {.kind = sim::FaultKind::DeviceError, .errorNumber = 12});
  EXPECT_EQ(Cli({"read", "--append", log.string(), "--port", "3"}).exitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(log));
}

// The read-before-write steps obey the same rule: no write is computed from
// a figure the unit did not send.
struct ReadBeforeWrite {
  const char* name;
  std::vector<std::string> args;
  // The read that is refused. It must come before RVU1 in the series of `args`, or the checks on
  // the record would not hold.
  const char* command;
};

class WriteAfterAFailedRead : public CliInProcess, public testing::WithParamInterface<ReadBeforeWrite> {};

// The refused read has to be the end of the series: no RVU1 puts the unit into host-control mode
// and the whole state of the unit stays equal, not just the settings.
TEST_P(WriteAfterAFailedRead, WritesNothing) {
  sim_->Faults().ForCommand(GetParam().command, {.kind = sim::FaultKind::DeviceError, .errorNumber = 12});
  const sim::UnitState before = Unit();
  const CliRun run = Cli(GetParam().args);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  // The status in the message is the error number the fault was given, so the user sees the unit's
  // own figure.
  EXPECT_NE(run.err.find("refused " + std::string(GetParam().command) + " (status 12)"), std::string::npos)
      << run.err;
  const Commands record = sim_->Record();
  EXPECT_EQ(record.back(), GetParam().command);
  EXPECT_EQ(std::count(record.begin(), record.end(), "RVU1"), 0);
  EXPECT_EQ(Unit(), before);
}

// The commands here are reads the series makes before its first write. set-references has two rows
// because it depends on both RVQ and RVMS.
INSTANTIATE_TEST_SUITE_P(
    Cli, WriteAfterAFailedRead,
    testing::Values(ReadBeforeWrite{"PriceUnit", {"set-price", "2", "1550", "--port", "3"}, "RVRO3"},
                    ReadBeforeWrite{"OptionOne", {"set-options", "2=1", "--port", "3"}, "RVRO1"},
                    ReadBeforeWrite{"Flags", {"set-references", "1=40", "--port", "3"}, "RVQ"},
                    ReadBeforeWrite{"ReferenceCounts", {"set-references", "1=40", "--port", "3"}, "RVMS"},
                    ReadBeforeWrite{"Version", {"clear-counters", "--yes", "--port", "3"}, "RVV"}),
    rivo::test::RowName());

// --- writes --------------------------------------------------------------

struct WriteFault {
  const char* name;
  std::vector<std::string> args;
  // Matched with its payload, so a row also fixes the value sent: "RVSP2=05DC" is hit only if the
  // price 1500 goes out as the hexadecimal 05DC.
  const char* command;
  sim::Fault fault;
  int exitCode;
  Named named;  // the values the command line names, blanked before comparing
};

// One fault at one step of a write series, from RVU1 through the single writes to the store or the
// end of a settlement.
class WriteWithAFault : public CliInProcess, public testing::WithParamInterface<WriteFault> {};

// Breaks a series at one step and checks the way out. The state is compared with the named values
// blanked, because a write whose reply was late or foreign may have taken effect all the same; the
// values the user did not name have no such excuse.
TEST_P(WriteWithAFault, EndsOutOfHostControlWithTheOtherValuesAsTheyWere) {
  const WriteFault& c = GetParam();
  const Settings before = SettingsOf(Unit(), c.named);
  // Limited to one reply, so the commands sent afterwards to leave host-control mode get normal
  // answers.
  sim_->Faults().ForCommand(c.command, c.fault, 1);
  const CliRun run = Cli(c.args);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  EXPECT_NE(run.err.find(c.command), std::string::npos) << run.err;
  // RVU0 was answered properly in these rows, so the warning would be a false alarm.
  EXPECT_EQ(run.err.find("may still be in host-control mode"), std::string::npos) << run.err;
  EXPECT_FALSE(InHostControl());
  // Being out of host-control mode is not enough for the settle rows: a settlement that was
  // started must also have been ended.
  EXPECT_EQ(PhaseNow(), sim::Phase::Ready);
  EXPECT_EQ(SettingsOf(Unit(), c.named), before);
  const Commands record = sim_->Record();
  // Exactly one RVU0, also in the rows where RVU1 itself was refused or answered too late. After a
  // late reply the unit may well have entered the mode, so the command line leaves it without
  // relying on RVU1 having succeeded.
  EXPECT_EQ(std::count(record.begin(), record.end(), "RVU0"), 1);
}

const sim::Fault kError12{.kind = sim::FaultKind::DeviceError, .errorNumber = 12};
// Longer than the command line waits for a reply: the rows that use it expect exit code 3, as for
// silence, although the unit did receive the command.
const sim::Fault kTooLate{.kind = sim::FaultKind::Delay, .delay = 900ms};
const sim::Fault kResetting{.kind = sim::FaultKind::Resetting};
const sim::Fault kForeign{.kind = sim::FaultKind::UnknownHeader};
// 1500 is 5 * 256 + 13 * 16 + 12, hence the 05DC in the rows that fault this write.
const std::vector<std::string> kSetPrice{"set-price", "2", "1500", "--port", "3"};
// Names option 2 alone, yet the series also writes options 1 and 3 (RVSO1=00, RVSO3=00), so a
// failure midway could damage values the user never mentioned.
const std::vector<std::string> kSetOptions{"set-options", "2=1", "--port", "3"};
// Names tube 1 alone, 40 being hexadecimal 28. The series writes other tubes too, such as
// RVSM5=01F4 (500) and RVSM8=0064 (100), and those must keep their values when it breaks off.
const std::vector<std::string> kSetReferences{"set-references", "1=40", "--port", "3"};
const std::vector<std::string> kClear{"clear-counters", "--yes", "--port", "3"};
const std::vector<std::string> kSettle{"settle", "--refill", "--yes", "--port", "3"};
// The command line counts from 1 and the arrays from 0, so price 2 is prices[1]; the same shift
// applies to the two functions below.
void Price2(Settings& s) { s.prices[1] = -1; }
void Option2(Settings& s) { s.options[1] = -1; }
void Tube1(Settings& s) { s.references[0] = -1; }

// Exit code 1 goes with the faults in which the unit answers with a refusal or busy, 3 with a
// late, foreign or malformed reply. The clear and settle rows pass no blanking function, as those
// commands name no setting and must leave all of them alone.
INSTANTIATE_TEST_SUITE_P(
    Cli, WriteWithAFault,
    testing::Values(WriteFault{"PriceHostControlRefused", kSetPrice, "RVU1", kError12, 1, Price2},
                    WriteFault{"PriceHostControlTooLate", kSetPrice, "RVU1", kTooLate, 3, Price2},
                    WriteFault{"PriceRefused", kSetPrice, "RVSP2=05DC", kError12, 1, Price2},
                    WriteFault{"PriceTooLate", kSetPrice, "RVSP2=05DC", kTooLate, 3, Price2},
                    WriteFault{"PriceForeignHeader", kSetPrice, "RVSP2=05DC", kForeign, 3, Price2},
                    WriteFault{"OptionsHostControlRefused", kSetOptions, "RVU1", kError12, 1, Option2},
                    WriteFault{"OptionOneRefused", kSetOptions, "RVSO1=00", kError12, 1, Option2},
                    WriteFault{"OptionThreeTooLate", kSetOptions, "RVSO3=00", kTooLate, 3, Option2},
                    WriteFault{"OptionTwoBusy", kSetOptions, "RVSO2=01", kResetting, 1, Option2},
                    WriteFault{"OptionsStoreRefused", kSetOptions, "RVW", kError12, 1, Option2},
                    WriteFault{"OptionsStoreTooLate", kSetOptions, "RVW", kTooLate, 3, Option2},
                    WriteFault{"ReferencesHostControlTooLate", kSetReferences, "RVU1", kTooLate, 3, Tube1},
                    WriteFault{"TubeOneRefused", kSetReferences, "RVSM1=28", kError12, 1, Tube1},
                    WriteFault{"TubeFiveTooLate", kSetReferences, "RVSM5=01F4", kTooLate, 3, Tube1},
                    WriteFault{"TubeEightForeignHeader", kSetReferences, "RVSM8=0064", kForeign, 3, Tube1},
                    WriteFault{"ReferencesStoreRefused", kSetReferences, "RVW", kError12, 1, Tube1},
                    WriteFault{"ClearHostControlRefused", kClear, "RVU1", kError12, 1, nullptr},
                    WriteFault{"ClearRefused", kClear, "RVZ0", kError12, 1, nullptr},
                    WriteFault{"ClearTooLate", kClear, "RVZ0", kTooLate, 3, nullptr},
                    WriteFault{"SettleHostControlRefused", kSettle, "RVU1", kError12, 1, nullptr},
                    WriteFault{"SettleStartTooLate", kSettle, "RVER", kTooLate, 3, nullptr},
                    WriteFault{"SettleRefillRefused", kSettle, "RVEJ", kError12, 1, nullptr},
                    WriteFault{"SettleEndTooLate", kSettle, "RVEQ", kTooLate, 3, nullptr},
                    // The unit started; its report came back garbled: it is ended unread.
                    WriteFault{"SettleReportGarbled", kSettle, "RVER", {.kind = sim::FaultKind::Garbled}, 3, nullptr},
                    WriteFault{"SettleReportCutShort", kSettle, "RVER",
                               {.kind = sim::FaultKind::ShortPayload, .keepChars = 13}, 3, nullptr}),
    rivo::test::RowName());

TEST_F(CliInProcess, AFailedReadAfterTheClearSaysTheCountersWereCleared) {
  // Spoils a read that follows the clear. The command fails with 3, but the counters are already
  // gone, so the message must say so or the user would take the failure to mean that nothing
  // happened.
  sim_->Faults().ForCommand("RVMX", kForeign, 1);
  const CliRun run = Cli(kClear);
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.err.find("accepted RVZ0 and cleared its counters"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("no valid reply to RVMX"), std::string::npos) << run.err;
  EXPECT_EQ(Unit().salesCounter, (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_FALSE(InHostControl());
}

TEST_F(CliInProcess, AUnitThatCannotBeTakenOutOfHostControlIsReportedWithWhatToDo) {
  sim_->Faults().ForCommand("RVSP2=05DC", kError12, 1);
  // Two silent replies use up both attempts to leave host-control mode, so the command line cannot
  // know the unit's state and has to tell the user how to recover.
  sim_->Faults().ForCommand("RVU0", {.kind = sim::FaultKind::Silence}, 2);
  const CliRun run = Cli(kSetPrice);
  // The same code that the refused price gives when RVU0 works, as in the row PriceRefused.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("may still be in host-control mode"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("switch the unit off and on again"), std::string::npos) << run.err;
}

// "RVU0" answered busy has not taken the unit out of host-control mode: it
// is tried once more; a unit still busy then is reported, exit code 1.
struct BusyLeaveCase {
  const char* name;
  std::vector<std::string> args;
  sim::FaultKind busy;
  // How many RVU0 replies in a row are busy. With 1 the second attempt gets through; with 2 both
  // attempts fail.
  int busyReplies;
};

class BusyLeave : public CliInProcess, public testing::WithParamInterface<BusyLeaveCase> {};

// The commands themselves succeed here and only the leaving goes wrong, so the exit code depends
// on RVU0 alone: 0 if the second attempt worked, 1 if the unit is still in the mode.
TEST_P(BusyLeave, LeavesHostControlOrSaysSoWithExitCodeOne) {
  const BusyLeaveCase& c = GetParam();
  sim_->Faults().ForCommand("RVU0", {.kind = c.busy}, c.busyReplies);
  const CliRun run = Cli(c.args);
  const Commands record = sim_->Record();
  // Two in both branches: one busy reply is followed by a second attempt, and after two busy
  // replies there is no third.
  EXPECT_EQ(std::count(record.begin(), record.end(), "RVU0"), 2);
  if (c.busyReplies < 2) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(InHostControl());
  } else {
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // The simulated unit really did stay in the mode, so the warning checked below is a true one.
    EXPECT_TRUE(InHostControl());
    EXPECT_NE(run.err.find("may still be in host-control mode"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("switch the unit off and on again"), std::string::npos) << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, BusyLeave,
    testing::Values(BusyLeaveCase{"PriceSettlingTwice", kSetPrice, sim::FaultKind::Settling, 2},
                    BusyLeaveCase{"PriceChangeMatchingTwice", kSetPrice, sim::FaultKind::ChangeMatching, 2},
                    BusyLeaveCase{"PriceResettingTwice", kSetPrice, sim::FaultKind::Resetting, 2},
                    BusyLeaveCase{"PriceSettlingOnce", kSetPrice, sim::FaultKind::Settling, 1},
                    BusyLeaveCase{"ClearSettlingTwice", kClear, sim::FaultKind::Settling, 2},
                    BusyLeaveCase{"ClearResettingOnce", kClear, sim::FaultKind::Resetting, 1}),
    rivo::test::RowName());

// watch against a unit whose adapter is pulled and plugged in again: the
// line's loss and return are lines of their own, and the unit hears the
// poll again.
TEST_F(CliInProcess, WatchComesBackAfterTheUnitIsUnpluggedAndReplugged) {
  // Passed to Cli() as its data stream, because the stop check has to see the "line=gone" line
  // while watch is still running.
  std::ostringstream out;
  bool unplugged = false;
  bool replugged = false;
  const CliRun run = Cli(
      {"watch", "--port", "3", "--interval", "10"},
      [&] {
        // The stop check drives the test in three phases: after three polls it unplugs the unit,
        // once watch has reported the loss it plugs the unit in again, and after two more polls it
        // ends the run.
        const Commands record = sim_->Record();
        if (!unplugged && std::count(record.begin(), record.end(), "RVP") >= 3) {
          sim_->Unplug();
          unplugged = true;
          return false;
        }
        if (unplugged && !replugged && out.str().find("line=gone") != std::string::npos) {
          // The record must be emptied before the return. The three polls from before the
          // unplugging would otherwise satisfy the final condition at once, and the run would end
          // without the unit having heard anything new.
          sim_->ClearRecord();
          sim_->Replug();
          replugged = true;
          return false;
        }
        return replugged && std::count(record.begin(), record.end(), "RVP") >= 2;
      },
      ExitCode::Interrupted, &out);
  // Being stopped is the normal end of a watch, so it gives 0 although the stop code handed in is
  // Interrupted.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(replugged);
  const std::string lines = out.str();
  const std::size_t gone = lines.find(" line=gone\n");
  const std::size_t back = lines.find(" line=back\n");
  ASSERT_NE(gone, std::string::npos) << lines;
  ASSERT_NE(back, std::string::npos) << lines;
  EXPECT_LT(gone, back);
  // After the return the first line names every item again.
  EXPECT_NE(lines.find("state=", back), std::string::npos) << lines;
}

TEST_F(CliInProcess, UnitBackFromAnUnpluggedRestartIsFoundAgain) {
  // The adapter vanishes at the restart command and returns after 500 ms, so the command line
  // loses the open device in the middle of its series and has to open it anew.
  sim_->Faults().ForCommand("RVF", {.kind = sim::FaultKind::Unplug, .replugAfter = 500ms}, 1);
  const CliRun run = Cli({"set-options", "1=2", "--port", "3"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  Commands record = sim_->Record();
  // How often a command is repeated while waiting depends on timing, so runs of equal commands are
  // folded into one: RVF, RV, RV, RV, RVU0 becomes RVF, RV, RVU0.
  record.erase(std::unique(record.begin(), record.end()), record.end());
  const Commands tail(std::find(record.begin(), record.end(), "RVW"), record.end());
  // After the store and the restart come the handshake, the leaving of host-control mode and then
  // a read-back of all three options, in that order.
  EXPECT_EQ(tail, (Commands{"RVW", "RVF", "RV", "RVU0", "RVRO1", "RVRO2", "RVRO3"}));
  EXPECT_EQ(Unit().salesOption[0], 2);
  EXPECT_FALSE(InHostControl());
}

// --- stops ---------------------------------------------------------------

struct StopCase {
  const char* name;
  std::vector<std::string> args;
  const char* after;   // the stop comes once the unit has received this command,
  int handshakes;      // or, without one, this many handshakes
  ExitCode stopCode;
  // The last commands the unit must have received, oldest first. They show both where the series
  // broke off and what was still sent to clean up.
  Commands recordEnds;
};

class StopAtAFixedPoint : public CliInProcess, public testing::WithParamInterface<StopCase> {};

// A stop is not an abort: the exchange in flight ends, a started settlement is closed, RVU0 goes
// out if host-control mode was entered, and the exit code tells which signal it was.
TEST_P(StopAtAFixedPoint, FinishesTheExchangeLeavesHostControlAndSaysWhichSignal) {
  const StopCase& c = GetParam();
  const sim::UnitState before = Unit();
  const CliRun run = Cli(c.args, c.after != nullptr ? StopAfter(c.after) : StopAtHandshake(c.handshakes), c.stopCode);
  EXPECT_EQ(run.exitCode, ToInt(c.stopCode)) << run.err;
  EXPECT_NE(run.err.find("stopped on request"), std::string::npos) << run.err;
  const Commands record = sim_->Record();
  // Fatal, because the next line steps back from the end by that many entries and would leave the
  // vector if the record were shorter.
  ASSERT_GE(record.size(), c.recordEnds.size());
  EXPECT_EQ(Commands(record.end() - static_cast<std::ptrdiff_t>(c.recordEnds.size()), record.end()), c.recordEnds);
  EXPECT_FALSE(InHostControl());
  // (A unit stopped waiting for may still be restarting.)
  EXPECT_NE(PhaseNow(), sim::Phase::ChangeMatching);
  // Tube 1 is blanked in all rows because the references row is stopped after its writes. The
  // price row stops before its write, and the options row has by then only rewritten option 1.
  EXPECT_EQ(SettingsOf(Unit(), Tube1), SettingsOf(before, Tube1));
}

// The write rows end with RVU0, the settle row with RVEQ before it, while the reads never entered
// host-control mode and end with the command they were stopped at. The rows stopped at the last
// exchange show that a stop counts even when nothing is left to send.
INSTANTIATE_TEST_SUITE_P(
    Cli, StopAtAFixedPoint,
    testing::Values(
        StopCase{"PriceAfterHostControl", kSetPrice, "RVU1", 0, ExitCode::Interrupted, {"RVRO3", "RVU1", "RVU0"}},
        StopCase{"OptionsBetweenWrites", kSetOptions, "RVSO1=00", 0, ExitCode::Terminated,
                 {"RVU1", "RVSO1=00", "RVU0"}},
        StopCase{"ReferencesDuringTheRestartWait", kSetReferences, nullptr, 3, ExitCode::Terminated,
                 {"RV", "RV", "RVU0"}},
        StopCase{"ClearAfterHostControl", kClear, "RVU1", 0, ExitCode::Interrupted, {"RVV", "RVU1", "RVU0"}},
        StopCase{"SettleAfterTheStart", kSettle, "RVER", 0, ExitCode::Interrupted, {"RVU1", "RVER", "RVEQ", "RVU0"}},
        StopCase{"ReadMidway", {"read", "--json", "--port", "3"}, "RVRP2", 0, ExitCode::Interrupted,
                 {"RVRP1", "RVRP2"}},
        StopCase{"ReadAtItsLastExchange", {"read", "--json", "--port", "3"}, "RVC", 0, ExitCode::Terminated,
                 {"RVMX", "RVC"}},
        StopCase{"StatusAtItsLastExchange", {"status", "--port", "3"}, "RVP", 0, ExitCode::Interrupted,
                 {"RVY", "RVP"}}),
    rivo::test::RowName());

TEST_F(CliInProcess, AReadStoppedMidwayPrintsNothing) {
  const CliRun run = Cli({"read", "--json", "--port", "3"}, StopAfter("RVMN"));
  EXPECT_EQ(run.exitCode, kInterrupted);
  EXPECT_EQ(run.out, "");
}

TEST_F(CliInProcess, AReadStoppedAtItsLastExchangePrintsAndAppendsNothing) {
  const std::filesystem::path log = File("sales.csv");
  // RVC is the last exchange, so all the figures are there when the stop comes. The read still
  // neither prints them nor creates the log, and its exit code says it was stopped.
  const CliRun run = Cli({"read", "--csv", "--append", log.string(), "--port", "3"}, StopAfter("RVC"));
  EXPECT_EQ(run.exitCode, kInterrupted);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("stopped on request after RVC was sent"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(log));
}

// The first "RVF" went out and was answered: the message says so, and that
// the second was not sent.
TEST_F(CliInProcess, AStopAtTheFirstRestartNamesItAsSent) {
  // The check sees the first RVF as the newest command and stops the series before the second, so
  // the message has to tell the two apart although they have the same name.
  const CliRun run = Cli(kSetOptions, StopAfter("RVF"), ExitCode::Terminated);
  EXPECT_EQ(run.exitCode, kTerminated) << run.err;
  EXPECT_NE(run.err.find("stopped on request after RVF was sent; RVF was not sent again"), std::string::npos)
      << run.err;
  // This wording would claim that the restart never went out, while the unit has in fact received
  // it.
  EXPECT_EQ(run.err.find("before RVF"), std::string::npos) << run.err;
}

TEST_F(CliInProcess, AStopBeforeAnythingIsSentSendsNothing) {
  // The stop is already pending at the first check, so not even the handshake may reach the unit.
  const CliRun run = Cli({"set-price", "1", "100", "--port", "3"}, [] { return true; }, ExitCode::Terminated);
  EXPECT_EQ(run.exitCode, kTerminated);
  EXPECT_TRUE(sim_->Record().empty());
}

// --- arguments -----------------------------------------------------------

struct ArgumentCase {
  const char* name;
  std::vector<std::string> args;  // "{log}", "{dir}", "{fifo}" stand for paths in the test's directory
  const char* errorHolds;          // likewise
};

class RefusedArgument : public CliInProcess, public testing::WithParamInterface<ArgumentCase> {};

// Sets up a log, an empty folder and a FIFO, puts their paths into the row's arguments and expects
// exit code 2 with all of them untouched and nothing sent.
TEST_P(RefusedArgument, IsAUsageErrorThatSendsAndWritesNothing) {
  const std::filesystem::path log = File("sales.csv");
  const std::filesystem::path folder = File("folder");
  const std::filesystem::path fifo = File("fifo");
  { std::ofstream(log, std::ios::binary) << "time,port\n"; }
  std::filesystem::create_directory(folder);
  // Nobody has the other end open, and a plain open of such a FIFO would block. The path therefore
  // has to be judged before it is opened, or the test would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto fill = [&](std::string text) {
    for (const auto& [mark, path] : {std::pair{"{log}", log}, {"{dir}", folder}, {"{fifo}", fifo}}) {
      // Searches from the start again after each replacement, which ends as long as no path
      // contains a mark itself.
      for (std::size_t at; (at = text.find(mark)) != std::string::npos;) {
        text.replace(at, std::string_view(mark).size(), path.string());
      }
    }
    return text;
  };
  std::vector<std::string> args;
  for (const std::string& arg : GetParam().args) args.push_back(fill(arg));

  const CliRun run = Cli(args);
  EXPECT_EQ(run.exitCode, 2);
  // The expected text is filled with the same paths as the arguments, so the message must name the
  // path just as the user gave it.
  EXPECT_NE(run.err.find(fill(GetParam().errorHolds)), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("rivo-cli-"), std::string::npos) << "no internal path: " << run.err;
  EXPECT_TRUE(sim_->Record().empty());
  EXPECT_EQ(test::ReadWholeFile(log), "time,port\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// The device, append and trace options are each tried with an empty path and with a directory,
// device and append with a FIFO as well. One FIFO row uses set-price, so a write command is
// covered too.
INSTANTIATE_TEST_SUITE_P(
    Cli, RefusedArgument,
    testing::Values(
        ArgumentCase{"EmptyDevice", {"read", "--device", ""}, "--device: the path is empty"},
        ArgumentCase{"EmptyTrace", {"read", "--port", "3", "--trace", ""}, "--trace: the path is empty"},
        ArgumentCase{"EmptyAppend", {"read", "--port", "3", "--append", ""}, "--append: the path is empty"},
        ArgumentCase{"EmptyOutput", {"read", "--port", "3", "--output", ""}, "--output"},
        ArgumentCase{"DeviceIsARegularFile", {"read", "--device", "{log}"}, "{log} is a regular file"},
        ArgumentCase{"DeviceIsADirectory", {"read", "--device", "{dir}"}, "{dir} is a directory"},
        ArgumentCase{"DeviceIsAFifo", {"set-price", "1", "100", "--device", "{fifo}"}, "{fifo} is a FIFO"},
        ArgumentCase{"AppendToADirectory", {"read", "--port", "3", "--append", "{dir}"}, "{dir} is a directory"},
        ArgumentCase{"AppendToAFifo", {"read", "--port", "3", "--append", "{fifo}"}, "{fifo} is a FIFO"},
        ArgumentCase{"TraceIntoADirectory", {"status", "--port", "3", "--trace", "{dir}"}, "{dir} is a directory"}),
    rivo::test::RowName());

TEST_F(CliInProcess, AHeldDeviceIsNamedByThePathGiven) {
  // Keeps the port open until the end of the test. That it is this same process makes no
  // difference: the second open must be refused and reported as held.
  DeviceLink holder{PortMap(dir_.Path(), false)};
  ASSERT_TRUE(holder.OpenPort(kPort).Opened());
  const std::string device = sim_->DevicePath();
  const CliRun run = Cli({"find", "--device", device});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.err.find(device + " cannot be opened: " + device + " is held by another program"), std::string::npos)
      << run.err;
}

TEST_F(CliInProcess, ADeviceThroughALinkIsUsedAndNamedAsGiven) {
  const std::filesystem::path link = File("my-unit");
  std::filesystem::create_symlink(sim_->DevicePath(), link);
  const CliRun run = Cli({"find", "--device", link.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The link's own path is printed, not the device it resolves to, so the output matches what the
  // user typed.
  EXPECT_EQ(run.out, link.string() + " RIVO-COLUMN ver2.00\n");
}

// --- memory --------------------------------------------------------------

// Bytes the heap has handed out and not taken back, in every thread.
[[nodiscard]] long HeapInUse() {
  const struct mallinfo2 info = ::mallinfo2();
  // uordblks leaves out the large blocks that the allocator maps separately with mmap; hblkhd adds
  // them, so a single buffer that keeps growing is seen on either side of that threshold.
  return static_cast<long>(info.uordblks + info.hblkhd);
}

// Standard output that keeps nothing.
class Discard : public std::streambuf {
 protected:
  // The stream has no buffer, so single characters arrive here and longer pieces in xsputn(). Both
  // report success, or the stream would go into a failed state.
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// What a watch keeps per exchange must not add up: after 20,000 exchanges it
// holds no more than after the first 2,000, give or take a fixed amount.
TEST_F(CliInProcess, WatchHoldsItsMemoryOverTwentyThousandExchanges) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps books of its own";
#endif
  // The first 2,000 exchanges let buffers reach their working size. The remaining 18,000 may add
  // less than 65,536 bytes in total, about 3.6 bytes each, so even 4 bytes kept per exchange
  // (72,000) would fail the test.
  constexpr long kWarm = 2'000;
  constexpr long kExchanges = 20'000;
  constexpr long kBound = 64 * 1024;
  // Atomic because the simulated unit answers while Cli() occupies this thread, so the counting
  // happens on another one.
  std::atomic<long> exchanges{0};
  sim_->SetTrace([&exchanges](const std::string&, const std::string&) { ++exchanges; });
  long warm = -1;
  long grown = 0;
  // A string stream would keep all the lines of the watch, and that growth would be charged to the
  // watch itself.
  Discard nothing;
  std::ostream out(&nothing);
  const CliRun run = Cli(
      {"watch", "--port", "3", "--interval", "10"},
      [&] {
        sim_->ClearRecord();  // the simulated unit's own record lives in this process too
        // Compared with >= and taken once, since several exchanges may pass between two checks and
        // the count need not be seen at exactly 2,000.
        if (warm < 0 && exchanges >= kWarm) warm = HeapInUse();
        if (exchanges < kExchanges) return false;
        grown = HeapInUse() - warm;
        return true;
      },
      ExitCode::Interrupted, &out);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Still -1 if the watch ended before it was warm; `grown` would then be 0 and the bound would
  // pass without anything having been measured.
  ASSERT_GE(warm, 0);
  EXPECT_LT(grown, kBound) << "bytes kept over " << kExchanges - kWarm << " exchanges";
}

}  // namespace
}  // namespace rivo::cli
