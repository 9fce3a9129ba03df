#include "window/CommandLine.h"

#include <algorithm>
#include <cstdio>

#include "ProgramVersion.h"

namespace rivo {
namespace {

constexpr const char* kUsage =
    "usage: rivo-utility [--version | --help] [Qt options]\n"
    "The maintenance utility for the RIVO unit: a window that searches COM255 down to\n"
    "COM1 for the unit, shows its state and changes its settings.\n"
    "  --version   print the version and end\n"
    "  --help, -h  this text\n"
    "COMn is the link comN in ~/.local/share/rivo/ports ($XDG_DATA_HOME/rivo/ports),\n"
    "otherwise the n-th serial port by device path. Serial ports need the dialout group.\n";

[[nodiscard]] bool Has(const std::vector<std::string>& args, std::initializer_list<const char*> names) {
  return std::any_of(args.begin(), args.end(), [&](const std::string& arg) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return arg == name; });
  });
}

}  // namespace

std::optional<std::string> CommandLineAnswer(const std::vector<std::string>& args) {
  if (Has(args, {"--help", "-h"})) return kUsage;
  if (Has(args, {"--version"})) return std::string("rivo-utility ") + kProgramVersion + "\n";
  return std::nullopt;
}

bool AnswerCommandLine(int argc, const char* const* argv) {
  const std::optional<std::string> answer =
      CommandLineAnswer(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  if (answer) std::fputs(answer->c_str(), stdout);
  return answer.has_value();
}

}  // namespace rivo
