#pragma once

#include <iostream>
#include <optional>
#include <string>

#include "cli/CsvLog.h"
#include "cli/ExitCode.h"
#include "cli/FindUnit.h"
#include "cli/Invocation.h"
#include "cli/Run.h"
#include "cli/UnitLine.h"
#include "core/device/CheckedSeries.h"
#include "core/ledger/LedgerStore.h"
#include "core/operations/CheckedWrites.h"
#include "core/settings/UnitSettings.h"

namespace rivo::cli {

// What every subcommand works with once the unit is found: the line, the
// unit, the series of exchanges that ends at the first reply that does not
// count, and the surroundings (data to `out`, messages to `err`).
struct Session {
  UnitLine& line;
  FoundUnit unit;
  Surroundings& around;
  CheckedSeries series;
  CsvLog* appendLog = nullptr;  // read --append
  const UnitSettings* fileSettings = nullptr;  // apply, check: the settings file, read and checked
  ledger::LedgerStore* ledger = nullptr;  // log; clear-counters and settle when a ledger exists
  std::string unitName;                   // the unit's name in the ledger
  std::ostream& out = around.out;
  std::ostream& err = around.err;

  // "rivo-cli: <message>" on standard error.
  void Say(const std::string& message) const;
  // The same, returning `code` for the caller.
  ExitCode Fail(ExitCode code, const std::string& message) const;
  // A read that did not count: where and why, and its exit code.
  ExitCode ReadFailure(const SeriesEnd& end) const;
  // How a write series ended: done, or where and why with what was written,
  // and a word when the unit may still be in host-control mode.
  ExitCode WriteResult(const WriteOutcome& outcome) const;
  // A question on the terminal, answered y or yes; anything else, or a stop
  // request, is no. Asked only where a terminal is there to answer (checked
  // before anything is sent).
  [[nodiscard]] bool Ask(const std::string& question) const;
  // A stop asked for while nothing was being sent (a question, a wait).
  ExitCode Stopped(const std::string& what) const;
  // After a read that counted and before its result is printed, written or
  // compared: a stop received meanwhile ends the command (its message and
  // exit code); no value otherwise.
  [[nodiscard]] std::optional<ExitCode> StopBeforeResult();
};

// The subcommands, each with the unit found and the line open.
ExitCode RunFind(const Invocation& invocation, Session& session);
ExitCode RunRead(const Invocation& invocation, Session& session);
ExitCode RunStatus(const Invocation& invocation, Session& session);
ExitCode RunWatch(const Invocation& invocation, Session& session);
ExitCode RunSetPrice(const Invocation& invocation, Session& session);
ExitCode RunSetOptions(const Invocation& invocation, Session& session);
ExitCode RunSetReferences(const Invocation& invocation, Session& session);
ExitCode RunClearCounters(const Invocation& invocation, Session& session);
ExitCode RunSettle(const Invocation& invocation, Session& session);
ExitCode RunExport(const Invocation& invocation, Session& session);
ExitCode RunApply(const Invocation& invocation, Session& session);
ExitCode RunCheck(const Invocation& invocation, Session& session);
ExitCode RunLog(const Invocation& invocation, Session& session);

}  // namespace rivo::cli
