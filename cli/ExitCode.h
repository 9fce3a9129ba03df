#pragma once

namespace rivo::cli {

// What rivo-cli returns to its caller; scripts test these numbers.
enum class ExitCode : int {
  Done = 0,        // the subcommand did all it was asked
  UnitError = 1,   // the unit refused, reported an error or answered busy, or stored something else
  Usage = 2,       // the command line was wrong, or a value was refused before anything was sent
  LineFailed = 3,  // no unit found, or the line failed (no valid reply, the line gone)
  Interrupted = 130,  // stopped by Ctrl-C (SIGINT), with the unit left as it should be
  Terminated = 143,   // stopped by SIGTERM, likewise
};

[[nodiscard]] constexpr int ToInt(ExitCode code) { return static_cast<int>(code); }

}  // namespace rivo::cli
