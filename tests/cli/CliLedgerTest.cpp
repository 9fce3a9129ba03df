// log, clear-counters and settle with a ledger, ledger import and export, and
// report, in-process against the simulated unit. The ledger is an SQLite file
// of the test's own, or with RIVO_TEST_POSTGRES (scripts/postgres-for-tests.sh)
// a database of the test's own on that server: the same rows against both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <set>
#include <thread>
#include <vector>

#include <unistd.h>

#include "cli/Arguments.h"
#include "cli/Platform.h"
#include "cli/Run.h"
#include "core/ledger/OpenLedger.h"
#include "core/ledger/PgConnection.h"
#include "core/ledger/ThisPc.h"
#include "sim/SimServer.h"
#include "tests/support/PtyPeer.h"

namespace rivo::cli {
namespace {

using namespace std::chrono_literals;

// The tests also write this port as "--port 3" and expect it as "COM3" in readings, so it cannot
// be changed here alone.
constexpr int kPort = 3;
constexpr int kUsage = 2;

struct CliRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// An empty ledger of the test's own.
class TestLedger {
 public:
  // Prepares a place for a ledger but no ledger. For a file this is just a path; on a server the
  // database is created and left without tables. The tests that expect "no ledger" depend on that.
  explicit TestLedger(const std::filesystem::path& dir) {
    const char* server = std::getenv("RIVO_TEST_POSTGRES");
    if (server == nullptr) {
      // The "ledger" folder is not created either, so the first command that makes a ledger has to
      // make its folder too.
      place_ = (dir / "ledger" / "ledger.sqlite").string();
      return;
    }
    server_ = server;
    // The process id keeps test processes running at the same time apart on one server, and the
    // counter keeps apart the ledgers within a process, such as the two of the export test.
    database_ = "cli_ledger_" + std::to_string(::getpid()) + "_" + std::to_string(next_++);
    // A database cannot be created over a connection to itself, hence the detour through
    // "postgres". The name is appended as a keyword, so RIVO_TEST_POSTGRES must hold key=value
    // pairs and not a URI.
    ledger::PgConnection admin(PQconnectdb((server_ + " dbname=postgres").c_str()));
    EXPECT_TRUE(ledger::Succeeded(admin.execute("CREATE DATABASE " + database_)));
    place_ = server_ + " dbname=" + database_;
  }
  // An empty database_ marks a ledger in a file, which lies in the test's temporary directory and
  // needs nothing here. On a server, FORCE ends sessions that are still connected, as the database
  // could not be dropped otherwise.
  ~TestLedger() {
    if (database_.empty()) return;
    ledger::PgConnection admin(PQconnectdb((server_ + " dbname=postgres").c_str()));
    (void)admin.execute("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
  }
  // A copy would drop the same database a second time, possibly while the original is still in
  // use.
  TestLedger(const TestLedger&) = delete;
  TestLedger& operator=(const TestLedger&) = delete;

  [[nodiscard]] const std::string& place() const { return place_; }
  [[nodiscard]] bool isFile() const { return database_.empty(); }
  // Opens with ExistingOnly, so looking never creates what the test is looking for. A null result
  // means that there was no ledger to open.
  [[nodiscard]] std::unique_ptr<ledger::LedgerStore> open() const {
    auto opened = ledger::OpenLedger({ledger::LedgerKindOf(place_), place_},
                                     {ledger::OpenMode::ExistingOnly, ledger::kBusyTimeout});
    return opened.ok() ? std::move(opened).value() : nullptr;
  }

 private:
  // Shared by all instances of the process, so no two of them get the same database name.
  static inline int next_ = 0;
  std::string server_;
  std::string database_;
  std::string place_;
};

// Pairs one simulated unit with one ledger. OnUnit() and Cli() run the commands, Sold() changes
// the unit between them, and Readings() and Events() open the ledger separately to see what was
// stored.
class CliLedger : public testing::Test {
 protected:
  void SetUp() override {
    sim_ = std::make_unique<sim::SimServer>(dir_.Path(), kPort,
                                            sim::UnitModel(sim::UnitState{}, sim::UnitTiming{300ms, 500ms}));
    ASSERT_TRUE(sim_->Start());
  }

  CliRun Cli(std::vector<std::string> args) {
    const ParseOutcome parsed = ParseCommandLine(args);
    if (!parsed.invocation) return {ToInt(parsed.exitCode), parsed.out, parsed.err};
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in;
    Surroundings around{out, err, in, PortMap(dir_.Path(), false), StopCheck([] { return false; }),
                        [] { return ExitCode::Interrupted; }, [] { return false; }, [](std::chrono::milliseconds) {}};
    const ExitCode code = cli::Run(*parsed.invocation, std::move(around));
    return {ToInt(code), out.str(), err.str()};
  }

  // The subcommand on the simulated unit with the test's ledger.
  CliRun OnUnit(std::vector<std::string> args) {
    // Adds the options common to these tests, so that all readings made this way belong to the
    // unit "shop", the default of Readings().
    args.insert(args.end(), {"--port", std::to_string(kPort), "--ledger", ledger_.place(), "--unit", "shop"});
    return Cli(args);
  }

  // Plays customers buying from one column, counted from 1: raises its sales counter and adds the
  // matching amount to the total.
  void Sold(int column, int count) {
    sim_->WithUnit([&](sim::UnitModel& unit) {
      auto& state = unit.State();
      // The counter has 16 bits and starts over: 65535 plus 1 gives 65536 % 65536 = 0. The report
      // test needs this wrap.
      state.salesCounter[static_cast<std::size_t>(column - 1)] =
          (state.salesCounter[static_cast<std::size_t>(column - 1)] + count) % 65536;
      state.totalSales += static_cast<std::uint32_t>(count * state.columnPrice[static_cast<std::size_t>(column - 1)]);
    });
  }

  [[nodiscard]] std::vector<ledger::Reading> Readings(const std::string& unit = "shop") const {
    auto store = ledger_.open();
    // Without a ledger the result is empty, so a test fails on its size check and not on a null
    // pointer.
    return store ? store->readings(unit, {}).value() : std::vector<ledger::Reading>{};
  }
  [[nodiscard]] std::vector<ledger::Event> Events() const {
    auto store = ledger_.open();
    return store ? store->events("shop", {}).value() : std::vector<ledger::Event>{};
  }
  [[nodiscard]] std::filesystem::path File(const std::string& name) const { return dir_.Path() / name; }

  // The order matters: ledger_ is built from the path of dir_, and on destruction the directory
  // goes last, after the ledger and the server that use it.
  test::TempDir dir_;
  std::unique_ptr<sim::SimServer> sim_;
  TestLedger ledger_{dir_.Path()};
};

[[nodiscard]] std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST_F(CliLedger, LogStoresTheReadAsOneReadingAndSaysNothing) {
  // Makes one counter differ from the unit's starting state, so a ledger filled with fixed figures
  // would not pass.
  Sold(2, 5);
  const CliRun run = OnUnit({"log"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // A log that worked is silent on both streams; the result is in the ledger alone.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  const auto readings = Readings();
  ASSERT_EQ(readings.size(), 1U);
  const sim::UnitState unit = sim_->WithUnit([](sim::UnitModel& model) { return model.State(); });
  EXPECT_EQ(readings[0].state.salesCounter()[1], unit.salesCounter[1]);
  EXPECT_EQ(readings[0].state.columnPrice()[2], unit.columnPrice[2]);
  EXPECT_EQ(readings[0].state.totalSales(), static_cast<std::int32_t>(unit.totalSales));
  EXPECT_EQ(readings[0].port, "COM3");
}

TEST_F(CliLedger, TwoLogsAtOnceBothLand) {
  // Creating the ledger is kept out of the race: the two threads compete for writing to an
  // existing one.
  ASSERT_EQ(OnUnit({"log"}).exitCode, 0);  // the ledger made, as by the first scheduled log
  sim::SimServer second(dir_.Path(), kPort + 1, sim::UnitModel(sim::UnitState{}, sim::UnitTiming{300ms, 500ms}));
  ASSERT_TRUE(second.Start());
  CliRun first;
  CliRun other;
  // Each thread writes to a CliRun of its own, and both are read only after the joins, so the
  // results need no lock.
  std::thread one([&] { first = OnUnit({"log"}); });
  std::thread two([&] {
    other = Cli({"log", "--port", std::to_string(kPort + 1), "--ledger", ledger_.place(), "--unit", "kiosk"});
  });
  one.join();
  two.join();
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(other.exitCode, 0) << other.err;
  // One reading from the log that made the ledger and one from the thread; "kiosk" has just the
  // one from its thread.
  EXPECT_EQ(Readings("shop").size(), 2U);
  EXPECT_EQ(Readings("kiosk").size(), 1U);
}

TEST_F(CliLedger, ALogWhoseReadFailsStoresNothing) {
  ASSERT_EQ(OnUnit({"log"}).exitCode, 0);
  // Refuses a counter in the middle of the read. The figures read before it must not end up in the
  // ledger as a partial reading, so the count stays at the one from the first log.
  sim_->Faults().ForCommand("RVRC2", {.kind = sim::FaultKind::DeviceError, .errorNumber = 12});
  const CliRun run = OnUnit({"log"});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("RVRC2"), std::string::npos) << run.err;
  EXPECT_EQ(Readings().size(), 1U);
}

TEST_F(CliLedger, ClearCountersStoresTheReadingBeforeAndTheClearWithTheReadingAfter) {
  ASSERT_EQ(OnUnit({"log"}).exitCode, 0);
  Sold(1, 4);  // sold after the last log: kept by the reading before the clear
  const CliRun run = OnUnit({"clear-counters", "--yes"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto readings = Readings();
  // The first log, the reading just before the clear and the one just after it. Without the middle
  // one, the 4 sales since the last log would be lost with the counters.
  ASSERT_EQ(readings.size(), 3U);
  EXPECT_EQ(readings[1].state.salesCounter()[0], readings[0].state.salesCounter()[0] + 4);
  EXPECT_EQ(readings[2].state.salesCounter()[0], 0);
  const auto events = Events();
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0].kind, ledger::EventKind::CountersCleared);
  // The event refers to its two readings by their times, so these must match exactly, and its own
  // time must lie between them.
  EXPECT_EQ(events[0].readingBefore, readings[1].time);
  EXPECT_EQ(events[0].readingAfter, readings[2].time);
  EXPECT_LE(readings[1].time, events[0].time);
  EXPECT_LE(events[0].time, readings[2].time);
}

TEST_F(CliLedger, SettleRecordsTheChangeMatching) {
  ASSERT_EQ(OnUnit({"log"}).exitCode, 0);
  const CliRun run = OnUnit({"settle", "--yes", "--no-refill"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto events = Events();
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0].kind, ledger::EventKind::ChangeMatching);
  // As with a clear, a reading before and one after are added to the one from the first log.
  EXPECT_EQ(Readings().size(), 3U);
}

TEST_F(CliLedger, WithoutALedgerClearCountersMakesNone) {
  // A ledger is named on the command line but does not exist. The clear must still go through, and
  // it must not create one: log is the command that does that.
  const CliRun run = OnUnit({"clear-counters", "--yes"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ledger_.open(), nullptr) << "clear-counters made a ledger";
  if (ledger_.isFile()) {
    EXPECT_FALSE(std::filesystem::exists(ledger_.place()));
  }
  EXPECT_EQ(sim_->WithUnit([](sim::UnitModel& unit) { return unit.State().salesCounter[0]; }), 0);
}

TEST_F(CliLedger, ImportTakesTheReadAppendLogOnceAndExportGivesItBack) {
  ASSERT_EQ(Cli({"read", "--port", "3", "--append", File("log.csv").string()}).exitCode, 0);
  Sold(3, 2);
  // Without the pause both rows could carry the same second and would no longer be two distinct
  // readings to the import.
  std::this_thread::sleep_for(1100ms);  // the log's times are whole seconds
  ASSERT_EQ(Cli({"read", "--port", "3", "--append", File("log.csv").string()}).exitCode, 0);

  const std::vector<std::string> import{"ledger", "import", File("log.csv").string(), "--ledger", ledger_.place(),
                                        "--unit", "shop"};
  CliRun run = Cli(import);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "2 readings added, 0 already in the ledger\n");
  // Importing the same file again adds nothing and still succeeds, so a log that keeps growing can
  // be imported repeatedly.
  run = Cli(import);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "0 readings added, 2 already in the ledger\n");
  const auto readings = Readings();
  ASSERT_EQ(readings.size(), 2U);
  EXPECT_EQ(readings[1].state.salesCounter()[2], readings[0].state.salesCounter()[2] + 2);

  run = Cli({"ledger", "export", "--ledger", ledger_.place(), "--output", File("export.csv").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  TestLedger second(dir_.Path() / "second");
  // No --unit this time: an exported file carries the name of the unit, and the readings are found
  // under "shop" in the second ledger.
  run = Cli({"ledger", "import", File("export.csv").string(), "--ledger", second.place()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto copy = second.open();
  ASSERT_TRUE(copy);
  // Compares whole readings, so any field lost or rounded on the way through the CSV shows up
  // here.
  EXPECT_EQ(copy->readings("shop", {}).value(), readings);

  run = Cli({"ledger", "export", "--format", "json", "--ledger", ledger_.place()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  ASSERT_EQ(json["readings"].size(), 2U);
  // The exported columns count from 1 and the array from 0, so "sales_3" is salesCounter()[2].
  EXPECT_EQ(json["readings"][1]["sales_3"], readings[1].state.salesCounter()[2]);
  EXPECT_EQ(json["readings"][0]["unit"], "shop");
}

TEST_F(CliLedger, ABadLogIsRefusedWholeWithItsLinesNamed) {
  ASSERT_EQ(Cli({"read", "--port", "3", "--append", File("log.csv").string()}).exitCode, 0);
  std::string text = ReadWhole(File("log.csv"));
  text += text.substr(text.find('\n') + 1, 40) + "\n";  // a line cut short, as by a power loss
  std::ofstream(File("log.csv"), std::ios::binary) << text;
  const CliRun run = Cli({"ledger", "import", File("log.csv").string(), "--ledger", ledger_.place()});
  EXPECT_EQ(run.exitCode, kUsage);
  EXPECT_NE(run.err.find("log.csv:3: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("nothing was imported"), std::string::npos) << run.err;
  EXPECT_TRUE(Readings(ledger::ThisHostName() + "/COM3").empty());
}

// Sales, a wrap, our clear, a clear at the unit and a price change, logged
// between them: the report's table counts what was sold and marks each step
// it could not be sure of.
TEST_F(CliLedger, ReportCountsWhatWasSoldAcrossClearsAndAWrap) {
  sim_->WithUnit([](sim::UnitModel& unit) { unit.State().salesCounter = {65535, 0, 0, 0}; });
  ASSERT_EQ(OnUnit({"log"}).exitCode, 0);
  Sold(1, 1);  // 65535 -> 0: a wrap, plausible only with time enough for one sale between the readings
  Sold(2, 4);
  // A wrap counts as real only if there was time for the sale, so the readings on either side of
  // it are kept about two seconds apart.
  std::this_thread::sleep_for(2100ms);
  ASSERT_EQ(OnUnit({"log"}).exitCode, 0);
  Sold(2, 3);
  ASSERT_EQ(OnUnit({"clear-counters", "--yes"}).exitCode, 0);  // declared: the 3 before it kept
  Sold(2, 2);
  ASSERT_EQ(OnUnit({"log"}).exitCode, 0);
  // Column 2 falls from 2 to 0 with no clear on record, so the report has to mark this step as
  // unexplained.
  sim_->WithUnit([](sim::UnitModel& unit) { unit.State().salesCounter = {0, 0, 0, 0}; });  // at the unit
  Sold(4, 1);
  ASSERT_EQ(OnUnit({"log"}).exitCode, 0);
  // A second log with nothing sold in between; it must add nothing to the counts below.
  ASSERT_EQ(OnUnit({"log"}).exitCode, 0);

  const CliRun run = Cli({"report", "--ledger", ledger_.place(), "--json", "--by", "day"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto json = nlohmann::json::parse(run.out);
  ASSERT_EQ(json["units"].size(), 1U);
  const auto& unit = json["units"][0];
  EXPECT_EQ(unit["unit"], "shop");
  std::vector<std::int64_t> counts;
  for (const auto& column : unit["columns"]) counts.push_back(column["count"]);
  // Column 1 has the one sale across the wrap. Column 2 has 4, then the 3 kept by the reading
  // before the clear, then 2. Column 4 has the one sale after the counters were reset at the unit.
  EXPECT_EQ(counts, (std::vector<std::int64_t>{1, 4 + 3 + 2, 0, 1}));
  // Marks are gathered over all periods, because a run that passes midnight spreads them over two
  // days.
  std::multiset<std::string> marks;
  for (const auto& period : unit["periods"]) {
    for (const auto& mark : period["marks"]) marks.insert(mark["kind"].get<std::string>());
  }
  EXPECT_EQ(marks.count("wrap"), 1U);
  EXPECT_GE(marks.count("declared"), 1U);
  EXPECT_GE(marks.count("unexplained"), 1U);
}

TEST_F(CliLedger, ReportNamesTheUnitsWhenItCannotTellWhich) {
  ASSERT_EQ(OnUnit({"log"}).exitCode, 0);
  ASSERT_EQ(Cli({"log", "--port", "3", "--ledger", ledger_.place(), "--unit", "kiosk"}).exitCode, 0);
  CliRun run = Cli({"report", "--ledger", ledger_.place()});
  EXPECT_EQ(run.exitCode, kUsage);
  // With several units the report does not pick one by itself. It lists the names in alphabetical
  // order, whatever order they were logged in.
  EXPECT_NE(run.err.find("2 units (kiosk, shop): name one with --unit or give --all-units"), std::string::npos)
      << run.err;
  run = Cli({"report", "--ledger", ledger_.place(), "--unit", "shopp"});
  EXPECT_EQ(run.exitCode, kUsage);
  EXPECT_NE(run.err.find("no unit \"shopp\"; it holds kiosk, shop"), std::string::npos) << run.err;
  run = Cli({"report", "--ledger", ledger_.place(), "--all-units", "--format", "csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The combined figures of all units appear under this name.
  EXPECT_NE(run.out.find("fleet"), std::string::npos) << run.out;
}

TEST_F(CliLedger, ReportWithoutALedgerSaysSoAndMakesNone) {
  const CliRun run = Cli({"report", "--ledger", ledger_.place()});
  EXPECT_EQ(run.exitCode, kUsage);
  EXPECT_NE(run.err.find("no ledger"), std::string::npos) << run.err;
  if (ledger_.isFile()) {
    // Reporting must not create an empty ledger at a mistyped path, where later commands would
    // find it.
    EXPECT_FALSE(std::filesystem::exists(ledger_.place()));
  }
}

TEST_F(CliLedger, ALedgerThatCannotServeStopsLogBeforeAnythingIsSent) {
  std::filesystem::create_directories(File("ledger"));
  std::ofstream(File("not-a-ledger.sqlite")) << "date,amount\n";
  // Empties the record, so the last check sees just what this run sent.
  sim_->ClearRecord();
  const CliRun run = Cli({"log", "--port", "3", "--ledger", File("not-a-ledger.sqlite").string()});
  EXPECT_EQ(run.exitCode, kUsage);
  EXPECT_NE(run.err.find("not a ledger"), std::string::npos) << run.err;
  // Not even a handshake: the ledger is examined before the unit is contacted, so no reading is
  // taken that could not be stored.
  EXPECT_TRUE(sim_->Record().empty());
}

}  // namespace
}  // namespace rivo::cli
