/*
 * Turns the argument list into either a filled Invocation or an end with its text and exit code.
 * ParseCommandLine declares the subcommands with CLI11 against two local objects: OptionValues,
 * which takes most options as raw values, and the Invocation, which a few options and the
 * subcommand callbacks write directly. Problems are looked for in stages: on the raw words, inside
 * the library, across options once the line is read, and last in the form of the N=V pairs.
 * CopyValues translates the raw values just before that last stage. The options are bound to those
 * locals, so they must live until the parse is over.
 */
#include "cli/Arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <set>
#include <sstream>
#include <tuple>

#include "ProgramVersion.h"
#include "cli/ExitCodeMeanings.h"
#include "core/device/DeviceState.h"
#include "core/device/OptionEntry.h"
#include "core/ledger/LedgerTime.h"
#include "core/operations/PriceRules.h"
#include "core/operations/ReferenceCountRules.h"
#include "core/report/LocalCalendar.h"
#include "core/text/Utf8Path.h"

namespace rivo::cli {
namespace {

// The --port check and its help text share these two bounds. Zero must stay outside them, because
// a port of 0 means "not given" further down.
constexpr int kLowestPortNumber = 1;
constexpr int kHighestPortNumber = 255;
constexpr std::chrono::milliseconds kShortestInterval{10};
constexpr std::chrono::milliseconds kLongestInterval{3'600'000};

// A path given as an empty text, as a script's unset variable gives it, is a
// usage error: taken as "not given", --device '' would search every port and
// --append '' would lose the row without a word. An unquoted unset variable
// vanishes instead, and the option takes the next option as its path
// ("--trace --append=log.csv"): a path that starts with "--" is refused too
// (a file of that name can still be named as ./--name).
[[nodiscard]] CLI::Validator NotEmptyPath() {
  // CLI11 takes an empty return as "accepted" and any other text as the error to show.
  return CLI::Validator(
      [](const std::string& value) {
        if (value.empty()) return std::string("the path is empty (an unset variable?)");
        // Two dashes are needed for a refusal here: "-" or "-x" passes this check.
        if (value.starts_with("--")) {
          return "the path \"" + value + "\" is an option (a missing value before it?)";
        }
        return std::string();
      },
      "", "not empty");
}

// The options every subcommand takes, bound to the one invocation.
struct CommonTargets {
  // 0 stands for "not given", which is unambiguous because the range check refuses a typed 0. In
  // the same way an empty device or trace means "not given", as NotEmptyPath refuses an empty one.
  int port = 0;
  std::string device;
  std::string trace;
};

// Runs once for the app and once for each subcommand that looks for a unit, with the same targets,
// so an option lands in the same place on either side of the subcommand. The excludes() below
// binds just the two options of one call; a pair split over both sides is caught by
// ProblemAfterParsing.
void AddCommonOptions(CLI::App& sub, CommonTargets& targets) {
  CLI::Option* port = sub.add_option("--port", targets.port,
                                     "use COMn instead of searching COM" + std::to_string(kHighestPortNumber) +
                                         " down to COM" + std::to_string(kLowestPortNumber))
                          ->check(CLI::Range(kLowestPortNumber, kHighestPortNumber))
                          ->option_text("N");
  sub.add_option("--device", targets.device, "use this serial device (a character device) instead of searching")
      ->excludes(port)
      ->check(NotEmptyPath())
      ->option_text("PATH");
  sub.add_option("--trace", targets.trace,
                 "write every exchange (time, direction, bytes, status) to FILE")
      ->check(NotEmptyPath())
      ->option_text("FILE");
}

[[nodiscard]] std::string Text(int number) { return std::to_string(number); }

// After the exit codes in --help: the codes a stop request ends with.
[[nodiscard]] std::string StopHelp() {
  // The numbers come from ExitCode itself, so the help follows a change there.
  return "Ctrl-C (SIGINT) or SIGTERM ends the program after the exchange in flight,\n"
         "with the unit out of host-control mode, and with exit code " + Text(ToInt(ExitCode::Interrupted)) +
         " or " + Text(ToInt(ExitCode::Terminated)) + "\n(watch: " + Text(ToInt(ExitCode::Done)) + ").";
}

// Options and tubes are numbered from 1: the checks and the help texts share
// these ranges.
constexpr int kFirstOption = 1;
constexpr int kFirstTube = 1;
// The number of the option whose highest value SetOptionsHelp works out from its entry count.
constexpr int kConsecutiveSalesOption = 1;

[[nodiscard]] std::string SetOptionsHelp() {
  // Values count from 0, so the highest is the entry count less one: 10 entries would print "1 to
  // 9".
  return "Writes sales options, stores them and restarts the unit; then waits for the unit\n"
         "to come back and reads back what it stored. Options not named keep the unit's value.\n"
         "  1=N  consecutive sales: 0 without limit (無制限に), 1 to " +
         Text(OptionEntryCount(kConsecutiveSalesOption) - 1) +
         " up to N times (N回まで)\n"
         "  2=N  buzzer: 0 on (あり), 1 off (なし)\n"
         "  3=N  price unit: 0 10-yen steps (10円単位とする通常動作),\n"
         "       1 100-yen steps (100円単位とし、10円つり銭切れ表示は省略)\n"
         "Example: rivo-cli set-options 1=2 3=0";
}

// One tube speaks for each group: the first for tubes 1-4, the last for tubes 5-8. Should the
// limits within a group ever differ, this text would need a line per tube.
[[nodiscard]] std::string SetReferencesHelp() {
  return "Writes coin tube reference counts, stores them and restarts the unit; then waits\n"
         "for the unit to come back and reads back what it stored. Tubes not named keep the\n"
         "unit's value.\n"
         "  tubes 1-4: automatically refilled 10, 50, 100, 500 yen; 0 to " +
         Text(HighestReferenceCount(kFirstTube)) +
         "\n"
         "  tubes 5-8: manually refilled 10, 50, 100, 500 yen; 0 to " +
         Text(HighestReferenceCount(kTubeCount)) +
         "\n"
         "Example: rivo-cli set-references 1=50 5=1000";
}

constexpr std::string_view kExportHelp =
    "Reads the unit's settings (column prices, sales options, reference counts) and prints\n"
    "them as a settings file (JSON); with --output, writes the file whole or not at all.\n"
    "Example: rivo-cli export --output shop.json";

constexpr std::string_view kCheckHelp =
    "Compares the unit with a settings file (see export) and writes nothing: exit code 0\n"
    "when every setting the file names matches, 1 with the settings that differ.\n"
    "Example: rivo-cli check shop.json --json";

constexpr std::string_view kLogHelp =
    "One full read stored in the sales ledger as one reading; prints nothing when it is\n"
    "stored (for cron and the task scheduler). A read that does not count stores nothing.\n"
    "The ledger: --ledger, else RIVO_LEDGER, else ~/.local/share/rivo/ledger.sqlite\n"
    "(%LOCALAPPDATA%\\RIVO\\ledger.sqlite on Windows); a PostgreSQL address\n"
    "(postgresql://... or host=... dbname=...) keeps a fleet's ledger on a server.\n"
    "Example: rivo-cli log --unit kiosk-1";

constexpr std::string_view kReportHelp =
    "Sales per column and period from the ledger, with every step the counters cannot vouch\n"
    "for marked (wrap, unexplained, declared, priceChanged, totalMismatch, gap), and the\n"
    "coins per tube. Periods in the PC's local time zone; --to is the last day covered.\n"
    "Example: rivo-cli report --from 2026-12-01 --by week --json";

constexpr std::string_view kApplyHelp =
    "Writes a settings file (see export) to the unit: reads the unit, prints each setting\n"
    "that differs, asks, writes only those (prices at once; options and reference counts\n"
    "together, then one store and restart), then reads the unit again and compares.\n"
    "Settings the file does not name are left alone. The file is checked before anything\n"
    "is sent.\n"
    "Example: rivo-cli apply shop.json --yes";

// Form only: "N=V" with N within [lowest, highest], each N once.
[[nodiscard]] std::string CheckAssignments(const std::vector<std::string>& texts, int lowest, int highest,
                                           std::string_view what, std::vector<Assignment>& out) {
  // An empty return means that all texts were taken. Otherwise the first problem is returned, and
  // the assignments before it are already in `out`, so a caller must not use `out` after a
  // failure. The value is not looked at: "1=abc" passes.
  std::set<int> seen;
  for (const std::string& text : texts) {
    const std::optional<Assignment> assignment = ParseAssignment(text);
    if (!assignment) return "\"" + text + "\" is not of the form " + std::string(what) + "=VALUE";
    // ParseAssignment accepts any number that fits an int, so "0=1" gets as far as this and is
    // refused here, as both callers start at 1.
    if (assignment->target < lowest || assignment->target > highest) {
      return "\"" + text + "\": " + std::string(what) + " must be " + std::to_string(lowest) + " to " +
             std::to_string(highest);
    }
    // Compares the parsed numbers, not the texts: "1=2 01=3" names target 1 twice and is refused.
    if (!seen.insert(assignment->target).second) {
      return "\"" + text + "\": " + std::string(what) + " " + std::to_string(assignment->target) + " is given twice";
    }
    out.push_back(*assignment);
  }
  return {};
}

// The name of the first "--name=" with nothing after the "=", before a "--".
// The library would take the argument after it as the value, so that
// "--trace=$UNSET status" names a trace file "status": an empty value
// after "=" is refused as one given apart is.
[[nodiscard]] std::string OptionWithEmptyValue(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    // What follows "--" is positional, so a trailing "=" there is part of a plain word.
    if (arg == "--") break;
    // The size check leaves out a bare "--=", which has no name. The "=" at the end must also be
    // the first one: "--trace=" is caught, while "--ledger=host=" has the value "host=" and
    // passes.
    if (arg.size() > 3 && arg.starts_with("--") && arg.ends_with('=') && arg.find('=') == arg.size() - 1) {
      // Drops the "=" so that the message names the option as it is declared: "--trace=" gives
      // "--trace".
      return arg.substr(0, arg.size() - 1);
    }
  }
  return {};
}

// What the ledger options take: a place, a unit's name.
void AddLedgerOption(CLI::App& sub, std::string& place) {
  // The text is checked just for being there and not looking like an option; file or server
  // address is not told apart here.
  sub.add_option("--ledger", place,
                 "the ledger: an SQLite file, or a PostgreSQL URI or conninfo (default: RIVO_LEDGER, else "
                 "the user's ledger.sqlite)")
      ->check(NotEmptyPath())
      ->option_text("PLACE");
}

void AddUnitOption(CLI::App& sub, std::string& unit, const std::string& what) {
  // The path check serves for a name too: an empty one, or one that starts with "--", is refused.
  sub.add_option("--unit", unit, what)->check(NotEmptyPath())->option_text("NAME");
}

[[nodiscard]] CLI::Validator CalendarDateText() {
  return CLI::Validator(
      [](const std::string& value) {
        // Uses the same function that CopyValues converts with later, so a date accepted here
        // cannot fail to convert there.
        return ParseCalendarDate(value) ? std::string() : "\"" + value + "\" is not a date such as 2026-12-01";
      },
      "", "date");
}

// The options every subcommand takes may also stand before it
// ("rivo-cli --port 3 find"); these take a value.
constexpr std::array<std::string_view, 3> kCommonValueOptions{"--port", "--device", "--trace"};

// The first word that is no option nor the value of a common option: where
// the subcommand should stand. Empty when there is none.
[[nodiscard]] std::string FirstPlainWord(const std::vector<std::string>& args) {
  // For "--port 3 find" the loop skips "--port" and its "3" and returns "find". "--port=3" is one
  // word that starts with "-", so it is passed over without taking the next word along.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // After "--" the next word counts as it stands, even with a leading dash.
    if (arg == "--") return i + 1 < args.size() ? args[i + 1] : std::string();
    // Any option with a value that AddCommonOptions gains must be added to this list, or its value
    // would be taken for the subcommand and refused as unknown.
    if (std::ranges::find(kCommonValueOptions, arg) != kCommonValueOptions.end()) {
      // When the option is the last word, this steps past the end, the loop stops and the result
      // is empty; the library then reports the lacking value.
      ++i;  // its value
      continue;
    }
    if (!arg.starts_with('-')) return arg;
  }
  return {};
}

// What the options are read into, each in the type the library reads; copied
// into the invocation once the whole line has been read.
struct OptionValues {
  CommonTargets common;
  // Set by --json of both read and check. The report has a flag of its own, reportJson.
  bool json = false;
  bool csv = false;
  std::string append;
  long long intervalMs = kDefaultWatchInterval.count();
  // Shared by set-options and set-references. The app takes exactly one subcommand, so their texts
  // cannot mix.
  std::vector<std::string> assignmentTexts;
  // Two flags that exclude each other make up one three-way choice; with neither set, CopyValues
  // picks Refill::Ask.
  bool refill = false;
  bool noRefill = false;
  // Shared by export, ledger export and report.
  std::string output;
  std::string settingsFile;
  std::string ledgerPlace;
  std::string unitName;
  std::string importFile;
  std::string ledgerFormat = "csv";
  std::string reportFormat = "text";
  // Kept apart from reportFormat, whose default "text" would otherwise hide that --json was given;
  // ReportFormatOf looks at this flag first.
  bool reportJson = false;
  std::string by = "day";
  std::string fromDate;
  std::string toDate;
};

// The command line being declared: where the subcommands go, what they set,
// and the names of those that exist.
struct Declaration {
  // These members refer to ParseCommandLine's locals. Being references, they let the const methods
  // below add subcommands and names.
  CLI::App& app;
  Invocation& invocation;
  OptionValues& values;
  std::set<std::string>& subcommandNames;

  // A subcommand that looks for a unit: the common options, and the
  // subcommand noted in the invocation when it is given.
  CLI::App* UnitSubcommand(std::string name, std::string description, Subcommand which) const {
    CLI::App* sub = Plain(std::move(name), std::move(description), which);
    AddCommonOptions(*sub, values.common);
    return sub;
  }

  // A subcommand that uses the ledger alone: no port options.
  CLI::App* Plain(std::string name, std::string description, Subcommand which) const {
    // The name must be copied into the set before it is moved on in the next line.
    // ProblemBeforeParsing refuses a first word that is not in this set.
    subcommandNames.insert(name);
    return Nested(app, std::move(name), std::move(description), which);
  }

  CLI::App* Nested(CLI::App& parent, std::string name, std::string description, Subcommand which) const {
    // Leaves subcommandNames alone: that set is for words directly after the program's name, and
    // Plain has already noted its own.
    CLI::App* sub = parent.add_subcommand(std::move(name), std::move(description));
    // The callback runs during the parse if this subcommand was given. It captures the Invocation
    // itself, not this Declaration, and `which` by value.
    sub->callback([&target = invocation, which] { target.subcommand = which; });
    return sub;
  }
};

constexpr std::string_view kDefaultUnitName = "the unit's name in the ledger (default: this PC's name/port)";

// find, read, status and watch: reading the unit.
void DeclareUnitReads(const Declaration& declaration) {
  OptionValues& values = declaration.values;
  declaration.UnitSubcommand("find", "Searches for the unit; prints its port and version text.", Subcommand::Find);

  CLI::App* read = declaration.UnitSubcommand(
      "read", "The full read: prices, counters, totals, tubes, options.", Subcommand::Read);
  CLI::Option* jsonFlag = read->add_flag("--json", values.json, "one JSON object");
  // Both at once is a usage error, so CopyValues never has to choose between them.
  read->add_flag("--csv", values.csv, "a header row and one row of comma-separated values")->excludes(jsonFlag);
  read->add_option("--append", values.append,
                   "append one CSV row to FILE (the header only when FILE is new or empty); "
                   "nothing goes to standard output unless --json or --csv is given too")
      ->check(NotEmptyPath())
      ->option_text("FILE");

  declaration.UnitSubcommand("status", "One poll: the unit's state, its inputs, outputs and lamp flags.",
                             Subcommand::Status);

  CLI::App* watch = declaration.UnitSubcommand(
      "watch", "Polls like the window and prints a line whenever something changes; Ctrl-C ends it.",
      Subcommand::Watch);
  // The bounds are cast to long long to match intervalMs, the type the library reads. Both ends
  // are allowed: 10 ms and 3,600,000 ms, one hour.
  watch
      ->add_option("--interval", values.intervalMs,
                   "pause after each poll, in milliseconds (default " +
                       std::to_string(kDefaultWatchInterval.count()) + ")")
      ->check(CLI::Range(static_cast<long long>(kShortestInterval.count()),
                         static_cast<long long>(kLongestInterval.count())))
      ->option_text("MS");
}

// set-price, set-options, set-references, clear-counters and settle: writing
// to the unit.
void DeclareUnitWrites(const Declaration& declaration) {
  Invocation& invocation = declaration.invocation;
  OptionValues& values = declaration.values;
  CLI::App* setPrice =
      declaration.UnitSubcommand("set-price", "Sets the price of one sales column at once.", Subcommand::SetPrice);
  // Written straight into the invocation, as the --yes flags are, because the value needs no
  // translation; CopyValues does not touch it.
  setPrice->add_option("COLUMN", invocation.column, "sales column 1 to " + std::to_string(kColumnCount))
      ->required()
      ->check(CLI::Range(1, kColumnCount));
  // The price stays a text and is required but not otherwise checked here: "125" gets through.
  // Whether the step is 10 or 100 yen depends on the unit, which has not been read yet.
  setPrice
      ->add_option("YEN", invocation.yenText,
                   std::to_string(kLowestPrice) + " to " + std::to_string(kHighestPrice) +
                       " in 10-yen steps (100-yen steps when the unit prices in 100-yen units)")
      ->required();

  CLI::App* setOptions = declaration.UnitSubcommand("set-options", SetOptionsHelp(), Subcommand::SetOptions);
  setOptions->add_option("OPTION=VALUE", values.assignmentTexts, "one or more options")->required();

  CLI::App* setReferences =
      declaration.UnitSubcommand("set-references", SetReferencesHelp(), Subcommand::SetReferences);
  setReferences->add_option("TUBE=COUNT", values.assignmentTexts, "one or more tubes")->required();

  CLI::App* clear = declaration.UnitSubcommand(
      "clear-counters", "Clears the sales counters, the totals and the change-matching counter.",
      Subcommand::ClearCounters);
  clear->add_flag("--yes", invocation.yes, "do not ask for confirmation");
  AddLedgerOption(*clear, values.ledgerPlace);
  AddUnitOption(*clear, values.unitName, std::string(kDefaultUnitName));

  CLI::App* settle = declaration.UnitSubcommand(
      "settle",
      "Change matching: the unit pays out surplus coins and reports the shortage per tube; then refill and "
      "match, or end without refilling.",
      Subcommand::Settle);
  // The pointer is kept so that --no-refill can exclude it.
  CLI::Option* refillFlag =
      settle->add_flag("--refill", values.refill, "the short tubes have been refilled: match them");
  settle->add_flag("--no-refill", values.noRefill, "end without refilling")->excludes(refillFlag);
  // Separate from the refill choice: --yes alone leaves Refill::Ask in the invocation.
  settle->add_flag("--yes", invocation.yes, "do not ask for confirmation (without --refill: no refill)");
  AddLedgerOption(*settle, values.ledgerPlace);
  AddUnitOption(*settle, values.unitName, std::string(kDefaultUnitName));
}

// export, apply, check and log: the unit's settings as a file, and a reading
// into the ledger.
void DeclareSettingsFiles(const Declaration& declaration) {
  Invocation& invocation = declaration.invocation;
  OptionValues& values = declaration.values;
  CLI::App* exportSettings = declaration.UnitSubcommand("export", std::string(kExportHelp), Subcommand::Export);
  exportSettings
      ->add_option("--output", values.output,
                   "write the settings file to FILE, whole or not at all, instead of standard output")
      ->check(NotEmptyPath())
      ->option_text("FILE");

  CLI::App* apply = declaration.UnitSubcommand("apply", std::string(kApplyHelp), Subcommand::Apply);
  // Apply and check put their file in the same field, and just one of them can be given. Nothing
  // is opened at this stage.
  apply->add_option("FILE", values.settingsFile, "the settings file")->required()->check(NotEmptyPath());
  apply->add_flag("--dry-run", invocation.dryRun, "print what differs and stop");
  apply->add_flag("--yes", invocation.yes, "do not ask for confirmation");

  CLI::App* check = declaration.UnitSubcommand("check", std::string(kCheckHelp), Subcommand::Check);
  check->add_option("FILE", values.settingsFile, "the settings file")->required()->check(NotEmptyPath());
  // Sets the same flag as read's --json, so the choice arrives as ReadFormat::Json in
  // invocation.format.
  check->add_flag("--json", values.json, "the result as one JSON object");

  CLI::App* log = declaration.UnitSubcommand("log", std::string(kLogHelp), Subcommand::Log);
  AddLedgerOption(*log, values.ledgerPlace);
  AddUnitOption(*log, values.unitName, std::string(kDefaultUnitName));
}

// ledger import and ledger export: the ledger's readings in and out.
void DeclareLedger(const Declaration& declaration) {
  OptionValues& values = declaration.values;
  // Noted by hand because this subcommand is not made through Plain: it has no Subcommand value of
  // its own. Without this line "ledger import" would be refused as an unknown subcommand.
  declaration.subcommandNames.insert("ledger");
  CLI::App* ledgerCommands =
      declaration.app.add_subcommand("ledger", "The sales ledger's readings in and out: import, export.");
  // "rivo-cli ledger" alone is a usage error, so one of the two callbacks below has always set the
  // subcommand when the line is accepted.
  ledgerCommands->require_subcommand(1);
  CLI::App* import = declaration.Nested(
      *ledgerCommands, "import",
      "Adds the readings of a CSV log that read --append wrote, all or none; bad lines are named; "
      "readings already in the ledger are not added again.",
      Subcommand::LedgerImport);
  import->add_option("FILE", values.importFile, "the CSV log")->required()->check(NotEmptyPath());
  AddLedgerOption(*import, values.ledgerPlace);
  AddUnitOption(*import, values.unitName,
                "the unit's name for every line (default: the file's unit column, else this PC's name/port)");
  CLI::App* exportLedger = declaration.Nested(
      *ledgerCommands, "export",
      "Every reading of the ledger as CSV (with a unit column; ledger import takes it back) or JSON.",
      Subcommand::LedgerExport);
  // Other words are refused here, which lets CopyValues treat whatever is not "json" as CSV.
  exportLedger->add_option("--format", values.ledgerFormat, "csv (default) or json")
      ->check(CLI::IsMember({"csv", "json"}))
      ->option_text("FORMAT");
  exportLedger->add_option("--output", values.output, "write to FILE, whole or not at all, instead of standard output")
      ->check(NotEmptyPath())
      ->option_text("FILE");
  AddLedgerOption(*exportLedger, values.ledgerPlace);
  AddUnitOption(*exportLedger, values.unitName, "only this unit's readings");
}

// report: sales per column and period from the ledger.
void DeclareReport(const Declaration& declaration) {
  OptionValues& values = declaration.values;
  CLI::App* reportCommand = declaration.Plain("report", std::string(kReportHelp), Subcommand::Report);
  AddLedgerOption(*reportCommand, values.ledgerPlace);
  // Declared here and not through AddUnitOption, because --all-units needs the option's pointer to
  // exclude it.
  CLI::Option* unitOption =
      reportCommand->add_option("--unit", values.unitName, "this unit (default: the ledger's one unit)")
          ->check(NotEmptyPath())
          ->option_text("NAME");
  reportCommand->add_flag("--all-units", declaration.invocation.allUnits, "every unit, and the fleet's total")
      ->excludes(unitOption);
  reportCommand->add_option("--from", values.fromDate, "the first day (YYYY-MM-DD)")
      ->check(CalendarDateText())
      ->option_text("DATE");
  reportCommand->add_option("--to", values.toDate, "the last day (YYYY-MM-DD)")
      ->check(CalendarDateText())
      ->option_text("DATE");
  // The accepted words are the ones CopyValues hands to PeriodLengthNamed; a new period has to be
  // added in both places.
  reportCommand->add_option("--by", values.by, "day (default), week or month")
      ->check(CLI::IsMember({"day", "week", "month"}))
      ->option_text("PERIOD");
  CLI::Option* reportFormatOption =
      reportCommand->add_option("--format", values.reportFormat, "text (default), csv, json or html")
          ->check(CLI::IsMember({"text", "csv", "json", "html"}))
          ->option_text("FORMAT");
  // "--format csv --json" is refused, so the flag overrides nothing but the default "text".
  reportCommand->add_flag("--json", values.reportJson, "the same as --format json")->excludes(reportFormatOption);
  reportCommand->add_option("--output", values.output, "write to FILE, whole or not at all, instead of standard output")
      ->check(NotEmptyPath())
      ->option_text("FILE");
}

[[nodiscard]] ParseOutcome UsageError(const std::string& message) {
  // The invocation is left unset: the caller gets a message and ExitCode::Usage, nothing to run.
  ParseOutcome outcome;
  outcome.exitCode = ExitCode::Usage;
  outcome.err = "rivo-cli: " + message + "\nRun with --help for more information.\n";
  return outcome;
}

// What the library would let through or say poorly.
[[nodiscard]] std::optional<std::string> ProblemBeforeParsing(const std::vector<std::string>& args,
                                                             const std::set<std::string>& subcommandNames) {
  // The library would only say that a subcommand is required.
  if (const std::string word = FirstPlainWord(args); !word.empty() && !subcommandNames.contains(word)) {
    // A word that is a misspelt subcommand ends here. With no plain word at all, as in "--help"
    // alone or an empty line, the library decides.
    return "there is no subcommand \"" + word + "\"";
  }
  // For "--trace= status" the first check finds "status" and is content; this one then reports
  // "--trace".
  if (const std::string option = OptionWithEmptyValue(args); !option.empty()) {
    return option + ": the value is empty (an unset variable?)";
  }
  return std::nullopt;
}

// The library's own end: help, the version or a usage error, with what it
// prints. No value when the line was read.
[[nodiscard]] std::optional<ParseOutcome> ParseInto(CLI::App& app, const std::vector<std::string>& args) {
  // CLI11's parse of a vector takes the words from the back, so they must be handed over in
  // reverse.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    std::ostringstream out;
    std::ostringstream err;
    // Help and version also arrive as exceptions: exit() writes their text to `out` and returns 0,
    // while for errors it writes to `err` and returns another code. Those codes are the library's
    // own, so they are folded into ExitCode::Usage.
    const int code = app.exit(error, out, err);
    ParseOutcome outcome;
    outcome.out = out.str();
    outcome.err = err.str();
    outcome.exitCode = code == 0 ? ExitCode::Done : ExitCode::Usage;
    return outcome;
  }
  return std::nullopt;
}

// Compares year, then month, then day: 31 January comes before 1 February because the month
// decides first. Equal dates are not before each other.
[[nodiscard]] bool Before(const CalendarDate& first, const CalendarDate& second) {
  return std::tie(first.year, first.month, first.day) < std::tie(second.year, second.month, second.day);
}

// What needs the whole line: options given on either side of the
// subcommand, and one option against another.
[[nodiscard]] std::optional<std::string> ProblemAfterParsing(const OptionValues& values) {
  // Given on either side of the subcommand, the two still exclude each other.
  if (values.common.port != 0 && !values.common.device.empty()) return "--device excludes --port";
  // An option that was not given is an empty text, which yields no date, so a range open at either
  // end skips the comparison.
  const std::optional<CalendarDate> from = ParseCalendarDate(values.fromDate);
  const std::optional<CalendarDate> to = ParseCalendarDate(values.toDate);
  // The same day for both is accepted, since --to is the last day covered.
  if (from && to && Before(*to, *from)) return "--to " + values.toDate + " is before --from " + values.fromDate;
  return std::nullopt;
}

[[nodiscard]] ReportFormat ReportFormatOf(const OptionValues& values) {
  if (values.reportJson || values.reportFormat == "json") return ReportFormat::Json;
  if (values.reportFormat == "csv") return ReportFormat::Csv;
  if (values.reportFormat == "html") return ReportFormat::Html;
  return ReportFormat::Text;
}

// An option's text as the invocation holds it: none when not given.
void CopyGiven(const std::string& text, std::optional<std::string>& into) {
  // Relies on the checks having refused empty texts, so an empty one here can only mean "not
  // given". Which overload runs follows from the type of the invocation's field.
  if (!text.empty()) into = text;
}

// A path's text is UTF-8 on every system (the command line is read so on
// Windows too).
void CopyGiven(const std::string& text, std::optional<std::filesystem::path>& into) {
  if (!text.empty()) into = PathFromUtf8(text);
}

void CopyValues(const OptionValues& values, Invocation& invocation) {
  // With port 0 the field keeps its initial state, so "not given" stays distinguishable from a
  // port.
  if (values.common.port != 0) invocation.where.port = values.common.port;
  CopyGiven(values.common.device, invocation.where.device);
  CopyGiven(values.common.trace, invocation.traceFile);
  // The order matters only in form: read refuses --json with --csv, and check has no --csv.
  // Subcommands without either flag get Table.
  invocation.format = values.json ? ReadFormat::Json : values.csv ? ReadFormat::Csv : ReadFormat::Table;
  CopyGiven(values.append, invocation.appendFile);
  invocation.interval = std::chrono::milliseconds(values.intervalMs);
  invocation.refill = values.refill ? Refill::Yes : values.noRefill ? Refill::No : Refill::Ask;
  CopyGiven(values.output, invocation.outputFile);
  CopyGiven(values.settingsFile, invocation.settingsFile);
  CopyGiven(values.ledgerPlace, invocation.ledgerPlace);
  CopyGiven(values.unitName, invocation.unitName);
  CopyGiven(values.importFile, invocation.importFile);
  invocation.ledgerFormat = values.ledgerFormat == "json" ? LedgerFormat::Json : LedgerFormat::Csv;
  invocation.reportFormat = ReportFormatOf(values);
  // The option's check lets just day, week and month through; the fallback equals the option's
  // default.
  invocation.by = report::PeriodLengthNamed(values.by).value_or(report::PeriodLength::Day);
  invocation.fromDate = ParseCalendarDate(values.fromDate);
  invocation.toDate = ParseCalendarDate(values.toDate);
}

// The "N=V" pairs of set-options and set-references, for form only.
[[nodiscard]] std::optional<std::string> AssignmentProblem(const std::vector<std::string>& texts,
                                                           Invocation& invocation) {
  // Depends on invocation.subcommand, which the callbacks set during the parse. For other
  // subcommands the problem stays empty and nothing is added.
  std::string problem;
  if (invocation.subcommand == Subcommand::SetOptions) {
    problem = CheckAssignments(texts, kFirstOption, kOptionCount, "OPTION", invocation.assignments);
  } else if (invocation.subcommand == Subcommand::SetReferences) {
    problem = CheckAssignments(texts, kFirstTube, kTubeCount, "TUBE", invocation.assignments);
  }
  if (problem.empty()) return std::nullopt;
  return problem;
}

}  // namespace

std::optional<CalendarDate> ParseCalendarDate(std::string_view text) {
  // Exactly the length of "2026-12-01". It also stops a text with a time of its own before one is
  // appended below.
  if (text.size() != 10) return std::nullopt;
  // The day is read as midnight UTC and turned back at offset 0, so no time zone can shift it to a
  // neighbouring day.
  const auto midnight = ledger::ParseIsoTime(std::string(text) + "T00:00:00Z");
  if (!midnight) return std::nullopt;
  const report::CivilTime date = report::CivilAt(midnight->time, 0);
  return CalendarDate{date.year, date.month, date.day};
}

std::optional<Assignment> ParseAssignment(std::string_view text) {
  // Splits at the first "=", so "1=2=3" is target 1 with the value "2=3". "5" and "=5" give no
  // assignment.
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0) return std::nullopt;
  const std::string_view number = text.substr(0, equals);
  // Needed because from_chars would accept a minus sign: "-1=2" is refused here.
  if (!std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  int target = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), target);
  // Catches numbers too large for an int, such as "99999999999=1".
  if (error != std::errc{} || end != number.data() + number.size()) return std::nullopt;
  // The value may be empty: "1=" yields target 1 and an empty text.
  return Assignment{target, std::string(text.substr(equals + 1))};
}

// The words must come without the program's name, which would otherwise be taken for an unknown
// subcommand.
ParseOutcome ParseCommandLine(const std::vector<std::string>& args) {
  CLI::App app{"Reads, audits and sets a RIVO unit on a serial port.", "rivo-cli"};
  app.set_version_flag("--version", std::string("rivo-cli ") + kProgramVersion);
  // Exactly one subcommand, neither none nor two.
  app.require_subcommand(1);
  app.footer(ExitCodeHelp() + "\n" + StopHelp());

  Invocation invocation;
  OptionValues values;
  std::set<std::string> subcommandNames;
  const Declaration declaration{app, invocation, values, subcommandNames};
  // Before the subcommand as well as after it.
  AddCommonOptions(app, values.common);
  // The subcommands are listed in the help in the order they are declared.
  DeclareUnitReads(declaration);
  DeclareUnitWrites(declaration);
  DeclareSettingsFiles(declaration);
  DeclareLedger(declaration);
  DeclareReport(declaration);

  // Has to follow the declarations, which fill subcommandNames; before them every word would be
  // unknown.
  if (const std::optional<std::string> problem = ProblemBeforeParsing(args, subcommandNames)) {
    return UsageError(*problem);
  }
  if (std::optional<ParseOutcome> ended = ParseInto(app, args)) return *std::move(ended);
  if (const std::optional<std::string> problem = ProblemAfterParsing(values)) return UsageError(*problem);
  // Comes after the parse and the cross-checks, so the conversions work on values that were
  // accepted.
  CopyValues(values, invocation);
  if (const std::optional<std::string> problem = AssignmentProblem(values.assignmentTexts, invocation)) {
    return UsageError(*problem);
  }
  ParseOutcome outcome;
  // No other path sets the invocation, so its presence tells the caller that there is something to
  // run.
  outcome.invocation = std::move(invocation);
  return outcome;
}

}  // namespace rivo::cli
