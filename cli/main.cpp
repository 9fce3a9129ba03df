// rivo-cli: reads, audits and sets a RIVO unit from a terminal or a script.
#include <iostream>
#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "cli/ConsoleStreams.h"
#include "cli/Platform.h"
#include "cli/Run.h"
#include "core/text/ProcessText.h"

int main(int argc, char** argv) {
  using namespace rivo::cli;
  // Before anything else: a stop asked for from the first moment is seen, and
  // the program ends its own way.
  CatchStopRequests();
  const ConsoleStreams consoleStreams;
  // As UTF-8 on every system: on Windows argv has lost what its code page
  // cannot hold, so the arguments are read from the system's UTF-16.
  const ParseOutcome parsed = ParseCommandLine(rivo::ProgramArguments(argc, argv));
  std::cout << parsed.out << std::flush;
  std::cerr << parsed.err << std::flush;
  if (!parsed.invocation) return ToInt(parsed.exitCode);
  return ToInt(Run(*parsed.invocation));
}
