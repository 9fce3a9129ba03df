#pragma once

#include <array>
#include <string>
#include <string_view>

#include "cli/ExitCode.h"

namespace rivo::cli {

// What each exit code means, in the words that --help prints; docs/cli.md and
// the manual page say the same (tests/docs compares them).
struct ExitCodeMeaning {
  ExitCode code;
  std::string_view meaning;
};

inline constexpr std::array kExitCodeMeanings{
    ExitCodeMeaning{ExitCode::Done, "done"},
    ExitCodeMeaning{ExitCode::UnitError,
                    "the unit answered busy or with an error instead of connecting, refused a write, or "
                    "stored something other than was sent; check: the unit differs from the file; apply: "
                    "reference counts the unit cannot take"},
    ExitCodeMeaning{ExitCode::Usage,
                    "usage error: a wrong command line, a value the rules refuse, no confirmation, a settings "
                    "file that cannot be read or is refused, a trace, append or output file that cannot be "
                    "written, or a ledger that cannot be opened or written (nothing was stored)"},
    ExitCodeMeaning{ExitCode::LineFailed,
                    "no unit found, the port cannot be opened, an exchange got no valid reply (it is named), "
                    "or the unit did not come back from its restart within 15 s"},
};

// "Exit codes:" and a line for each code, its meaning wrapped to the width of
// a terminal.
[[nodiscard]] std::string ExitCodeHelp();

}  // namespace rivo::cli
