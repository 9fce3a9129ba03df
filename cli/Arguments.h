#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ExitCode.h"
#include "cli/Invocation.h"

namespace rivo::cli {

// The outcome of reading a command line: either an invocation to run, or an
// end right away (help, version, a usage error) with the exit code and what to
// print on standard output and standard error.
struct ParseOutcome {
  std::optional<Invocation> invocation;
  ExitCode exitCode = ExitCode::Done;
  std::string out;
  std::string err;
};

// `args` without the program's name. Checks the form of every argument
// (numbers, ranges of port, column and interval, "N=V" pairs, no target
// twice); the values' own rules are the core's and are checked later, still
// before anything is sent.
[[nodiscard]] ParseOutcome ParseCommandLine(const std::vector<std::string>& args);

// "N=V": N a decimal number, V the rest (possibly empty). No value for a text
// without "=" or with no number before it.
[[nodiscard]] std::optional<Assignment> ParseAssignment(std::string_view text);

// "2026-12-01": a day that exists; no value for anything else.
[[nodiscard]] std::optional<CalendarDate> ParseCalendarDate(std::string_view text);

}  // namespace rivo::cli
