#pragma once

#include <iostream>
#include <string>

#include "cli/ExitCode.h"
#include "cli/FindUnit.h"
#include "cli/Invocation.h"
#include "cli/UnitLine.h"

namespace rivo::cli {

// What every subcommand works with once the unit is found: the line, the
// unit, and the two output streams (data to `out`, messages to `err`).
struct Session {
  UnitLine& line;
  FoundUnit unit;
  std::ostream& out = std::cout;
  std::ostream& err = std::cerr;

  // "rivo-cli: <message>" on standard error; returns `code` for the caller.
  ExitCode Fail(ExitCode code, const std::string& message) const;
  // After a series: exit 3 naming the exchange that failed, if one did.
  [[nodiscard]] bool LineFailed() const;
  ExitCode LineFailure() const;
  // After a series: exit 3 for a line failure, exit 1 for the first write the
  // unit refused, else done.
  ExitCode SeriesOutcome() const;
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

}  // namespace rivo::cli
