/*
 * Reads the window program's arguments in two separate passes: one for the questions answered with
 * a text, one for the options that carry a value. Both pass over arguments they do not know.
 */
#include "window/CommandLine.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "ProgramVersion.h"

namespace rivo {
namespace {

constexpr const char* kUsage =
    "usage: rivo-utility [--trace FILE] [--ledger PLACE] [--version | --help] [Qt options]\n"
    "The maintenance utility for the RIVO unit: a window that searches COM255 down to\n"
    "COM1 for the unit, shows its state and changes its settings.\n"
    "  --trace FILE  append every exchange with the unit to FILE, in the format of\n"
    "                rivo-cli --trace, for support\n"
    "  --ledger PLACE  while connected, record readings and the counter clears and\n"
    "                change matchings into the ledger at PLACE (a file or a\n"
    "                PostgreSQL address), as rivo-cli log does; otherwise into\n"
    "                $RIVO_LEDGER, or the default ledger if there is one. The\n"
    "                window never creates a ledger\n"
    "  --version     print the version and end\n"
    "  --help, -h    this text\n"
    "COMn is the link comN in ~/.local/share/rivo/ports ($XDG_DATA_HOME/rivo/ports),\n"
    "otherwise the n-th serial port by device path. Serial ports need the dialout group.\n";

// Compares whole arguments at any position, so the order of the options does not matter.
[[nodiscard]] bool Has(const std::vector<std::string>& args, std::initializer_list<const char*> names) {
  return std::any_of(args.begin(), args.end(), [&](const std::string& arg) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return arg == name; });
  });
}

}  // namespace

std::optional<std::string> CommandLineAnswer(const std::vector<std::string>& args) {
  // Tested first, so help wins when the version is asked for as well.
  if (Has(args, {"--help", "-h"})) return kUsage;
  if (Has(args, {"--version"})) return std::string("rivo-utility ") + kProgramVersion + "\n";
  return std::nullopt;
}

// Walks the arguments once against a table that ties each option's name to the member it fills and
// to the message for a missing value. A new option with a value needs a row there and a member in
// WindowOptions.
WindowOptions WindowOptionsFrom(const std::vector<std::string>& args) {
  struct ValueOption {
    std::string_view name;
    std::optional<std::string> WindowOptions::* value;
    const char* missing;
  };
  static const ValueOption kValueOptions[] = {
      {"--trace", &WindowOptions::traceFile, "rivo-utility: --trace needs a file to append the trace to"},
      {"--ledger", &WindowOptions::ledgerPlace, "rivo-utility: --ledger needs a file or a PostgreSQL address"},
  };
  WindowOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    for (const ValueOption& option : kValueOptions) {
      std::optional<std::string> value;
      if (args[i] == option.name) {
        // Stepping `i` takes the value out of the walk, so it is not read as an option in its
        // turn. As the last argument, the option leaves `value` unset.
        if (i + 1 < args.size()) value = args[++i];
      } else if (args[i].starts_with(std::string(option.name) + "=")) {
        // Skips the name and the equals sign: for "--trace=a=b" the text from index 8 is "a=b".
        value = args[i].substr(option.name.size() + 1);
      } else {
        continue;
      }
      // "--trace=" ends here as well as a bare "--trace" at the end. The first error stops the
      // walk, and later arguments are not looked at.
      if (!value || value->empty()) {
        options.error = option.missing;
        return options;
      }
      // An option given twice keeps its last value.
      options.*option.value = std::move(value);
      break;
    }
  }
  return options;
}

bool AnswerCommandLine(int argc, const char* const* argv) {
  const std::optional<std::string> answer =
      CommandLineAnswer(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  if (answer) std::fputs(answer->c_str(), stdout);
  return answer.has_value();
}

}  // namespace rivo
