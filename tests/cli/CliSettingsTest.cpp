// export, apply and check run in-process against simulated units: the exact
// commands each unit received, its settings afterwards, what the program
// printed and its exit code. A bad file sends nothing; a fault mid-apply is
// reported setting by setting, with the unit out of host-control mode.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "cli/Arguments.h"
#include "cli/Run.h"
#include "sim/SimServer.h"
#include "tests/cli/support/ChildProcess.h"
#include "tests/support/CommandSeries.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/RowName.h"

namespace rivo::cli {
namespace {

using namespace std::chrono_literals;
using Commands = std::vector<std::string>;
using test::Join;
using test::WithRestartPollsAsOne;

// Agrees with the literal "--port 3" and "COM3" in the tests below; the fixture starts a unit here
// for each test.
constexpr int kPort = 3;
constexpr int kOtherPort = 4;
// The exit codes are written out and not taken from ExitCode, so renumbering the enumeration fails
// these tests. 1 stands for a refusal by the unit and for settings that differ or do not suit it.
constexpr int kUnitError = 1;
constexpr int kUsage = 2;
constexpr int kLineFailed = 3;

const Commands kConnect{"RV", "RVV"};
// The read that export, check and apply share. Apply makes it a second time after writing, to
// compare what the unit then holds with the file.
const Commands& kSettingsRead = test::kSettingsReadSeries;
// Needed after options or reference counts, not after prices alone. The single RV stands for
// however many polls the restart took. No RVU0 follows, because the restart itself ends
// host-control mode.
const Commands kStoreAndRestart{"RVW", "RVF", "RVF", "RV"};

// The settings of a simulated unit, as apply and check see them.
struct Settings {
  // Index 0 is column 1, so "prices.2" in a file is prices[1]; the reference counts are numbered
  // the same way. The options stand in the order consecutiveSales, buzzer, priceUnit.
  std::array<int, 4> prices{};
  std::array<int, 3> options{};
  std::array<int, 8> references{};
  friend bool operator==(const Settings&, const Settings&) = default;
  // Lets GoogleTest print both sides when a comparison fails, as "120 150 500 1500 | 0 0 0 | 30 30
  // 30 ...", where it would otherwise show raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const Settings& s) {
    for (int v : s.prices) out << v << ' ';
    out << "| ";
    for (int v : s.options) out << v << ' ';
    out << "| ";
    for (int v : s.references) out << v << ' ';
    return out;
  }
};
// Leaves out counters and flags, so a comparison of the result speaks of settings only. Tests that
// must show that nothing at all changed compare the whole UnitState.
[[nodiscard]] Settings SettingsOf(const sim::UnitState& unit) {
  return {unit.columnPrice, unit.salesOption, unit.referenceCount};
}
using Change = void (*)(sim::UnitState&);
// Starts from the simulator's usual state; a null change leaves it so. Change is a plain function
// pointer, which lets table rows hold a lambda as long as it captures nothing.
[[nodiscard]] sim::UnitState Changed(Change change) {
  sim::UnitState unit;
  if (change != nullptr) change(unit);
  return unit;
}

// A unit set otherwise than the simulator's usual one: two prices, two
// options and two reference counts differ; its counters too.
void OtherShop(sim::UnitState& unit) {
  // Against the usual 120, 150, 500 and 1500, columns 2 and 4 differ.
  unit.columnPrice = {120, 200, 500, 1000};
  unit.salesOption = {3, 1, 0};
  // Against the usual counts, the second (30) and the fifth (500) differ.
  unit.referenceCount = {30, 40, 30, 20, 800, 200, 200, 100};
  // Not a setting: it is here to show that an apply leaves counters alone.
  unit.salesCounter = {1, 2, 3, 4};
}

struct CliRun {
  // No exit code of the program, so a result that was never filled in cannot pass for a success.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the program's own parser and Run() inside the test process, against a simulated unit on
// COM3 that is started afresh for each test. Being in one process lets a test change the unit,
// inject faults or act from the stop check at an exact point of the command series.
class CliSettings : public testing::Test {
 protected:
  void SetUp() override { sim_ = StartUnit(kPort, sim::UnitState{}); }

  // Hands the unit to the caller, so a test can hold a second one on another port beside sim_.
  // Both use the same directory, where the program's port map looks for them. The check is an
  // EXPECT, as ASSERT cannot be used in a function that returns a value.
  [[nodiscard]] std::unique_ptr<sim::SimServer> StartUnit(int port, sim::UnitState state) {
    auto sim = std::make_unique<sim::SimServer>(dir_.Path(), port,
                                                sim::UnitModel(std::move(state), sim::UnitTiming{300ms, 500ms}));
    EXPECT_TRUE(sim->Start());
    return sim;
  }

  // As main() does it. `answer` is what a person types at the terminal; none
  // is standard input that is no terminal, as under cron.
  CliRun Cli(const std::vector<std::string>& args, std::optional<std::string> answer = std::nullopt,
             StopCheck stop = {}) {
    const ParseOutcome parsed = ParseCommandLine(args);
    // A command line that does not parse ends here with the parser's own texts and code, and Run()
    // is never called.
    if (!parsed.invocation) return {ToInt(parsed.exitCode), parsed.out, parsed.err};
    std::ostringstream out;
    std::ostringstream err;
    // Without an answer the stream is empty, so a program that tried to read a reply would meet
    // the end of input at once.
    std::istringstream in(answer.value_or(""));
    const bool terminal = answer.has_value();
    // Refers to the string streams, which cannot be copied, so they are declared first and outlive
    // the run. An empty `stop` becomes a check that never asks to stop. The third function
    // supplies the exit code after a stop, Interrupted, which the tests see as 130.
    Surroundings around{out, err, in, PortMap(dir_.Path(), false),
                        stop ? std::move(stop) : StopCheck([] { return false; }),
                        [] { return ExitCode::Interrupted; }, [terminal] { return terminal; },
                        [](std::chrono::milliseconds) {}};
    const ExitCode code = cli::Run(*parsed.invocation, std::move(around));
    return {ToInt(code), out.str(), err.str()};
  }

  [[nodiscard]] std::string WriteFile(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = dir_.Path() / name;
    // The stream is a temporary and closes at the end of this statement, so the text is completely
    // written before the path is returned. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // The settings of the unit on COM3 as an export writes them.
  [[nodiscard]] std::string Export(const std::string& name) {
    const std::string path = (dir_.Path() / name).string();
    const CliRun run = Cli({"export", "--output", path, "--port", std::to_string(kPort)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Forgets the commands of the export, so that a test that goes on to compare the record sees
    // only its own run.
    sim_->ClearRecord();
    return path;
  }

  [[nodiscard]] sim::UnitState Unit(sim::SimServer& sim) {
    // The lambda returns by value, so the caller gets a snapshot that later exchanges do not
    // alter. That is what the comparisons of before and after rest on.
    return sim.WithUnit([](sim::UnitModel& unit) { return unit.State(); });
  }
  [[nodiscard]] sim::UnitState Unit() { return Unit(*sim_); }
  void SetUnit(Change change) {
    // Works on the live state of the unit, past the command protocol: nothing appears in the
    // record, and host control, RVW and a restart are not needed.
    sim_->WithUnit([change](sim::UnitModel& unit) { change(unit.State()); });
  }
  [[nodiscard]] bool InHostControl() {
    return sim_->WithUnit([](sim::UnitModel& unit) { return unit.HostControl(); });
  }

  // Declared before sim_ and therefore destroyed after it, so the directory is still there while
  // the server is taken down.
  test::TempDir dir_;
  std::unique_ptr<sim::SimServer> sim_;
};

// --- export --------------------------------------------------------------

TEST_F(CliSettings, ExportPrintsEverySettingOfTheUnitFromTheSettingsReadAlone) {
  // Values other than the usual ones, so that figures built into the program instead of read from
  // the unit would not pass.
  SetUnit(OtherShop);
  const CliRun run = Cli({"export", "--port", "3"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The whole record: there is no RVU1, so an export does not take host control.
  EXPECT_EQ(sim_->Record(), Join({kConnect, kSettingsRead}));
  const nlohmann::json file = nlohmann::json::parse(run.out);
  EXPECT_EQ(file["format"], "rivo-settings");
  EXPECT_EQ(file["formatVersion"], 1);
  EXPECT_EQ(file["source"]["port"], "COM3");
  EXPECT_EQ(file["source"]["version"], "RIVO-COLUMN ver2.00");
  EXPECT_EQ(file["source"]["firmware"], 200);
  EXPECT_EQ(file["prices"], nlohmann::json::parse(R"({"1": 120, "2": 200, "3": 500, "4": 1000})"));
  EXPECT_EQ(file["options"], nlohmann::json::parse(R"({"consecutiveSales": 3, "buzzer": 1, "priceUnit": 0})"));
  EXPECT_EQ(file["references"],
            nlohmann::json::parse(R"({"1": 30, "2": 40, "3": 30, "4": 20, "5": 800, "6": 200, "7": 200, "8": 100})"));
}

TEST_F(CliSettings, ExportToAFileReplacesItWholeAndPrintsNothing) {
  const std::string path = WriteFile("shop.json", "an older file, much longer than nothing at all");
  const CliRun run = Cli({"export", "--output", path, "--port", "3"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // Any old text left behind the new document would make the parser throw, so this also shows that
  // the file was replaced and not written over in part.
  EXPECT_EQ(nlohmann::json::parse(test::ReadWholeFile(path))["prices"]["4"], 1500);
}

TEST_F(CliSettings, AFailedExportLeavesTheOldFileAsItWas) {
  const std::string path = WriteFile("shop.json", "the older export");
  const std::string fresh = (dir_.Path() / "fresh.json").string();
  // No count is given, and the fault has to last for both runs below. In the tests further down, a
  // final argument of 1 limits a fault to one reply.
  sim_->Faults().ForCommand("RVMS", {.kind = sim::FaultKind::Silence});
  EXPECT_EQ(Cli({"export", "--output", path, "--port", "3"}).exitCode, kLineFailed);
  EXPECT_EQ(Cli({"export", "--output", fresh, "--port", "3"}).exitCode, kLineFailed);
  EXPECT_EQ(test::ReadWholeFile(path), "the older export");
  EXPECT_FALSE(std::filesystem::exists(fresh));
  // Counts the directory's entries: the simulator's rivo/ and the older export. A temporary file
  // left behind by a failed run would make three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.Path()), {}), 2) << "rivo/ and shop.json";
}

// Through a link to a file not there yet: the file is made, the link stays.
TEST_F(CliSettings, ExportThroughALinkToANewFileKeepsTheLink) {
  std::filesystem::create_directory(dir_.Path() / "kept");
  const std::filesystem::path link = dir_.Path() / "current.json";
  // The link's target does not exist yet. An export that renamed a finished file onto the link's
  // own path would replace the link, so the target has to be worked out first.
  std::filesystem::create_symlink(dir_.Path() / "kept" / "shop.json", link);
  const CliRun run = Cli({"export", "--output", link.string(), "--port", "3"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_.Path() / "kept" / "shop.json"));
}

TEST_F(CliSettings, ExportToWhatIsNoFileIsRefusedBeforeAnythingIsSent) {
  std::filesystem::create_directory(dir_.Path() / "folder");
  // A directory, a device, and a file in a directory that does not exist. These can be told from
  // the path alone, so the run ends before the unit is spoken to.
  for (const std::string path : {(dir_.Path() / "folder").string(), std::string("/dev/null"),
                                 (dir_.Path() / "missing" / "shop.json").string()}) {
    const CliRun run = Cli({"export", "--output", path, "--port", "3"});
    EXPECT_EQ(run.exitCode, kUsage) << path;
    EXPECT_NE(run.err.find("--output " + path), std::string::npos) << run.err;
  }
  EXPECT_EQ(sim_->Record(), Commands{});
  // Replacing the output by a rename would have put a regular file where the device is, if the
  // program were allowed to.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// --- from one unit to another --------------------------------------------

TEST_F(CliSettings, ExportedFromOneUnitAppliedToAnotherLeavesItsSettingsAsTheFirstsThroughTheFewestExchanges) {
  const std::string shop = Export("shop.json");
  // The second unit differs from the first in six settings, and the file comes from the first.
  const std::unique_ptr<sim::SimServer> other = StartUnit(kOtherPort, Changed(OtherShop));

  const CliRun apply = Cli({"apply", shop, "--yes", "--port", "4"});
  ASSERT_EQ(apply.exitCode, 0) << apply.err;
  // Only the six settings that differ are written, in hexadecimal: 150 is 0096, 1500 is 05DC, 30
  // is 1E and 500 is 01F4. Prices come first, then options, then reference counts, whatever is
  // equal being skipped. The second settings read is the read back.
  EXPECT_EQ(WithRestartPollsAsOne(other->Record(), kConnect.size()),
            Join({kConnect, kSettingsRead,
                  {"RVU1", "RVSP2=0096", "RVSP4=05DC", "RVSO1=00", "RVSO2=00", "RVSM2=1E", "RVSM5=01F4"},
                  kStoreAndRestart, kSettingsRead}));
  EXPECT_EQ(SettingsOf(Unit(*other)), SettingsOf(Unit()));
  EXPECT_EQ(Unit(*other).salesCounter, (std::array<int, 4>{1, 2, 3, 4})) << "counters are no settings";
  EXPECT_NE(apply.out.find("differs from " + shop + " in 6 settings:\n"
                           "  prices.2: 200 on the unit, 150 in the file\n"
                           "  prices.4: 1000 on the unit, 1500 in the file\n"
                           "  options.consecutiveSales: 3 on the unit, 0 in the file\n"
                           "  options.buzzer: 1 on the unit, 0 in the file\n"
                           "  references.2: 40 on the unit, 30 in the file\n"
                           "  references.5: 800 on the unit, 500 in the file\n"),
            std::string::npos)
      << apply.out;
  EXPECT_NE(apply.out.find("Read back, the unit on COM4 has every setting"), std::string::npos) << apply.out;

  other->ClearRecord();
  const CliRun check = Cli({"check", shop, "--port", "4"});
  EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
  // The check agrees after the apply, and makes its comparison from a single settings read without
  // writing.
  EXPECT_EQ(other->Record(), Join({kConnect, kSettingsRead}));
}

// --- apply: what is written ----------------------------------------------

struct ApplyCase {
  const char* name;
  // Null for the usual unit.
  Change unit;       // the unit before, from the simulator's usual one
  const char* file;  // after "format" and "formatVersion"
  Commands writes;   // between the settings read and the read back; none: no read back either
  // Null where the settings must stay as they were.
  Change expected;   // the unit's settings afterwards, from the unit before
};

class ApplySeries : public CliSettings, public testing::WithParamInterface<ApplyCase> {};

TEST_P(ApplySeries, WritesExactlyWhatDiffersAndLeavesTheRestAlone) {
  const ApplyCase& c = GetParam();
  // SetUnit calls what it is given, so a null in the table is replaced by a change that does
  // nothing.
  SetUnit(c.unit != nullptr ? c.unit : [](sim::UnitState&) {});
  // Taken after the row's own preparation, so `expected` describes only what the apply adds to it.
  sim::UnitState expected = Unit();
  if (c.expected != nullptr) c.expected(expected);
  // The fragment in a row starts with a comma, or is empty, because it is put behind formatVersion
  // and closed with the brace added here.
  const std::string file = WriteFile("shop.json", std::string(R"({"format": "rivo-settings", "formatVersion": 1)") + c.file + "}");

  const CliRun run = Cli({"apply", file, "--yes", "--port", "3"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // With nothing to write there is no read back either: the series then ends after the first
  // settings read.
  const Commands after = c.writes.empty() ? Commands{} : Join({c.writes, kSettingsRead});
  EXPECT_EQ(WithRestartPollsAsOne(sim_->Record(), kConnect.size()), Join({kConnect, kSettingsRead, after}));
  EXPECT_EQ(SettingsOf(Unit()), SettingsOf(expected));
  // Must hold for both ways a series can end: RVU0 after prices alone, or the restart after
  // options and reference counts.
  EXPECT_FALSE(InHostControl());
  if (c.writes.empty()) EXPECT_NE(run.out.find("nothing to write"), std::string::npos) << run.out;
}

// Prices alone end with RVU0; as soon as an option or a reference count is among the writes, the
// store and the restart take its place. The order of writing is fixed, not the file's: the file
// naming price 4 before price 2 still gives RVSP2=05DC (1500), then RVSP4=07D0 (2000), and price
// 3, equal at 500, is left out.
INSTANTIATE_TEST_SUITE_P(
    Cli, ApplySeries,
    testing::Values(
        ApplyCase{"EqualToTheUnit",
                  nullptr,
                  R"(, "prices": {"1": 120, "2": 150, "3": 500, "4": 1500},
                     "options": {"consecutiveSales": 0, "buzzer": 0, "priceUnit": 0},
                     "references": {"1": 30, "2": 30, "3": 30, "4": 20, "5": 500, "6": 200, "7": 200, "8": 100})",
                  {},
                  nullptr},
        ApplyCase{"NothingNamed", nullptr, "", {}, nullptr},
        ApplyCase{"PricesAloneTakeEffectWithoutARestart",
                  nullptr,
                  R"(, "prices": {"4": 2000, "2": 1500, "3": 500})",
                  {"RVU1", "RVSP2=05DC", "RVSP4=07D0", "RVU0"},
                  [](sim::UnitState& u) { u.columnPrice = {120, 1500, 500, 2000}; }},
        ApplyCase{"APartialFileLeavesWhatItDoesNotName",
                  nullptr,
                  R"(, "prices": {"2": 1500}, "options": {"buzzer": 1})",
                  Join({{"RVU1", "RVSP2=05DC", "RVSO2=01"}, kStoreAndRestart}),
                  [](sim::UnitState& u) {
                    // Index 1 is column 2; the option beside it is the buzzer.
                    u.columnPrice[1] = 1500;
                    u.salesOption[1] = 1;
                  }},
        ApplyCase{"ReferenceCountsAlone",
                  nullptr,
                  R"(, "references": {"8": 150, "1": 45})",
                  Join({{"RVU1", "RVSM1=2D", "RVSM8=0096"}, kStoreAndRestart}),
                  [](sim::UnitState& u) {
                    // Counts 1 and 8 of the file, sent as 2D (45) and 0096 (150).
                    u.referenceCount[0] = 45;
                    u.referenceCount[7] = 150;
                  }},
        // The price step is the one in force after the apply.
        ApplyCase{"TenYenStepsWithTheFilesPriceUnitOnAHundredYenUnit",
                  [](sim::UnitState& u) {
                    // Puts the unit on steps of 100 yen. The file's 150 would be refused under
                    // that step, but the file also sets priceUnit to 0, so steps of ten apply to
                    // it.
                    u.salesOption[2] = 1;
                    // All multiples of 100, so the unit starts in a state that agrees with its own
                    // price step.
                    u.columnPrice = {100, 200, 500, 1500};
                  },
                  R"(, "prices": {"1": 150}, "options": {"priceUnit": 0})",
                  Join({{"RVU1", "RVSP1=0096", "RVSO3=00"}, kStoreAndRestart}),
                  [](sim::UnitState& u) {
                    u.columnPrice[0] = 150;
                    u.salesOption[2] = 0;
                  }},
        // Automatic change matching off refuses only reference counts that differ.
        ApplyCase{"EqualReferenceCountsWhereChangeMatchingIsOff",
                  [](sim::UnitState& u) { u.configFlags = 2; },
                  R"(, "prices": {"1": 100}, "references": {"1": 30, "5": 500})",
                  {"RVU1", "RVSP1=0064", "RVU0"},
                  [](sim::UnitState& u) { u.columnPrice[0] = 100; }}),
    rivo::test::RowName());

TEST_F(CliSettings, DryRunPrintsThePlanAndWritesNothing) {
  const std::string file = WriteFile("shop.json", R"({"format": "rivo-settings", "formatVersion": 1,
      "prices": {"2": 1500}, "options": {"buzzer": 1}})");
  // Kept whole, counters included, so the comparison at the end shows that a dry run leaves no
  // trace on the unit.
  const sim::UnitState before = Unit();
  const CliRun run = Cli({"apply", file, "--dry-run", "--port", "3"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Compares the complete output. The last sentence depends on the plan: the buzzer is an option,
  // so this apply would need the store and the restart.
  EXPECT_EQ(run.out, "The unit on COM3 differs from " + file + " in 2 settings:\n"
                     "  prices.2: 150 on the unit, 1500 in the file\n"
                     "  options.buzzer: 0 on the unit, 1 in the file\n"
                     "Writing them stores the settings and restarts the unit.\n");
  EXPECT_EQ(sim_->Record(), Join({kConnect, kSettingsRead}));
  EXPECT_EQ(Unit(), before);
}

TEST_F(CliSettings, WithoutATerminalAndWithoutYesApplyRefusesBeforeAnythingIsSent) {
  const std::string file = WriteFile("shop.json", R"({"format": "rivo-settings", "formatVersion": 1,
      "prices": {"2": 1500}})");
  // Neither --yes nor a terminal: nobody can confirm, and the program can know this before it
  // connects, so not even the unit's settings are read.
  const CliRun run = Cli({"apply", file, "--port", "3"});
  EXPECT_EQ(run.exitCode, kUsage);
  EXPECT_NE(run.err.find("--yes"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(sim_->Record(), Commands{});
}

TEST_F(CliSettings, AtATerminalOnlyYesWrites) {
  const std::string file = WriteFile("shop.json", R"({"format": "rivo-settings", "formatVersion": 1,
      "prices": {"2": 1500}})");
  // With a terminal the unit is read first, since the question is about the differences found. The
  // question goes to standard error, which leaves standard output to the plan.
  const CliRun no = Cli({"apply", file, "--port", "3"}, "n\n");
  EXPECT_EQ(no.exitCode, kUsage);
  EXPECT_NE(no.err.find("Write these settings to the unit on COM3? [y/N] "), std::string::npos) << no.err;
  EXPECT_NE(no.err.find("not confirmed; nothing was written"), std::string::npos) << no.err;
  EXPECT_EQ(sim_->Record(), Join({kConnect, kSettingsRead}));
  EXPECT_EQ(Unit().columnPrice[1], 150);

  // Without this the second comparison would also see the commands of the declined run.
  sim_->ClearRecord();
  const CliRun yes = Cli({"apply", file, "--port", "3"}, "y\n");
  EXPECT_EQ(yes.exitCode, 0) << yes.err;
  // A price is the only difference, so RVU0 ends the writes without a restart, and the read back
  // follows.
  EXPECT_EQ(sim_->Record(), Join({kConnect, kSettingsRead, {"RVU1", "RVSP2=05DC", "RVU0"}, kSettingsRead}));
  EXPECT_EQ(Unit().columnPrice[1], 1500);
}

TEST_F(CliSettings, ReferenceCountsThatDifferWhereChangeMatchingIsOffAreRefusedBeforeAnythingIsWritten) {
  // The state in which the unit's automatic change matching is not to be used, and reference
  // counts therefore cannot be changed.
  SetUnit([](sim::UnitState& u) { u.configFlags = 2; });
  const std::string file = WriteFile("shop.json", R"({"format": "rivo-settings", "formatVersion": 1,
      "prices": {"2": 1500}, "references": {"1": 40}})");
  const sim::UnitState before = Unit();
  // A dry run has to give the same verdict as the real one, or it would promise an apply that
  // cannot be done.
  for (const char* mode : {"--yes", "--dry-run"}) {
    sim_->ClearRecord();
    const CliRun run = Cli({"apply", file, mode, "--port", "3"});
    EXPECT_EQ(run.exitCode, kUnitError) << mode;
    EXPECT_NE(run.out.find("  references.1: 30 on the unit, 40 in the file\n"
                           "The unit's automatic change matching is set not to be used"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    // The price in the same file could have been written, but is not: the whole plan is judged
    // before RVU1, so a refusal leaves no half-applied file.
    EXPECT_EQ(sim_->Record(), Join({kConnect, kSettingsRead})) << mode;
  }
  EXPECT_EQ(Unit(), before);
}

TEST_F(CliSettings, APriceOffTheUnitsHundredYenStepIsRefusedOnceTheUnitIsRead) {
  // The file does not name priceUnit, so its 150 looks valid until the unit's own step of 100 has
  // been read. A file that names the step itself is refused earlier, before anything is sent, as
  // among the bad files below.
  SetUnit([](sim::UnitState& u) { u.salesOption[2] = 1; });
  const std::string file = WriteFile("shop.json", R"({"format": "rivo-settings", "formatVersion": 1,
      "prices": {"1": 150}, "options": {"buzzer": 1}})");
  const sim::UnitState before = Unit();
  const CliRun run = Cli({"apply", file, "--yes", "--port", "3"});
  EXPECT_EQ(run.exitCode, kUsage);
  EXPECT_NE(run.err.find(file + ": prices.1: 100円単位設定です"), std::string::npos) << run.err;
  // No plan is printed either, as the file as a whole does not suit the unit.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(sim_->Record(), Join({kConnect, kSettingsRead}));
  EXPECT_EQ(Unit(), before);
}

// --- bad files -----------------------------------------------------------

struct BadFileCase {
  const char* name;
  std::string text;        // the file's text; none: the file is missing
  std::string errorHolds;  // after "FILE: "
};

class BadFile : public CliSettings, public testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFile, IsRefusedByApplyAndCheckBeforeAnythingIsSent) {
  // For the row without text the path is only named and never created.
  const std::string file = GetParam().text.empty() ? (dir_.Path() / "missing.json").string()
                                                   : WriteFile("shop.json", GetParam().text);
  const sim::UnitState before = Unit();
  for (const std::vector<std::string>& args : {std::vector<std::string>{"apply", file, "--yes", "--port", "3"},
                                               std::vector<std::string>{"check", file, "--port", "3"}}) {
    const CliRun run = Cli(args);
    EXPECT_EQ(run.exitCode, kUsage) << args[0];
    // The message must begin with the file and, where there is one, the key, so that a user with
    // several files knows where to look.
    EXPECT_NE(run.err.find(file + ": " + GetParam().errorHolds), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing was sent"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // Matters for the row with 30000 nested brackets, whose value must not be echoed in full.
    EXPECT_LT(run.err.size(), 1000u) << "a message of a few lines";
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "no control character reaches the terminal";
  }
  // Checked once after both commands: the file is judged before the connection, so not even RV was
  // sent.
  EXPECT_EQ(sim_->Record(), Commands{});
  EXPECT_EQ(Unit(), before);
}

// A FIFO opens at once, with or without a writer: one that gives nothing is
// refused, and a stop while it is awaited is a stop.
TEST_F(CliSettings, AFifoWithNoWriterIsRefusedAndAStopMeanwhileIsAStop) {
  const std::filesystem::path fifo = dir_.Path() / "shop.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  // The check starts to ask for a stop after 300 ms, while the program is still waiting for text
  // from the pipe. It must end as interrupted, 130, and not complain about the file.
  const CliRun stopped =
      Cli({"check", fifo.string(), "--port", "3"}, std::nullopt,
          [start] { return std::chrono::steady_clock::now() - start > 300ms; });
  EXPECT_EQ(stopped.exitCode, 130) << stopped.err;
  // The same pipe without a stop: now the program's own limit ends the wait, and the pipe counts
  // as a bad file.
  const CliRun refused = Cli({"apply", fifo.string(), "--yes", "--port", "3"});
  EXPECT_EQ(refused.exitCode, kUsage);
  EXPECT_NE(refused.err.find("is a pipe that gave nothing within 10 s"), std::string::npos) << refused.err;
  EXPECT_EQ(sim_->Record(), Commands{});
}

TEST_F(CliSettings, APipeThatGivesItsTextIsRead) {
  const std::filesystem::path fifo = dir_.Path() / "shop.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The unit's own export, so a check that received the complete text must find no difference and
  // end with 0.
  const std::string text = test::ReadWholeFile(Export("shop.json"));
  // Writes from a second thread because Cli blocks this one. The pause lets the program open the
  // pipe first and find it empty for a while, which must not yet count as a file without content.
  std::thread writer([&] {
    std::this_thread::sleep_for(200ms);
    std::ofstream(fifo, std::ios::binary) << text;
  });
  const CliRun run = Cli({"check", fifo.string(), "--port", "3"});
  // Before the expectations: destroying a std::thread that was not joined ends the whole process.
  writer.join();
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

// An object left open after a comma: a row adds at least one key and the closing brace.
const std::string kHead = R"({"format": "rivo-settings", "formatVersion": 1, )";

// A JSON library usually keeps one of two equal keys without a word, so duplicates have rows at
// each level: a price, an option and a whole group. The escape character in a key must come out as
// the text \x1B. The value of 50 opening and 50 closing brackets is 100 bytes long and is cut
// after 60: all 50 opening ones, 10 closing ones, then "... (100 bytes)".
INSTANTIATE_TEST_SUITE_P(
    Cli, BadFile,
    testing::Values(
        BadFileCase{"Missing", "", "there is no such file"},
        BadFileCase{"Syntax", R"({"format": "rivo-settings", "prices": {"1": 100})", "not a JSON document"},
        BadFileCase{"WrongFormat", R"({"format": "rivo-prices", "formatVersion": 1})",
                    "format: \"rivo-settings\" is expected"},
        BadFileCase{"FutureFormatVersion", R"({"format": "rivo-settings", "formatVersion": 2})",
                    "formatVersion: version 2 is not known to this program"},
        BadFileCase{"UnknownKey", kHead + R"("prices": {"1": 100}, "colour": "red"})", "colour: unknown key"},
        BadFileCase{"WrongType", kHead + R"("options": {"buzzer": true}})",
                    "options.buzzer: a whole number is expected, not true"},
        BadFileCase{"PriceAboveTheHighest", kHead + R"("prices": {"3": 6995}})", "prices.3: 値が正しくありません"},
        BadFileCase{"ReferenceCountAboveItsRange", kHead + R"("references": {"4": 100}})", "references.4: 0 to 99"},
        BadFileCase{"HundredYenStepBrokenByTheFilesOwnPriceUnit",
                    kHead + R"("prices": {"2": 1550}, "options": {"priceUnit": 1}})", "prices.2: 100円単位設定です"},
        BadFileCase{"DuplicatePrice", kHead + R"("prices": {"2": 100, "2": 200}})",
                    "prices.2: the key is named more than once"},
        BadFileCase{"DuplicateGroup", kHead + R"("prices": {"1": 100}, "prices": {"2": 200}})",
                    "prices: the key is named more than once"},
        BadFileCase{"DuplicateOption", kHead + R"("options": {"buzzer": 0, "buzzer": 1}})",
                    "options.buzzer: the key is named more than once"},
        BadFileCase{"TheEmptyKeyIsNamed", kHead + R"("prices": {"1": 100}, "": []})", "\"\": unknown key"},
        BadFileCase{"ControlCharactersInAKeyAreEscaped", kHead + R"("pri\u001b[2Jces": 1})",
                    "pri\\x1B[2Jces: unknown key"},
        BadFileCase{"ANestedValueIsShortened",
                    kHead + R"("options": {"buzzer": )" + std::string(50, '[') + std::string(50, ']') + "}}",
                    "options.buzzer: a whole number is expected, not " + std::string(50, '[') +
                        std::string(10, ']') + "... (100 bytes)"},
        BadFileCase{"NestingNoSettingsFileHasIsRefusedWhole",
                    kHead + R"("options": {"buzzer": )" + std::string(30000, '[') + std::string(30000, ']') + "}}",
                    "values nested more than 64 levels deep: no settings file"}),
    rivo::test::RowName());

// --- apply under faults --------------------------------------------------

// What happens to the unit once it has been told to restart (the second
// "RVF" answered).
enum class DuringTheRestart { Nothing, UnpluggedForAWhile, UnpluggedForGood, StoresOtherwise };

// A row disturbs one apply in up to three ways: a faulty reply, a stop request, or an event during
// the restart. It then states the exit code, the pieces the error text must hold and the settings
// the unit is left with.
struct ApplyFault {
  const char* name;
  const char* command;  // the command whose reply goes wrong, once; none for none
  sim::Fault fault;
  const char* stopAfter;  // a stop request once the unit received this command; none for none
  DuringTheRestart restart;
  int exitCode;
  // Each piece is searched for by itself. Those that end in a line break also fix where a list of
  // settings ends.
  std::vector<std::string> errorHolds;
  Change expected;  // the unit's settings afterwards, from the unit before
};

// A price, two options and a reference count differ:
// RVU1, RVSP2=05DC, RVSO1=02, RVSO2=01, RVSM1=28, RVW, RVF, RVF.
const char kFaultFile[] = R"({"format": "rivo-settings", "formatVersion": 1, "prices": {"2": 1500},
    "options": {"consecutiveSales": 2, "buzzer": 1}, "references": {"1": 40}})";
// What is left of kFaultFile when the series ends before the store succeeds: a price takes effect
// at once, while options and reference counts need RVW and the restart.
void PriceOnly(sim::UnitState& u) { u.columnPrice[1] = 1500; }
void Everything(sim::UnitState& u) {
  u.columnPrice[1] = 1500;
  u.salesOption = {2, 1, 0};
  u.referenceCount[0] = 40;
}
// The outcome when the unit comes back with the buzzer at 0 although 1 was written.
void OtherwiseStored(sim::UnitState& u) {
  Everything(u);
  u.salesOption[1] = 0;
}
const sim::Fault kSilence{.kind = sim::FaultKind::Silence};
const sim::Fault kError12{.kind = sim::FaultKind::DeviceError, .errorNumber = 12};

// Lets a test act on the unit in the middle of an apply. The program asks its stop check again and
// again during the series, so the check serves as the hook: it looks at the record and, at the
// right command, asks for a stop or disturbs the unit.
class ApplyWithAFault : public CliSettings, public testing::WithParamInterface<ApplyFault> {
 protected:
  // Watches the series from the stop check, which the program asks before
  // each exchange and during the restart wait.
  [[nodiscard]] StopCheck Watcher() {
    return [this] {
      const Commands record = sim_->Record();
      const ApplyFault& c = GetParam();
      // Rows with a stop request end here. The answer is true while the named command is the last
      // one received, so RVSO1=02 is completed and RVSO2=01 is not sent.
      if (c.stopAfter != nullptr) return !record.empty() && record.back() == c.stopAfter;
      // Two RVFs mean that the restart has been ordered. acted_ makes the event happen once, as
      // the check is asked many times during the wait.
      if (acted_ || std::count(record.begin(), record.end(), "RVF") < 2) return false;
      acted_ = true;
      switch (c.restart) {
        case DuringTheRestart::Nothing: break;
        case DuringTheRestart::UnpluggedForAWhile:
          sim_->Unplug();
          // Plugging back in needs its own thread: the stop check has to return at once, or the
          // program would not notice that the unit is away.
          replug_ = std::thread([this] {
            std::this_thread::sleep_for(500ms);
            sim_->Replug();
          });
          break;
        case DuringTheRestart::UnpluggedForGood: sim_->Unplug(); break;
        case DuringTheRestart::StoresOtherwise:
          // Changes the unit before the read back, which must then find the buzzer at 0 and not at
          // 1.
          SetUnit([](sim::UnitState& u) { u.salesOption[1] = 0; });
          break;
      }
      return false;
    };
  }
  void TearDown() override {
    // The thread uses sim_ and must be finished before the fixture is destroyed. joinable() is
    // false if it never started or if the test has already joined it.
    if (replug_.joinable()) replug_.join();
  }

  bool acted_ = false;
  std::thread replug_;
};

TEST_P(ApplyWithAFault, NamesWhatWasWrittenAndWhatWasNotAndLeavesHostControl) {
  const ApplyFault& c = GetParam();
  // The fault strikes one reply only, so the program's way out of host control meets a unit that
  // answers again.
  if (c.command != nullptr) sim_->Faults().ForCommand(c.command, c.fault, 1);
  sim::UnitState expected = Unit();
  c.expected(expected);
  const std::string file = WriteFile("shop.json", kFaultFile);

  const CliRun run = Cli({"apply", file, "--yes", "--port", "3"}, std::nullopt, Watcher());
  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  for (const std::string& piece : c.errorHolds) EXPECT_NE(run.err.find(piece), std::string::npos) << piece << "\n" << run.err;
  EXPECT_EQ(run.err.find("may still be in host-control mode"), std::string::npos) << run.err;
  // The unit must be back before its state is examined below.
  if (c.restart == DuringTheRestart::UnpluggedForAWhile && replug_.joinable()) replug_.join();
  EXPECT_FALSE(InHostControl());
  EXPECT_EQ(SettingsOf(Unit()), SettingsOf(expected));
  const Commands record = sim_->Record();
  // A completed pair of RVF restarts the unit, which ends host control without RVU0. If the series
  // breaks off earlier, the program has to send RVU0, exactly once, whatever went wrong.
  const bool restarted = std::count(record.begin(), record.end(), "RVF") == 2;
  EXPECT_EQ(std::count(record.begin(), record.end(), "RVU0"), restarted ? 0 : 1);
}

// Silence and an error reply differ in what is known. After silence at RVSO1=02 the option may or
// may not have been taken, so it is in neither list and is named apart; after status 12 it counts
// as not written. Up to a refused RVW only the price remains. Once the store and the restart were
// accepted, the settings are in the unit even if it never returns, so that row expects Everything
// beside exit code 3.
INSTANTIATE_TEST_SUITE_P(
    Cli, ApplyWithAFault,
    testing::Values(
        ApplyFault{"SilenceAtTheFirstOption", "RVSO1=02", kSilence, nullptr, DuringTheRestart::Nothing, kLineFailed,
                   {"no valid reply to RVSO1=02", "settings written: prices.2\n",
                    "whether the unit took options.consecutiveSales is not known",
                    "settings not written: options.buzzer, references.1\n", "were not stored (RVW)"},
                   PriceOnly},
        ApplyFault{"ErrorReplyToTheFirstOption", "RVSO1=02", kError12, nullptr, DuringTheRestart::Nothing, kUnitError,
                   {"refused RVSO1=02 (status 12)", "settings written: prices.2\n",
                    "settings not written: options.consecutiveSales, options.buzzer, references.1\n"},
                   PriceOnly},
        ApplyFault{"ErrorReplyToTheReferenceCount", "RVSM1=28", kError12, nullptr, DuringTheRestart::Nothing,
                   kUnitError,
                   {"refused RVSM1=28 (status 12)",
                    "settings written: prices.2, options.consecutiveSales, options.buzzer\n",
                    "settings not written: references.1\n", "were not stored (RVW)"},
                   PriceOnly},
        ApplyFault{"ErrorReplyToTheStore", "RVW", kError12, nullptr, DuringTheRestart::Nothing, kUnitError,
                   {"refused RVW (status 12)",
                    "settings written: prices.2, options.consecutiveSales, options.buzzer, references.1\n",
                    "were not stored (RVW)"},
                   PriceOnly},
        ApplyFault{"StoppedBetweenTheOptions", nullptr, {}, "RVSO1=02", DuringTheRestart::Nothing, 130,
                   {"stopped on request after RVSO1=02 was sent; RVSO2=01 was not sent",
                    "settings written: prices.2, options.consecutiveSales\n",
                    "settings not written: options.buzzer, references.1\n", "were not stored (RVW)"},
                   PriceOnly},
        ApplyFault{"UnpluggedDuringTheRestartWaitAndBack", nullptr, {}, nullptr,
                   DuringTheRestart::UnpluggedForAWhile, 0, {}, Everything},
        ApplyFault{"UnpluggedDuringTheRestartWaitForGood", nullptr, {}, nullptr, DuringTheRestart::UnpluggedForGood,
                   kLineFailed,
                   {"did not come back from its restart within 15 s; it accepted every setting and the store (RVW)"},
                   Everything},
        ApplyFault{"StoredOtherwise", nullptr, {}, nullptr, DuringTheRestart::StoresOtherwise, kUnitError,
                   {"the unit stored otherwise than the file says"}, OtherwiseStored}),
    rivo::test::RowName());

// The store sent, its reply lost: whether the unit stored is not known, and
// nothing says it was not stored.
TEST_F(CliSettings, ALostReplyToTheStoreSaysOneThing) {
  sim_->Faults().ForCommand("RVW", {.kind = sim::FaultKind::Silence}, 1);
  const std::string file = WriteFile("shop.json", kFaultFile);
  const CliRun run = Cli({"apply", file, "--yes", "--port", "3"});
  EXPECT_EQ(run.exitCode, kLineFailed) << run.err;
  EXPECT_NE(run.err.find("whether the unit stored the options and reference counts (RVW) is not known: see with "
                         "`rivo-cli check " + file + "`"),
            std::string::npos)
      << run.err;
  // A claim that the settings were not stored would contradict the message above, since the unit
  // may have acted on RVW before its reply was lost.
  EXPECT_EQ(run.err.find("not stored"), std::string::npos) << run.err;
  EXPECT_FALSE(InHostControl());
}

// Every fault of the simulated unit at each exchange of the settings read of
// export, check and apply: never exit code 0, nothing printed, no file
// written, nothing sent to the unit to change it.
using SettingsReadFault = std::tuple<const char*, const char*, sim::FaultKind>;

class SettingsReadWithAFault : public CliSettings, public testing::WithParamInterface<SettingsReadFault> {};

TEST_P(SettingsReadWithAFault, GivesNoResultFromAReadingThatIsNotWhole) {
  // The subcommand, the command whose reply is spoiled, and the way it is spoiled.
  const auto [subcommand, command, kind] = GetParam();
  const std::string file = WriteFile("shop.json", kFaultFile);
  const std::string output = (dir_.Path() / "out.json").string();
  const sim::UnitState before = Unit();
  // The byte count, error number and character count are filled in for whichever kind the row
  // names. The fault strikes once.
  sim_->Faults().ForCommand(command, {.kind = kind, .keepBytes = 4, .errorNumber = 12, .keepChars = 1}, 1);
  // A std::string, because comparing two const char pointers with == would compare addresses and
  // not text.
  const std::string which = subcommand;
  const CliRun run = which == "export" ? Cli({"export", "--output", output, "--port", "3"})
                     : which == "check" ? Cli({"check", file, "--port", "3"})
                                        : Cli({"apply", file, "--yes", "--port", "3"});
  // These two kinds are proper replies in which the unit says no, so they end with 1. The others
  // leave no usable reply, which counts as a failure of the line and ends with 3.
  const bool refused = kind == sim::FaultKind::DeviceError || kind == sim::FaultKind::Resetting;
  EXPECT_EQ(run.exitCode, refused ? kUnitError : kLineFailed) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(command), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(output));
  const Commands record = sim_->Record();
  // RVU1 comes before any write, so its absence shows that apply did not get as far as changing
  // the unit.
  EXPECT_EQ(std::count(record.begin(), record.end(), "RVU1"), 0);
  EXPECT_EQ(Unit(), before);
}

// 3 subcommands x 5 commands x 10 kinds of fault = 150 tests. A new kind of fault has to be added
// to the list by hand.
INSTANTIATE_TEST_SUITE_P(
    Cli, SettingsReadWithAFault,
    testing::Combine(testing::Values("export", "check", "apply"),
                     testing::Values("RVQ", "RVRP1", "RVRP4", "RVRO2", "RVMS"),
                     testing::Values(sim::FaultKind::Silence, sim::FaultKind::Unplug, sim::FaultKind::DeviceError,
                                     sim::FaultKind::Resetting, sim::FaultKind::CutShort, sim::FaultKind::NoFinalCr,
                                     sim::FaultKind::UnknownHeader, sim::FaultKind::StrayBurst,
                                     sim::FaultKind::ShortPayload, sim::FaultKind::Garbled)),
    [](const testing::TestParamInfo<SettingsReadFault>& info) {
      // Test names must be unique and made of letters, digits and underscores; joining the three
      // parts gives names that start like "export_RVQ_".
      return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param) + "_" +
             sim::FaultKindName(std::get<2>(info.param));
    });

// A price of letters read as 0 once matched a file that says 0 for a unit
// whose price is 100: now there is no verdict.
TEST_F(CliSettings, AGarbledPriceGivesNoVerdict) {
  SetUnit([](sim::UnitState& u) { u.columnPrice[0] = 100; });
  const std::string file = WriteFile("shop.json", R"({"format": "rivo-settings", "formatVersion": 1,
      "prices": {"1": 0}})");
  sim_->Faults().ForCommand("RVRP1", {.kind = sim::FaultKind::Garbled}, 1);
  const CliRun run = Cli({"check", file, "--port", "3"});
  EXPECT_EQ(run.exitCode, kLineFailed);
  // The status is 0, so only the text shows that something is wrong: G is no hexadecimal digit.
  // The reply is quoted so that the user can see what arrived.
  EXPECT_NE(run.err.find("the reply to RVRP1 from the unit on COM3 is not whole: \"GGGG\" (status 0)"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.out, "");
}

TEST_F(CliSettings, ReadBackThatDiffersListsTheSettingsThatDiffer) {
  const std::string file = WriteFile("shop.json", kFaultFile);
  bool acted = false;
  // The stop check is used as a hook, as in ApplyWithAFault: after the second RVF and before the
  // read back it sets a reference count to 35 where the file says 40. It returns false throughout,
  // so the program is never asked to stop.
  const CliRun run = Cli({"apply", file, "--yes", "--port", "3"}, std::nullopt, [&] {
    const Commands record = sim_->Record();
    if (!acted && std::count(record.begin(), record.end(), "RVF") == 2) {
      acted = true;
      SetUnit([](sim::UnitState& u) { u.referenceCount[0] = 35; });
    }
    return false;
  });
  EXPECT_EQ(run.exitCode, kUnitError);
  // The other three settings were taken and are not listed. The list goes to standard output, as
  // the result of the comparison.
  EXPECT_NE(run.out.find("Read back, the unit on COM3 still differs from " + file + " in 1 setting:\n"
                         "  references.1: 35 on the unit, 40 in the file\n"),
            std::string::npos)
      << run.out;
}

// --- check ---------------------------------------------------------------

TEST_F(CliSettings, CheckAgainstADriftedUnitListsExactlyTheDriftedSettings) {
  const std::string shop = Export("shop.json");
  SetUnit([](sim::UnitState& u) {
    // Three values change but two are settings, so the report must count 2.
    u.columnPrice[2] = 550;
    u.referenceCount[5] = 250;
    u.salesCounter[0] = 99;  // a sale is no drift
  });
  const CliRun text = Cli({"check", shop, "--port", "3"});
  EXPECT_EQ(text.exitCode, kUnitError);
  EXPECT_EQ(text.out, "The unit on COM3 differs from " + shop + " in 2 settings:\n"
                      "  prices.3: 550 on the unit, 500 in the file\n"
                      "  references.6: 250 on the unit, 200 in the file\n");
  // A check only reads, also when it finds differences.
  EXPECT_EQ(sim_->Record(), Join({kConnect, kSettingsRead}));

  const CliRun json = Cli({"check", shop, "--json", "--port", "3"});
  EXPECT_EQ(json.exitCode, kUnitError);
  const nlohmann::json report = nlohmann::json::parse(json.out);
  EXPECT_EQ(report["matches"], false);
  // The same two differences as in the text, in the same order, with the values as numbers.
  EXPECT_EQ(report["differences"], nlohmann::json::parse(R"([{"key": "prices.3", "unit": 550, "file": 500},
                                                              {"key": "references.6", "unit": 250, "file": 200}])"));
}

TEST_F(CliSettings, CheckOfAPartialFileComparesOnlyWhatItNames) {
  const std::string file = WriteFile("prices.json", R"({"format": "rivo-settings", "formatVersion": 1,
      "prices": {"1": 120, "4": 1500}})");
  // Column 2 differs from the usual unit, but the file names only columns 1 and 4, so the check
  // must still report a match.
  SetUnit([](sim::UnitState& u) { u.columnPrice[1] = 990; });
  const CliRun run = Cli({"check", file, "--json", "--port", "3"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["matches"], true);
}

TEST_F(CliSettings, CheckWithoutAUnitEndsWithThree) {
  // A valid file, so that the run can fail only for want of a unit on port 9.
  const std::string shop = Export("shop.json");
  const CliRun run = Cli({"check", shop, "--port", "9"});
  EXPECT_EQ(run.exitCode, kLineFailed);
  EXPECT_EQ(run.out, "");
}

TEST_F(CliSettings, CheckOfAReadThatFailsPrintsNoVerdict) {
  const std::string shop = Export("shop.json");
  sim_->Faults().ForCommand("RVRO2", kError12);
  const CliRun run = Cli({"check", shop, "--json", "--port", "3"});
  EXPECT_EQ(run.exitCode, kUnitError);
  EXPECT_NE(run.err.find("refused RVRO2 (status 12)"), std::string::npos) << run.err;
  // Not even a JSON report: with --json too, empty output and the exit code tell a script that
  // there was no comparison.
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace rivo::cli
