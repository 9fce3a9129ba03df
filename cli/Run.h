#pragma once

#include "cli/ExitCode.h"
#include "cli/Invocation.h"

namespace rivo::cli {

// Checks the invocation's values by the unit's rules, finds the unit, runs the
// subcommand. Nothing is sent before every argument has passed.
[[nodiscard]] ExitCode Run(const Invocation& invocation);

}  // namespace rivo::cli
