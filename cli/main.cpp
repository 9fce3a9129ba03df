// rivo-cli: reads, audits and sets a RIVO unit from a terminal or a script.
#include <iostream>
#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "cli/ConsoleStreams.h"
#include "cli/Platform.h"
#include "cli/Run.h"

int main(int argc, char** argv) {
  using namespace rivo::cli;
  // Before anything else: a stop asked for from the first moment is seen, and
  // the program ends its own way.
  CatchStopRequests();
  const ConsoleStreams consoleStreams;
  const ParseOutcome parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  std::cout << parsed.out << std::flush;
  std::cerr << parsed.err << std::flush;
  if (!parsed.invocation) return ToInt(parsed.exitCode);
  return ToInt(Run(*parsed.invocation));
}
