#pragma once

#include <chrono>
#include <functional>
#include <iostream>
#include <optional>

#include "cli/ExitCode.h"
#include "cli/Invocation.h"
#include "core/device/CheckedSeries.h"
#include "core/link/PortMap.h"

namespace rivo::cli {

// What a run needs of the world around it. The program runs with the
// defaults; a test runs a subcommand in-process with its own streams, port
// directory and stop requests at points of its choosing.
struct Surroundings {
  std::ostream& out = std::cout;  // data
  std::ostream& err = std::cerr;  // messages
  std::istream& in = std::cin;    // answers to questions
  // Where COMn are; the program's port directory when none.
  std::optional<PortMap> ports;
  // Defaults: the platform's (Ctrl-C, SIGTERM; standard input).
  StopCheck stopRequested;
  std::function<ExitCode()> stopExitCode;
  std::function<bool()> inputIsTerminal;
  // Watch's pause after each tick; by default a sleep that a stop request
  // ends at once.
  std::function<void(std::chrono::milliseconds)> pause;
};

// Checks the invocation's values by the unit's rules and its paths, finds the
// unit, runs the subcommand. Nothing is sent before every argument has passed.
[[nodiscard]] ExitCode Run(const Invocation& invocation);
[[nodiscard]] ExitCode Run(const Invocation& invocation, Surroundings around);

}  // namespace rivo::cli
