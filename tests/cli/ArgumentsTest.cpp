/*
 * Feeds argument lists, without the program's name, to ParseCommandLine and checks the ways it can
 * end: an invocation with nothing on err, a usage error with a message on err and nothing on out,
 * or help or version text on out with exit code Done. Tables of rows drive the parameterized
 * tests, so a new case is just a new row. The parser passes some values on as typed, so the range
 * tests also hand its invocation to RefuseValues before they call a line accepted. ParseAssignment
 * is tested directly at the end.
 */
#include "cli/Arguments.h"
#include "cli/ValueChecks.h"
#include "ProgramVersion.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

namespace rivo::cli {
namespace {

using Args = std::vector<std::string>;

struct GoodLine {
  const char* name;
  Args args;
  Invocation expected;
};

// Starts from a default Invocation, sets the subcommand and applies the changes from left to
// right. A row thus names just the fields its line alters, and the rest must come back from the
// parser at their defaults; with no changes the fold does nothing.
Invocation With(Subcommand subcommand, auto&&... changes) {
  Invocation invocation;
  invocation.subcommand = subcommand;
  (changes(invocation), ...);
  return invocation;
}

class GoodLines : public testing::TestWithParam<GoodLine> {};

TEST_P(GoodLines, GiveTheInvocation) {
  const ParseOutcome outcome = ParseCommandLine(GetParam().args);
  // Ends the test here when there is no invocation, since the next line dereferences the optional;
  // the message shows what the parser objected to.
  ASSERT_TRUE(outcome.invocation) << outcome.err;
  // Compares the whole invocation, so an option that also touched an unrelated field fails its
  // row.
  EXPECT_EQ(*outcome.invocation, GetParam().expected);
  EXPECT_EQ(outcome.err, "");
}

// A row reads as line in, fields out: {"--port", "3", "find"} must equal a default Invocation with
// subcommand Find and where.port 3. A file name that begins with dashes passes when a folder
// stands in front, as in ./--t.log; among the bad lines, --trace followed by --append=log.csv is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Arguments, GoodLines,
    testing::Values(
        GoodLine{"FindSearches", {"find"}, With(Subcommand::Find)},
        GoodLine{"PortNumber", {"find", "--port", "7"}, With(Subcommand::Find, [](Invocation& i) { i.where.port = 7; })},
        GoodLine{"PortBeforeTheSubcommand", {"--port", "3", "find"},
                 With(Subcommand::Find, [](Invocation& i) { i.where.port = 3; })},
        GoodLine{"DeviceAndTraceBeforeTheSubcommand", {"--device=/dev/ttyUSB0", "--trace", "t.log", "read", "--json"},
                 With(Subcommand::Read, [](Invocation& i) {
                   // Options in front of the subcommand land in the same fields as those behind
                   // it, and --device=PATH means the same as --device PATH in the next row.
                   i.where.device = "/dev/ttyUSB0";
                   i.traceFile = "t.log";
                   i.format = ReadFormat::Json;
                 })},
        GoodLine{"DevicePath", {"status", "--device", "/dev/ttyUSB0"},
                 With(Subcommand::Status, [](Invocation& i) { i.where.device = "/dev/ttyUSB0"; })},
        GoodLine{"TraceFile", {"read", "--trace", "t.log"},
                 With(Subcommand::Read, [](Invocation& i) { i.traceFile = "t.log"; })},
        GoodLine{"TraceFileNamedLikeAnOptionWithItsFolder", {"read", "--trace", "./--t.log"},
                 With(Subcommand::Read, [](Invocation& i) { i.traceFile = "./--t.log"; })},
        GoodLine{"ReadJson", {"read", "--json"}, With(Subcommand::Read, [](Invocation& i) { i.format = ReadFormat::Json; })},
        GoodLine{"ReadCsvAppend", {"read", "--csv", "--append", "log.csv"}, With(Subcommand::Read, [](Invocation& i) {
                   i.format = ReadFormat::Csv;
                   i.appendFile = "log.csv";
                 })},
        GoodLine{"WatchInterval", {"watch", "--interval", "250"},
                 With(Subcommand::Watch, [](Invocation& i) { i.interval = std::chrono::milliseconds(250); })},
        GoodLine{"SetPrice", {"set-price", "2", "1500"}, With(Subcommand::SetPrice, [](Invocation& i) {
                   i.column = 2;
                   i.yenText = "1500";
                 })},
        GoodLine{"SetPriceKeepsTheTextForTheRules", {"set-price", "4", "abc"}, With(Subcommand::SetPrice, [](Invocation& i) {
                   // The parser lets "abc" through as a price, so an invocation alone does not
                   // prove its values good; Accepted below asks RefuseValues as well.
                   i.column = 4;
                   i.yenText = "abc";
                 })},
        GoodLine{"SetOptions", {"set-options", "1=2", "3=0"}, With(Subcommand::SetOptions, [](Invocation& i) {
                   // Each argument splits at its equals sign into a number and a text: "1=2"
                   // becomes {1, "2"}.
                   i.assignments = {{1, "2"}, {3, "0"}};
                 })},
        GoodLine{"SetReferences", {"set-references", "8=9999", "1=50"}, With(Subcommand::SetReferences, [](Invocation& i) {
                   i.assignments = {{8, "9999"}, {1, "50"}};
                 })},
        GoodLine{"ClearCountersYes", {"clear-counters", "--yes"},
                 With(Subcommand::ClearCounters, [](Invocation& i) { i.yes = true; })},
        GoodLine{"SettleAsks", {"settle"}, With(Subcommand::Settle)},
        GoodLine{"SettleRefill", {"settle", "--refill", "--yes"}, With(Subcommand::Settle, [](Invocation& i) {
                   i.refill = Refill::Yes;
                   i.yes = true;
                 })},
        GoodLine{"SettleNoRefill", {"settle", "--no-refill"},
                 With(Subcommand::Settle, [](Invocation& i) { i.refill = Refill::No; })},
        GoodLine{"ExportToStandardOutput", {"export"}, With(Subcommand::Export)},
        GoodLine{"ExportToAFile", {"export", "--output", "shop.json"},
                 With(Subcommand::Export, [](Invocation& i) { i.outputFile = "shop.json"; })},
        GoodLine{"ApplyAsks", {"apply", "shop.json"},
                 With(Subcommand::Apply, [](Invocation& i) { i.settingsFile = "shop.json"; })},
        GoodLine{"ApplyDryRun", {"apply", "--dry-run", "shop.json"}, With(Subcommand::Apply, [](Invocation& i) {
                   // The option stands before the file here and behind it in the next row, so the
                   // file is known by being no option and not by its place.
                   i.settingsFile = "shop.json";
                   i.dryRun = true;
                 })},
        GoodLine{"ApplyYes", {"apply", "shop.json", "--yes", "--port", "4"}, With(Subcommand::Apply, [](Invocation& i) {
                   i.settingsFile = "shop.json";
                   i.yes = true;
                   i.where.port = 4;
                 })},
        GoodLine{"ApplyAFileNamedLikeAnOption", {"apply", "./--yes"},
                 With(Subcommand::Apply, [](Invocation& i) { i.settingsFile = "./--yes"; })},
        GoodLine{"CheckAsText", {"check", "shop.json"},
                 With(Subcommand::Check, [](Invocation& i) { i.settingsFile = "shop.json"; })},
        GoodLine{"CheckAsJson", {"check", "shop.json", "--json"}, With(Subcommand::Check, [](Invocation& i) {
                   i.settingsFile = "shop.json";
                   i.format = ReadFormat::Json;
                 })},
        GoodLine{"LogToTheDefaultLedger", {"log"}, With(Subcommand::Log)},
        GoodLine{"LogToAServerAsAUnit", {"log", "--ledger", "postgresql://fleet/rivo", "--unit", "kiosk", "--port", "3"},
                 With(Subcommand::Log, [](Invocation& i) {
                   // Kept as one text whether it names a server or, as in the next row, a file;
                   // the invocation does not say which.
                   i.ledgerPlace = "postgresql://fleet/rivo";
                   i.unitName = "kiosk";
                   i.where.port = 3;
                 })},
        GoodLine{"ClearCountersWithALedger", {"clear-counters", "--yes", "--ledger", "l.sqlite"},
                 With(Subcommand::ClearCounters, [](Invocation& i) {
                   i.yes = true;
                   i.ledgerPlace = "l.sqlite";
                 })},
        GoodLine{"LedgerImport", {"ledger", "import", "log.csv", "--unit", "shop"},
                 With(Subcommand::LedgerImport, [](Invocation& i) {
                   i.importFile = "log.csv";
                   i.unitName = "shop";
                 })},
        GoodLine{"LedgerExportJson", {"ledger", "export", "--format", "json", "--output", "all.json"},
                 With(Subcommand::LedgerExport, [](Invocation& i) {
                   i.ledgerFormat = LedgerFormat::Json;
                   i.outputFile = "all.json";
                 })},
        GoodLine{"ReportByDefault", {"report"}, With(Subcommand::Report)},
        GoodLine{"ReportOfAMonthByWeekAsJson",
                 {"report", "--from", "2026-02-01", "--to", "2026-02-28", "--by", "week", "--json"},
                 With(Subcommand::Report, [](Invocation& i) {
                   // Dates arrive as checked calendar days, not text: 2026-02-28 is the last day
                   // of that month, and the bad lines refuse 2026-02-29.
                   i.fromDate = CalendarDate{2026, 2, 1};
                   i.toDate = CalendarDate{2026, 2, 28};
                   i.by = report::PeriodLength::Week;
                   // The same --json sets format for read and check but reportFormat here.
                   i.reportFormat = ReportFormat::Json;
                 })},
        GoodLine{"ReportAsPage", {"report", "--format", "html", "--output", "sales.html"},
                 With(Subcommand::Report, [](Invocation& i) {
                   i.reportFormat = ReportFormat::Html;
                   i.outputFile = "sales.html";
                 })},
        // The value of --output may be any name, a subcommand's too.
        GoodLine{"ReportToAFileNamedLikeASubcommand", {"report", "--output=watch"},
                 With(Subcommand::Report, [](Invocation& i) { i.outputFile = "watch"; })},
        GoodLine{"ReportEveryUnitAsCsv", {"report", "--all-units", "--format", "csv", "--by", "month"},
                 With(Subcommand::Report, [](Invocation& i) {
                   i.allUnits = true;
                   i.reportFormat = ReportFormat::Csv;
                   i.by = report::PeriodLength::Month;
                 })},
        GoodLine{"ReportOfOneDay", {"report", "--from", "2026-12-17", "--to", "2026-12-17"},
                 With(Subcommand::Report, [](Invocation& i) {
                   // Both ends may be the same day; the order check refuses --to just when it is
                   // earlier, as with 2026-12-16 after 2026-12-17.
                   i.fromDate = CalendarDate{2026, 12, 17};
                   i.toDate = CalendarDate{2026, 12, 17};
                 })}),
    rivo::test::RowName());

// Holds a fragment of the message and not the whole, so the wording around it can change without
// touching the row.
struct BadLine {
  const char* name;
  Args args;
  const char* errorHolds;  // a piece of the message on standard error
};

class BadLines : public testing::TestWithParam<BadLine> {};

TEST_P(BadLines, AreUsageErrors) {
  const ParseOutcome outcome = ParseCommandLine(GetParam().args);
  EXPECT_FALSE(outcome.invocation);
  // Without an invocation the caller has nothing to run; the exit code tells this end from help,
  // which also gives none but ends with Done.
  EXPECT_EQ(outcome.exitCode, ExitCode::Usage);
  EXPECT_NE(outcome.err.find(GetParam().errorHolds), std::string::npos) << outcome.err;
  // The message goes to standard error alone, so a script that captures the output does not take
  // it for data.
  EXPECT_EQ(outcome.out, "");
}

// Numbers are tried just outside their ranges: ports 0 and 256, column 5, option 4, tube 9. An
// empty value is refused in both spellings with different messages: --trace "" gives "the path is
// empty", --trace= gives "the value is empty", and the latter must not take the t.log that follows
// as its value. An option that needs a value does not swallow the next option: --trace
// --append=log.csv is an error, not a trace file of that name. Options are also bound to
// subcommands, so --yes is refused on read and --port on report.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadLines,
    testing::Values(BadLine{"NoSubcommand", {}, "subcommand"}, BadLine{"UnknownSubcommand", {"sell"}, "sell"},
                    BadLine{"PortZero", {"find", "--port", "0"}, "--port"},
                    BadLine{"Port256", {"find", "--port", "256"}, "--port"},
                    BadLine{"PortNotANumber", {"find", "--port", "COM3"}, "--port"},
                    BadLine{"PortAndDevice", {"find", "--port", "3", "--device", "/dev/ttyS0"}, "exclude"},
                    BadLine{"PortBeforeAndDeviceAfter", {"--port", "3", "find", "--device", "/dev/ttyS0"},
                            "--device excludes --port"},
                    BadLine{"UnknownSubcommandAfterAPort", {"--port", "3", "sell"}, "there is no subcommand \"sell\""},
                    BadLine{"JsonAndCsv", {"read", "--json", "--csv"}, "exclude"},
                    BadLine{"ColumnFive", {"set-price", "5", "100"}, "COLUMN"},
                    BadLine{"PriceMissing", {"set-price", "1"}, "YEN"},
                    BadLine{"OptionWithoutEquals", {"set-options", "12"}, "OPTION=VALUE"},
                    BadLine{"OptionFour", {"set-options", "4=1"}, "OPTION must be 1 to 3"},
                    BadLine{"OptionTwice", {"set-options", "1=1", "1=2"}, "given twice"},
                    BadLine{"TubeNine", {"set-references", "9=1"}, "TUBE must be 1 to 8"},
                    BadLine{"TubeNoNumber", {"set-references", "x=1"}, "TUBE=VALUE"},
                    BadLine{"NoTubes", {"set-references"}, "TUBE=COUNT"},
                    BadLine{"RefillAndNoRefill", {"settle", "--refill", "--no-refill"}, "exclude"},
                    BadLine{"IntervalTooShort", {"watch", "--interval", "5"}, "--interval"},
                    BadLine{"YesOnRead", {"read", "--yes"}, "--yes"},
                    // An unset variable in a script: never "not given".
                    BadLine{"EmptyDevice", {"read", "--device", ""}, "--device: the path is empty"},
                    BadLine{"EmptyDeviceWithEquals", {"set-price", "1", "100", "--device="}, "--device"},
                    BadLine{"EmptyTrace", {"status", "--trace", ""}, "--trace: the path is empty"},
                    BadLine{"EmptyAppend", {"read", "--append", ""}, "--append: the path is empty"},
                    BadLine{"EmptyTraceWithEqualsBeforeAnotherArgument", {"find", "--trace=", "t.log"},
                            "--trace: the value is empty"},
                    BadLine{"EmptyIntervalWithEquals", {"watch", "--interval=", "250"}, "--interval: the value is empty"},
                    BadLine{"TraceTakesTheNextOption", {"read", "--trace", "--append=log.csv"}, "is an option"},
                    BadLine{"DeviceTakesTheNextOption", {"status", "--device", "--trace=t.log"}, "is an option"},
                    BadLine{"NoOutputOption", {"read", "--output", ""}, "--output"},
                    BadLine{"EmptyOutput", {"export", "--output", ""}, "--output: the path is empty"},
                    BadLine{"EmptyOutputWithEquals", {"export", "--output="}, "--output: the value is empty"},
                    BadLine{"OutputTakesTheNextOption", {"export", "--output", "--port=3"}, "is an option"},
                    BadLine{"ApplyWithoutAFile", {"apply", "--yes"}, "FILE"},
                    BadLine{"ApplyAnEmptyFileName", {"apply", ""}, "the path is empty"},
                    BadLine{"ApplyTwoFiles", {"apply", "a.json", "b.json"}, "b.json"},
                    BadLine{"CheckWithoutAFile", {"check"}, "FILE"},
                    BadLine{"CheckAnEmptyFileName", {"check", "", "--json"}, "the path is empty"},
                    BadLine{"DryRunOnCheck", {"check", "shop.json", "--dry-run"}, "--dry-run"},
                    BadLine{"CsvOnCheck", {"check", "shop.json", "--csv"}, "--csv"},
                    BadLine{"YesOnExport", {"export", "--yes"}, "--yes"},
                    BadLine{"EmptyLedger", {"log", "--ledger", ""}, "--ledger: the path is empty"},
                    BadLine{"EmptyUnit", {"log", "--unit="}, "--unit: the value is empty"},
                    BadLine{"LedgerWithoutWhat", {"ledger"}, "subcommand"},
                    BadLine{"ImportWithoutAFile", {"ledger", "import"}, "FILE"},
                    BadLine{"ExportAsXml", {"ledger", "export", "--format", "xml"}, "xml"},
                    BadLine{"PortOnReport", {"report", "--port", "3"}, "--port"},
                    BadLine{"UnitAndAllUnits", {"report", "--unit", "a", "--all-units"}, "exclude"},
                    BadLine{"ReportByYear", {"report", "--by", "year"}, "year"},
                    BadLine{"NoSuchDay", {"report", "--from", "2026-02-29"}, "2026-02-29"},
                    BadLine{"DateWithoutDashes", {"report", "--to", "20261217"}, "20261217"},
                    BadLine{"ToBeforeFrom", {"report", "--from", "2026-12-17", "--to", "2026-12-16"},
                            "is before --from"},
                    BadLine{"JsonAndFormat", {"report", "--json", "--format", "csv"}, "exclude"},
                    BadLine{"LedgerOnRead", {"read", "--ledger", "l.sqlite"}, "--ledger"}),
    rivo::test::RowName());

// Lists subcommands whose help shows the port options; report and the two ledger ones are tested
// next. Asking for help gives no invocation and yet exit code Done, so a missing invocation alone
// must not be read as a failure.
TEST(Arguments, HelpOnEachSubcommandGoesToStandardOutputAndEndsWithZero) {
  for (const char* sub : {"find", "read", "status", "watch", "set-price", "set-options", "set-references",
                          "clear-counters", "settle", "export", "apply", "check", "log"}) {
    const ParseOutcome outcome = ParseCommandLine({sub, "--help"});
    EXPECT_FALSE(outcome.invocation) << sub;
    EXPECT_EQ(outcome.exitCode, ExitCode::Done) << sub;
    EXPECT_NE(outcome.out.find("--trace"), std::string::npos) << sub << outcome.out;
    EXPECT_NE(outcome.out.find("--port"), std::string::npos) << sub;
    EXPECT_EQ(outcome.err, "") << sub;
  }
}

// The ledger's own subcommands look for no unit: no port options, the ledger's.
TEST(Arguments, LedgerSubcommandsHelpNamesTheLedgerAndNoPort) {
  for (const Args& args : {Args{"ledger", "import", "--help"}, Args{"ledger", "export", "--help"},
                           Args{"report", "--help"}}) {
    const ParseOutcome outcome = ParseCommandLine(args);
    EXPECT_FALSE(outcome.invocation) << args[0];
    EXPECT_EQ(outcome.exitCode, ExitCode::Done) << args[0];
    EXPECT_NE(outcome.out.find("--ledger"), std::string::npos) << outcome.out;
    // Here the text must be missing, hence EXPECT_EQ with npos. It is a plain substring search, so
    // a longer option that begins with --port would fail it too.
    EXPECT_EQ(outcome.out.find("--port"), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.err, "") << args[0];
  }
}

// These options are accepted in front of the subcommand, so the help given without one has to name
// them.
TEST(Arguments, TheProgramsHelpListsTheCommonOptions) {
  const ParseOutcome outcome = ParseCommandLine({"--help"});
  EXPECT_EQ(outcome.exitCode, ExitCode::Done);
  for (const char* option : {"--port", "--device", "--trace"}) {
    EXPECT_NE(outcome.out.find(option), std::string::npos) << option << outcome.out;
  }
}

// Looks for "1=N" and the like, along with a piece of the text on their values. The Japanese
// pieces are compared byte for byte, so this source and the help text must use the same encoding.
TEST(Arguments, SetOptionsHelpNamesEveryOptionAndItsValues) {
  const std::string help = ParseCommandLine({"set-options", "--help"}).out;
  for (const char* piece : {"1=N", "無制限に", "2=N", "なし", "3=N", "100円単位とし、10円つり銭切れ表示は省略"}) {
    EXPECT_NE(help.find(piece), std::string::npos) << piece;
  }
}

// A range the help names is the one the checks hold to: the line at its top
// end passes the command line's checks and the values' rules, the line just
// beyond it is refused by one of them.
struct HelpRangeCase {
  const char* name;
  Args helpArgs;
  const char* rangeText;  // as the help shows it
  Args atTheTop;
  // The next value in the range's own step, so the limit alone can be the reason for a refusal:
  // prices go in tens, so 6990 is followed by 7000.
  Args beyondIt;
};

// Takes a line as accepted when it passes both stages. The && guards the dereference: RefuseValues
// is reached just when there is an invocation, and its result is true when it refuses something.
[[nodiscard]] bool Accepted(const Args& args) {
  const ParseOutcome outcome = ParseCommandLine(args);
  return outcome.invocation && !RefuseValues(*outcome.invocation);
}

class HelpRanges : public testing::TestWithParam<HelpRangeCase> {};

TEST_P(HelpRanges, AreTheRangesTheChecksHoldTo) {
  const HelpRangeCase& range = GetParam();
  // A limit changed in the help alone fails here; one changed in the checks alone fails in one of
  // the two lines below. If column 5 became valid, for example, the line beyond the range would be
  // accepted.
  EXPECT_NE(ParseCommandLine(range.helpArgs).out.find(range.rangeText), std::string::npos) << range.rangeText;
  EXPECT_TRUE(Accepted(range.atTheTop));
  EXPECT_FALSE(Accepted(range.beyondIt));
}

// The tube texts end with a newline so that "0 to 99" cannot match the beginning of a longer
// number such as 9999. Tube 4 stands for the automatic group and tube 8 for the manual one, the
// last tube of each; 4=100 is refused while 8=9999 passes.
INSTANTIATE_TEST_SUITE_P(
    Arguments, HelpRanges,
    testing::Values(
        HelpRangeCase{"PortsDownFromCom255", {"find", "--help"}, "COM255 down to COM1",
                      {"find", "--port", "255"}, {"find", "--port", "256"}},
        HelpRangeCase{"FourSalesColumns", {"set-price", "--help"}, "sales column 1 to 4",
                      {"set-price", "4", "100"}, {"set-price", "5", "100"}},
        HelpRangeCase{"PricesUpTo6990", {"set-price", "--help"}, "0 to 6990 in 10-yen steps",
                      {"set-price", "1", "6990"}, {"set-price", "1", "7000"}},
        HelpRangeCase{"ConsecutiveSalesUpToTen", {"set-options", "--help"}, "1 to 10 up to N times",
                      {"set-options", "1=10"}, {"set-options", "1=11"}},
        HelpRangeCase{"AutomaticTubesUpTo99", {"set-references", "--help"},
                      "tubes 1-4: automatically refilled 10, 50, 100, 500 yen; 0 to 99\n",
                      {"set-references", "4=99"}, {"set-references", "4=100"}},
        HelpRangeCase{"ManualTubesUpTo9999", {"set-references", "--help"},
                      "tubes 5-8: manually refilled 10, 50, 100, 500 yen; 0 to 9999\n",
                      {"set-references", "8=9999"}, {"set-references", "8=10000"}}),
    rivo::test::RowName());

TEST(Arguments, VersionIsTheProjectVersion) {
  const ParseOutcome outcome = ParseCommandLine({"--version"});
  EXPECT_EQ(outcome.exitCode, ExitCode::Done);
  // Compares the whole output, so an extra line fails. The number comes from ProgramVersion.h, and
  // a new version needs no edit here.
  EXPECT_EQ(outcome.out, std::string("rivo-cli ") + kProgramVersion + "\n");
}

struct AssignmentCase {
  const char* name;
  const char* text;
  std::optional<Assignment> expected;
};

class Assignments : public testing::TestWithParam<AssignmentCase> {};

TEST_P(Assignments, AreSplitAtTheFirstEquals) { EXPECT_EQ(ParseAssignment(GetParam().text), GetParam().expected); }

// The part before the first equals sign must be plain decimal digits, so a blank, a sign, a letter
// or nothing there gives nullopt. The part behind it is free and kept as typed: "5=1=2" gives {5,
// "1=2"}, "0x3E8" is not converted, and "3=" gives an empty value.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Assignments,
    testing::Values(AssignmentCase{"Plain", "3=1", Assignment{3, "1"}},
                    AssignmentCase{"EmptyValue", "3=", Assignment{3, ""}},
                    AssignmentCase{"ValueKeptAsTyped", "5=0x3E8", Assignment{5, "0x3E8"}},
                    AssignmentCase{"SecondEqualsInValue", "5=1=2", Assignment{5, "1=2"}},
                    AssignmentCase{"NoEquals", "5", std::nullopt}, AssignmentCase{"NoTarget", "=5", std::nullopt},
                    AssignmentCase{"TargetNotDecimal", "a=5", std::nullopt},
                    AssignmentCase{"TargetWithBlank", " 5=5", std::nullopt},
                    AssignmentCase{"TargetSigned", "-5=5", std::nullopt}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo::cli
