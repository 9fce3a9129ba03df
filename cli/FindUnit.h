#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/ExitCode.h"
#include "cli/Invocation.h"
#include "cli/Run.h"
#include "cli/UnitLine.h"

namespace rivo::cli {

// The unit the line is open to: where, and what it said its version is.
struct FoundUnit {
  std::string port;         // "COM3", or the device path as given
  std::string versionText;  // blanks at its end dropped, decoded from Shift-JIS to UTF-8
  std::int32_t firmwareVersion = 0;
};

struct FindOutcome {
  std::optional<FoundUnit> unit;
  ExitCode exitCode = ExitCode::Done;
  std::string message;  // why no unit, in plain words
};

// As the window connects: COM255 down to COM1 through the port map, the
// handshake on each port that opens, stopping at the first that answers
// normally, or at one that answers busy or with an error. With a port number
// or a device path only that one is tried; a device path is the line's port
// map of that one device (PortMap::OneDevice). Then the version read, which
// counts only with a reply the unit sent its figures in. A stop request ends
// the search, and the exit code is then the stop's.
[[nodiscard]] FindOutcome FindUnit(UnitLine& line, const PortChoice& where, const Surroundings& around);

}  // namespace rivo::cli
