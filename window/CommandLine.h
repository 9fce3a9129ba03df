#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rivo {

// The text the window program prints, and then ends, when its command line
// asks for --version or --help (or -h); no value when the window is to start.
// `args` without the program's name; any other argument is the toolkit's.
[[nodiscard]] std::optional<std::string> CommandLineAnswer(const std::vector<std::string>& args);

// What the command line asks of the window itself: a wire trace appended to
// a file (--trace FILE or --trace=FILE), the ledger to record into (--ledger
// PLACE or --ledger=PLACE), or an error for either without its value, which
// ends the program before the window opens.
struct WindowOptions {
  std::optional<std::string> traceFile;
  std::optional<std::string> ledgerPlace;
  std::optional<std::string> error;
};
[[nodiscard]] WindowOptions WindowOptionsFrom(const std::vector<std::string>& args);

// Prints the answer to the command line, when there is one: true when the
// program is to end there, successfully, without a window.
[[nodiscard]] bool AnswerCommandLine(int argc, const char* const* argv);

}  // namespace rivo
