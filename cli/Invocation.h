#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/report/Periods.h"

namespace rivo::cli {

enum class Subcommand {
  Find,
  Read,
  Status,
  Watch,
  SetPrice,
  SetOptions,
  SetReferences,
  ClearCounters,
  Settle,
  Export,
  Apply,
  Check,
  Log,
  LedgerImport,
  LedgerExport,
  Report,
};

// The subcommands that use the ledger alone: no unit is looked for.
[[nodiscard]] constexpr bool UsesLedgerOnly(Subcommand subcommand) {
  return subcommand == Subcommand::LedgerImport || subcommand == Subcommand::LedgerExport ||
         subcommand == Subcommand::Report;
}

enum class LedgerFormat { Csv, Json };           // ledger export
enum class ReportFormat { Text, Csv, Json, Html };     // report

// A day of the PC's calendar, as --from and --to name it.
struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

enum class ReadFormat { Table, Json, Csv };

// What settle does after the unit's report: refill the short tubes and let the
// unit match (RVEJ), or end without refilling.
enum class Refill { Ask, Yes, No };

// One "N=V" argument of set-options or set-references, checked for form only:
// the number before "=" and the text after it.
struct Assignment {
  int target = 0;          // option 1-3 or tube 1-8
  std::string valueText;   // as typed; the rules judge it
  friend bool operator==(const Assignment&, const Assignment&) = default;
};

// Where the unit is: searched for (COM255 down to COM1), a port number, or a
// device path.
struct PortChoice {
  std::optional<int> port;
  std::optional<std::filesystem::path> device;
  friend bool operator==(const PortChoice&, const PortChoice&) = default;
};

inline constexpr std::chrono::milliseconds kDefaultWatchInterval{100};

// A command line, parsed: everything a subcommand needs, nothing sent yet.
struct Invocation {
  Subcommand subcommand = Subcommand::Find;
  PortChoice where;
  std::optional<std::filesystem::path> traceFile;

  ReadFormat format = ReadFormat::Table;       // read, check (Table or Json)
  std::optional<std::filesystem::path> appendFile;  // read --append
  std::chrono::milliseconds interval = kDefaultWatchInterval;  // watch
  int column = 0;                              // set-price
  std::string yenText;                         // set-price, as typed
  std::vector<Assignment> assignments;         // set-options, set-references
  bool yes = false;                            // clear-counters, settle, apply
  Refill refill = Refill::Ask;                 // settle
  std::optional<std::filesystem::path> outputFile;    // export, ledger export and report --output
  std::optional<std::filesystem::path> settingsFile;  // apply, check
  bool dryRun = false;                         // apply
  std::optional<std::string> ledgerPlace;      // --ledger: a file or a PostgreSQL address
  std::optional<std::string> unitName;         // --unit
  bool allUnits = false;                       // report --all-units
  std::optional<std::filesystem::path> importFile;  // ledger import
  LedgerFormat ledgerFormat = LedgerFormat::Csv;    // ledger export
  ReportFormat reportFormat = ReportFormat::Text;   // report
  report::PeriodLength by = report::PeriodLength::Day;  // report --by
  std::optional<CalendarDate> fromDate;        // report --from
  std::optional<CalendarDate> toDate;          // report --to, the last day covered

  friend bool operator==(const Invocation&, const Invocation&) = default;
};

}  // namespace rivo::cli
