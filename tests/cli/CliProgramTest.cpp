// rivo-cli as a child process against rivo-sim, also a child process: the
// exact commands the unit received, what the program printed and its exit code.
#include <signal.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <fstream>
#include <algorithm>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/cli/support/ChildProcess.h"
#include "tests/cli/support/SimProcess.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/CommandSeries.h"
#include "tests/support/RowName.h"

namespace rivo::test {
namespace {

using namespace std::chrono_literals;
using Commands = std::vector<std::string>;

// Must agree with the literals in the tests: the arguments say "--port 3", the expected output
// says COM3 and one test follows the link com3.
constexpr int kUnitPort = 3;
// Has to stay well above the 15 s the program itself waits for a restarting unit; otherwise
// RestartThatNeverEndsIsReportedAfterTheBoundedWait would end on this limit and not on the
// program's own message.
constexpr auto kCliLimit = 30s;

// The two commands that open each expected series below. The size is also passed to
// WithRestartPollsAsOne, so the leading RV of the connection is counted apart from the RVs that
// poll a restarting unit.
const Commands kConnect{"RV", "RVV"};
const Commands& kFullRead = kFullReadSeries;

// Gives a test one temporary directory that the simulator and the program share, which is how
// "--port 3" leads to the simulated unit. sim_ is null until the test calls StartUnit, so that
// call comes first; afterwards the test runs the program and reads from sim_ what the unit
// received.
class CliProgram : public testing::Test {
 protected:
  // Returns void because ASSERT_TRUE can only be used in a function that does. The short default
  // restart keeps the tests that store options or reference counts quick; tests about the restart
  // wait pass a long one.
  void StartUnit(const std::vector<std::string>& extraArgs = {"--restart-ms", "300"}) {
    sim_ = std::make_unique<SimProcess>(dir_.Path(), kUnitPort, extraArgs);
    ASSERT_TRUE(sim_->Ready());
  }

  // Puts the program's path in front as argv[0]. Shared by Cli and by the tests that start a
  // ChildProcess themselves because they have to signal it while it runs.
  [[nodiscard]] std::vector<std::string> CliArgs(const std::vector<std::string>& args) const {
    std::vector<std::string> argv{RIVO_CLI_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
  }

  // Standard input is a pipe closed at once: no terminal, as under cron.
  ChildResult Cli(const std::vector<std::string>& args) {
    // XDG_DATA_HOME points the program at the directory the simulator was started in, so it finds
    // this test's unit and not the ports of the user who runs the tests.
    ChildProcess cli(dir_.Path(), CliArgs(args), {"XDG_DATA_HOME=" + dir_.Path().string()});
    cli.CloseStdin();
    return cli.Wait(kCliLimit);
  }

  [[nodiscard]] std::filesystem::path File(const std::string& name) const { return dir_.Path() / name; }

  // Declared before sim_ so that it is destroyed after it: the directory is still there while the
  // simulator is being shut down.
  TempDir dir_;
  std::unique_ptr<SimProcess> sim_;
};

// One command line and the full series it must cause. In `expected`, the polls of a restarting
// unit appear as a single RV, since their number depends on timing.
struct SeriesCase {
  const char* name;
  std::vector<std::string> args;
  Commands expected;
};

class Series : public CliProgram, public testing::WithParamInterface<SeriesCase> {};

TEST_P(Series, AreTheExactCommandsTheUnitReceives) {
  StartUnit();
  const ChildResult result = Cli(GetParam().args);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // Compares the whole record, so a command too many, one missing or two swapped fail alike.
  EXPECT_EQ(WithRestartPollsAsOne(sim_->Record(), kConnect.size()), GetParam().expected);
}

// Values travel as hexadecimal: 1500 is 05DC, 45 is 2D, 1000 is 03E8. The first four reference
// counts take two digits, the last four take four. Options and reference counts are written as
// complete sets, so values the user did not name are read first and sent back. RVU1 stands before
// the writes; RVU0 closes the series unless RVW, RVF, RVF store and restart the unit, after which
// the values are read back. With a refill, settling makes two full reads, one after RVEJ and one
// after RVEQ.
INSTANTIATE_TEST_SUITE_P(
    CliProgram, Series,
    testing::Values(
        SeriesCase{"FindSearchesDownToTheUnit", {"find"}, kConnect},
        SeriesCase{"Read", {"read", "--port", "3"}, Join({kConnect, kFullRead})},
        SeriesCase{"Status", {"status", "--port", "3"}, Join({kConnect, {"RVY", "RVP"}})},
        SeriesCase{"SetPriceReadsThePriceUnitFirst",
                   {"set-price", "2", "1500", "--port", "3"},
                   Join({kConnect, {"RVRO3", "RVU1", "RVSP2=05DC", "RVU0"}})},
        SeriesCase{"SetOptionsKeepsTheOthersAndReadsBack",
                   {"set-options", "1=10", "2=1", "--port", "3"},
                   Join({kConnect,
                         {"RVRO1", "RVRO2", "RVRO3", "RVU1", "RVSO1=0A", "RVSO3=00", "RVSO2=01", "RVW", "RVF", "RVF",
                          "RV", "RVRO1", "RVRO2", "RVRO3"}})},
        SeriesCase{"SetReferencesWritesAllEightAndReadsBack",
                   {"set-references", "1=45", "5=1000", "--port", "3"},
                   Join({kConnect,
                         {"RVQ", "RVMS", "RVU1", "RVSM1=2D", "RVSM2=1E", "RVSM3=1E", "RVSM4=14", "RVSM5=03E8",
                          "RVSM6=00C8", "RVSM7=00C8", "RVSM8=0064", "RVW", "RVF", "RVF", "RV", "RVMS"}})},
        SeriesCase{"ClearCountersThenTheFullRead", {"clear-counters", "--yes", "--port", "3"},
                   Join({kConnect, {"RVU1", "RVZ0", "RVU0"}, kFullRead})},
        SeriesCase{"SettleWithoutRefill", {"settle", "--yes", "--port", "3"},
                   Join({kConnect, {"RVU1", "RVER", "RVEQ"}, kFullRead, {"RVU0"}})},
        SeriesCase{"SettleWithRefill", {"settle", "--refill", "--yes", "--port", "3"},
                   Join({kConnect, {"RVU1", "RVER", "RVEJ"}, kFullRead, {"RVEQ"}, kFullRead, {"RVU0"}})}),
    rivo::test::RowName());

// `errorHolds` is a piece of the expected error text, searched for anywhere in standard error, so
// the wording around it may change.
struct RefusalCase {
  const char* name;
  std::vector<std::string> args;
  const char* errorHolds;
};

class Refusals : public CliProgram, public testing::WithParamInterface<RefusalCase> {};

// The unit is started although nothing may reach it: only with a unit there to answer does the
// empty record show that the program refused by itself. Not even the connection's RV and RVV may
// appear.
TEST_P(Refusals, SendNothingAndEndWithUsage) {
  StartUnit();
  const ChildResult result = Cli(GetParam().args);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find(GetParam().errorHolds), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(sim_->Record(), Commands{});
}

// These refusals follow from the command line alone. 1505 is no multiple of ten, "15OO" ends in
// two letters O, and "5=10" is valid but must not be sent when "4=100" beside it is not. The two
// commands without --yes are refused because standard input is no terminal, so nobody could be
// asked.
INSTANTIATE_TEST_SUITE_P(
    CliProgram, Refusals,
    testing::Values(RefusalCase{"PriceAboveTheLimit", {"set-price", "1", "7000", "--port", "3"}, "値が正しくありません"},
                    RefusalCase{"PriceOffTheStep", {"set-price", "1", "1505", "--port", "3"}, "値が正しくありません"},
                    RefusalCase{"PriceNoNumber", {"set-price", "1", "15OO", "--port", "3"}, "値が正しくありません"},
                    RefusalCase{"AutomaticTubeAbove99", {"set-references", "5=10", "4=100", "--port", "3"},
                                "値が正しくありません"},
                    RefusalCase{"ManualTubeAbove9999", {"set-references", "6=10000", "--port", "3"},
                                "値が正しくありません"},
                    RefusalCase{"OptionOutOfItsList", {"set-options", "1=11", "--port", "3"}, "0 to 10"},
                    RefusalCase{"ClearWithoutTerminalOrYes", {"clear-counters", "--port", "3"}, "--yes"},
                    RefusalCase{"SettleWithoutTerminalOrYes", {"settle", "--refill", "--port", "3"}, "--yes"},
                    RefusalCase{"BadPort", {"read", "--port", "300"}, "--port"}),
    rivo::test::RowName());

// 150 is a multiple of ten and passes the check of the command line; only the unit's option 3
// tells that steps of 100 apply. The program therefore has to connect and read RVRO3 before it can
// refuse, and must stop there, before RVU1.
TEST_F(CliProgram, PriceOffTheUnitsHundredYenStepIsRefusedAfterReadingTheUnitOnly) {
  StartUnit();
  ASSERT_EQ(Cli({"set-options", "3=1", "--port", "3"}).exitCode, 0);
  // Drops the commands of the preparing set-options run, so that the record compared at the end
  // holds the set-price run alone.
  sim_->ClearRecord();
  const ChildResult result = Cli({"set-price", "1", "150", "--port", "3"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("100円単位設定です"), std::string::npos) << result.err;
  EXPECT_EQ(sim_->Record(), Join({kConnect, {"RVRO3"}}));
}

TEST_F(CliProgram, JsonReadHoldsTheUnitsFiguresAsNumbers) {
  StartUnit();
  ASSERT_EQ(Cli({"set-price", "3", "2500", "--port", "3"}).exitCode, 0);
  // No --port is given: the program has to find the unit itself, and "COM3" in the output shows
  // that it did.
  const ChildResult result = Cli({"read", "--json"});
  // An assertion that ends the test, since parsing the output of a failed run would throw.
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const nlohmann::json json = nlohmann::json::parse(result.out);
  EXPECT_EQ(json["port"], "COM3");
  EXPECT_EQ(json["firmware"], 200);
  EXPECT_EQ(json["columns"][2]["price"], 2500);
  // 1440 + 1050 + 1500 + 1500 = 5490. Column 3 counts at 500 although its price was just set to
  // 2500: the total is the unit's own figure and not the counters times the present prices.
  EXPECT_EQ(json["totalSales"], 12 * 120 + 7 * 150 + 3 * 500 + 1 * 1500);
  EXPECT_EQ(json["changeMatchCount"], 11);
  EXPECT_EQ(json["tubes"].size(), 8u);
  EXPECT_TRUE(std::regex_match(json["time"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)")));
  EXPECT_EQ(result.err, "");
}

TEST_F(CliProgram, CsvReadIsAHeaderAndOneRow) {
  StartUnit();
  const ChildResult result = Cli({"read", "--csv", "--port", "3"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::istringstream lines(result.out);
  std::string header;
  std::string row;
  std::string extra;
  ASSERT_TRUE(std::getline(lines, header));
  ASSERT_TRUE(std::getline(lines, row));
  // A line break at the end of the row is no third line: getline then finds nothing more and
  // fails, as expected here.
  EXPECT_FALSE(std::getline(lines, extra));
  EXPECT_TRUE(header.starts_with("time,port,version,firmware,price_1,")) << header;
  // The commas at both ends tie the figures to whole fields: firmware 200, then the four prices. A
  // price of 1500 written as 15000 would not match.
  EXPECT_NE(row.find(",COM3,RIVO-COLUMN ver2.00,200,120,150,500,1500,"), std::string::npos) << row;
}

TEST_F(CliProgram, AppendWritesTheHeaderOnlyIntoANewFile) {
  StartUnit();
  const std::filesystem::path log = File("sales.csv");
  for (int run = 0; run < 3; ++run) {
    const ChildResult result = Cli({"read", "--append", log.string(), "--port", "3"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "") << "a scheduled job's output stays empty";
  }
  std::istringstream lines(ReadWholeFile(log));
  Commands rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  // One header and three rows from three runs.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(rows[0].starts_with("time,port,"));
  // The header has "port" where a row has "COM3", so a header repeated by a later run would fail
  // here.
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_NE(rows[i].find(",COM3,"), std::string::npos) << rows[i];
}

// The file exists but has no content, so existence alone must not decide whether the header is
// written.
TEST_F(CliProgram, AppendToAnEmptyFileStartsWithTheHeader) {
  StartUnit();
  const std::filesystem::path log = File("empty.csv");
  { std::ofstream touch(log); }
  ASSERT_EQ(Cli({"read", "--append", log.string(), "--port", "3"}).exitCode, 0);
  EXPECT_TRUE(ReadWholeFile(log).starts_with("time,port,"));
}

TEST_F(CliProgram, TraceFileHoldsEveryExchangeWithTimeDirectionBytesAndStatus) {
  StartUnit();
  const std::filesystem::path trace = File("trace.txt");
  ASSERT_EQ(Cli({"status", "--port", "3", "--trace", trace.string()}).exitCode, 0);
  std::istringstream lines(ReadWholeFile(trace));
  Commands got;
  for (std::string line; std::getline(lines, line);) got.push_back(line);
  // The status command makes four exchanges, RV, RVV, RVY and RVP, with one line sent and one
  // received for each: 4 x 2 = 8. It has to be an ASSERT, as the lines below index up to got[7].
  ASSERT_EQ(got.size(), 8u) << ReadWholeFile(trace);
  // In the raw string `\\r` matches a backslash and the letter r: the trace writes the carriage
  // return as these two visible characters, which keeps an exchange's text on one line.
  const std::regex sent(R"( *\d+\.\d{6} > (RV|RVV|RVY|RVP)\\r)");
  const std::regex received(R"( *\d+\.\d{6} < .*  status 0)");
  for (std::size_t i = 0; i < got.size(); i += 2) {
    EXPECT_TRUE(std::regex_match(got[i], sent)) << got[i];
    EXPECT_TRUE(std::regex_match(got[i + 1], received)) << got[i + 1];
  }
  EXPECT_TRUE(got[7].ends_with(" < OK   :0080\\r  status 0")) << got[7];
}

struct ExitCase {
  const char* name;
  const char* console;  // what the unit's console is told first; empty for nothing
  std::vector<std::string> args;
  // In these cases 1 means that the unit answered but refused or was busy, and 3 that the port
  // could not be opened or the line failed.
  int exitCode;
  const char* errorHolds;
};

class ExitCodes : public CliProgram, public testing::WithParamInterface<ExitCase> {};

TEST_P(ExitCodes, SayWhatWentWrong) {
  StartUnit();
  if (*GetParam().console != '\0') {
    sim_->Console(GetParam().console);
    // The console line and the program reach the simulator by different ways. Without waiting for
    // the console to show the fault, the program could run before the fault is in force.
    ASSERT_TRUE(sim_->WaitForConsole("\n" + std::string(GetParam().console).substr(0, 5)) ||
                sim_->WaitForConsole("fault"));
  }
  const ChildResult result = Cli(GetParam().args);
  EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.err;
  EXPECT_NE(result.err.find(GetParam().errorHolds), std::string::npos) << result.err;
  // A failed command prints nothing on standard output, so a script that reads it never takes part
  // of a reading for a result.
  EXPECT_EQ(result.out, "");
}

// Port 9 has no unit, since the simulator serves port 3 only. A number in a fault such as "fault
// error 12" comes back to the user as "status 12", beside the exact command refused: a price of
// 100 for column 1 is RVSP1=0064.
INSTANTIATE_TEST_SUITE_P(
    CliProgram, ExitCodes,
    testing::Values(
        ExitCase{"NoSuchPort", "", {"read", "--port", "9"}, 3, "COM9 cannot be opened"},
        ExitCase{"NoSuchDevice", "", {"read", "--device", "/nonexistent/tty"}, 3, "cannot be opened"},
        ExitCase{"UnitResetting", "fault rbusy always", {"read", "--port", "3"}, 1, "answered busy or with an error"},
        ExitCase{"SilentUnit", "fault silence always", {"status", "--port", "3"}, 3, "no unit answers on COM3"},
        ExitCase{"PriceRefusedByTheUnit", "fault error 12 prefix RVSP", {"set-price", "1", "100", "--port", "3"}, 1,
                 "refused RVSP1=0064 (status 12)"},
        ExitCase{"ClearRefusedByTheUnit", "fault error 10 on RVZ0", {"clear-counters", "--yes", "--port", "3"}, 1,
                 "refused RVZ0 (status 10)"},
        ExitCase{"UnitUnpluggedMidRead", "fault unplug on RVMN", {"read", "--port", "3"}, 3,
                 "went away at RVMN"}),
    rivo::test::RowName());

TEST_F(CliProgram, UnpluggedMidReadEndsTheSeriesAtTheFailedExchange) {
  StartUnit();
  sim_->Console("fault unplug on RVMN");
  ASSERT_TRUE(sim_->WaitForConsole("fault"));
  const ChildResult result = Cli({"read", "--port", "3"});
  EXPECT_EQ(result.exitCode, 3);
  const Commands record = sim_->Record();
  // Calling back() on an empty vector is undefined, so the test must end here if nothing was
  // recorded.
  ASSERT_FALSE(record.empty());
  EXPECT_EQ(record.back(), "RVMN");
}

TEST_F(CliProgram, FoundByDevicePath) {
  StartUnit();
  // The simulator's com3 is a link to the terminal device. The test passes the device itself, and
  // the program must then name the unit by that path and not as COM3.
  const std::filesystem::path link = sim_->PortDirectory() / "com3";
  const ChildResult result = Cli({"find", "--device", std::filesystem::read_symlink(link).string()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, std::filesystem::read_symlink(link).string() + " RIVO-COLUMN ver2.00\n");
}

TEST_F(CliProgram, SettlePrintsTheUnitsReport) {
  StartUnit();
  const ChildResult result = Cli({"settle", "--no-refill", "--yes", "--port", "3"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // 5490 is the sum that JsonReadHoldsTheUnitsFiguresAsNumbers works out from the sales counters.
  EXPECT_TRUE(result.out.starts_with("自動つり銭合せを開始しました.\n精算カウンタ:0011\n総売上(円):5490\n総返金(円):0\n"))
      << result.out;
}

TEST_F(CliProgram, RestartThatNeverEndsIsReportedAfterTheBoundedWait) {
  // Ten minutes, far beyond the 15 s the program waits, so the unit cannot come back in time. The
  // test takes as long as that wait.
  StartUnit({"--restart-ms", "600000"});
  const ChildResult result = Cli({"set-options", "2=1", "--port", "3"});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_NE(result.err.find("did not come back from its restart within 15 s"), std::string::npos) << result.err;
}

// Waits until the unit's record satisfies `done`.
template <typename Done>
[[nodiscard]] bool WaitForRecord(const SimProcess& sim, Done done, std::chrono::milliseconds limit = 10s) {
  // The steady clock, because a change of the system time must not shorten or stretch the wait.
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (done(sim.Record())) return true;
    std::this_thread::sleep_for(5ms);
  }
  // Out of time. The callers assert on the result, so they signal the program only when it is
  // known to have got as far as they need.
  return false;
}

TEST_F(CliProgram, SigtermDuringTheRestartWaitLeavesHostControlAndEndsWith143) {
  StartUnit({"--restart-ms", "10000"});
  // Started directly and not through Cli, which would return only after the program had ended, too
  // late to signal it.
  ChildProcess cli(dir_.Path(), CliArgs({"set-options", "2=1", "--port", "3"}),
                   {"XDG_DATA_HOME=" + dir_.Path().string()});
  cli.CloseStdin();
  ASSERT_TRUE(WaitForRecord(*sim_, [](const Commands& record) {
    return std::count(record.begin(), record.end(), "RV") >= 3;  // the connection's and two of the wait's
  }));
  cli.Signal(SIGTERM);
  const ChildResult result = cli.Wait(10s);
  // 128 + 15, the usual shell code for an end by SIGTERM.
  EXPECT_EQ(result.exitCode, 143) << result.err;
  EXPECT_NE(result.err.find("stopped on request while the unit restarted"), std::string::npos) << result.err;
  const Commands record = sim_->Record();
  // Even with the unit restarting, the program sends RVU0 before it ends, as its last command and
  // once only.
  EXPECT_EQ(record.back(), "RVU0");
  EXPECT_EQ(std::count(record.begin(), record.end(), "RVU0"), 1);
}

// The exchange in flight runs to its end; nothing after it is sent, nothing
// is printed.
TEST_F(CliProgram, CtrlCDuringAReadEndsItAfterTheExchangeInFlightWith130) {
  StartUnit();
  // Holds the reply to RVRP2 back for 600 ms. That leaves time to send the signal while the
  // exchange is still open.
  sim_->Console("fault delay 600 on RVRP2");
  ASSERT_TRUE(sim_->WaitForConsole("fault"));
  ChildProcess cli(dir_.Path(), CliArgs({"read", "--json", "--port", "3"}), {"XDG_DATA_HOME=" + dir_.Path().string()});
  cli.CloseStdin();
  ASSERT_TRUE(WaitForRecord(*sim_, [](const Commands& record) { return !record.empty() && record.back() == "RVRP2"; }));
  cli.Signal(SIGINT);
  const ChildResult result = cli.Wait(10s);
  // 128 + 2, the usual shell code for an end by SIGINT.
  EXPECT_EQ(result.exitCode, 130) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("stopped on request after RVRP2 was sent; RVRP3 was not sent"), std::string::npos)
      << result.err;
  EXPECT_EQ(sim_->Record().back(), "RVRP2");
}

TEST_F(CliProgram, CtrlCEndsWatchCleanlyWithoutHostControl) {
  StartUnit();
  ChildProcess watch(dir_.Path(), CliArgs({"watch", "--port", "3", "--interval", "20"}),
                     {"XDG_DATA_HOME=" + dir_.Path().string()});
  watch.CloseStdin();
  // The first line says everything; the fifth tick brings the counters.
  ASSERT_TRUE(watch.WaitForOutput("state=通常状態です.", 10s)) << watch.OutputSoFar();
  ASSERT_TRUE(watch.WaitForOutput("sales1=12", 10s)) << watch.OutputSoFar();
  watch.Signal(SIGINT);
  const ChildResult result = watch.Wait(10s);
  // A signal is the normal way to end watch, so the code is 0, where an interrupted read ends with
  // 130.
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const Commands record = sim_->Record();
  ASSERT_GE(record.size(), 2u + 5 * 2);
  EXPECT_EQ(Commands(record.begin(), record.begin() + 2), kConnect);
  // Tick 5 refreshes the counters before its poll.
  EXPECT_EQ(Commands(record.begin() + 2, record.begin() + 10),
            (Commands{"RVY", "RVP", "RVY", "RVP", "RVY", "RVP", "RVY", "RVP"}));
  // Two commands of the connection and four ticks of RVY and RVP fill the places 0 to 9, so the
  // eight counter commands of the fifth tick take 10 to 17.
  EXPECT_EQ(Commands(record.begin() + 10, record.begin() + 18),
            (Commands{"RVRC1", "RVRC2", "RVRC3", "RVRC4", "RVREA", "RVREB", "RVMN", "RVC"}));
  // RVU1 would take host control of the unit; watching must do without it, as customers may be
  // using the machine meanwhile.
  for (const std::string& command : record) EXPECT_FALSE(command.starts_with("RVU")) << command;
}

TEST_F(CliProgram, WatchPrintsALineOnlyWhenSomethingChanges) {
  StartUnit();
  ChildProcess watch(dir_.Path(), CliArgs({"watch", "--port", "3", "--interval", "20"}),
                     {"XDG_DATA_HOME=" + dir_.Path().string()});
  watch.CloseStdin();
  ASSERT_TRUE(watch.WaitForOutput("sales1=12", 10s));
  sim_->Console("insert 100");
  // The space in front ties the match to the start of a field name.
  ASSERT_TRUE(watch.WaitForOutput(" inserted=100", 10s)) << watch.OutputSoFar();
  watch.Signal(SIGTERM);
  const ChildResult result = watch.Wait(10s);
  EXPECT_EQ(result.exitCode, 0);
  std::istringstream lines(result.out);
  for (std::string line; std::getline(lines, line);) {
    // A line is a time followed by at least one name=value pair. An empty line, or one with a time
    // and no change, does not match.
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(\d{4}-\d\d-\d\dT\S+( \w+=\S+)+)"))) << line;
  }
}

}  // namespace
}  // namespace rivo::test
