// Terminals elsewhere take UTF-8 as it is: nothing to change.
#include "cli/ConsoleStreams.h"

namespace rivo::cli {

ConsoleStreams::ConsoleStreams() = default;
ConsoleStreams::~ConsoleStreams() = default;

}  // namespace rivo::cli
