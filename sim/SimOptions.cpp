/*
 * Turns the command line into SimOptions and supplies the help and version texts. ParseOptions
 * walks the arguments once from left to right and stops at the first bad one, returning the
 * options read so far with an error text. A repeated option overwrites the earlier value. Help and
 * version only set flags, so a bad option after them is still reported.
 */
#include "sim/SimOptions.h"

#include <optional>

#include "ProgramVersion.h"
#include "core/link/NumberText.h"
#include "sim/ByteEscapes.h"

namespace rivo::sim {
namespace {

inline constexpr int kHighestPort = 255;
// Ten minutes.
inline constexpr int kLongestPhaseMs = 600000;

[[nodiscard]] std::optional<int> Decimal(const std::string& text, int low, int high) {
  // The fallback low - 1 lies below the range, so it fails the test below. The digit check also
  // refuses signs and blanks, as in "+5".
  const int value = ParseIntegerOr(text, low - 1);
  if (value < low || value > high || text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  SimOptions& o = parsed.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    // Steps i onto the value, so that the loop does not read it again as an option. With no value
    // left, i stays and the result is empty.
    auto number = [&](int low, int high) -> std::optional<int> {
      if (!hasValue) return std::nullopt;
      return Decimal(args[++i], low, high);
    };
    std::optional<int> value;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--demo") {
      o.demo = true;
    } else if (arg == "--paced") {
      o.paced = true;
    } else if (arg == "--trace") {
      o.trace = true;
    } else if (arg == "--port") {
      if (!(value = number(1, kHighestPort))) return {o, "--port takes a number from 1 to 255"};
      o.port = *value;
    } else if (arg == "--firmware") {
      // Three digits at most, as VersionText prints one before the point and two after: 123
      // becomes ver1.23.
      if (!(value = number(0, 999))) return {o, "--firmware takes a version number such as 123 or 200"};
      o.firmwareVersion = *value;
    } else if (arg == "--version-text") {
      const std::optional<std::string> bytes = hasValue ? BytesFromEscapedText(args[++i]) : std::nullopt;
      if (!bytes) return {o, "--version-text takes a text; \\xHH is the byte HH, \\\\ a backslash"};
      o.versionText = *bytes;
    } else if (arg == "--restart-ms") {
      if (!(value = number(0, kLongestPhaseMs))) return {o, "--restart-ms takes milliseconds"};
      o.restart = std::chrono::milliseconds(*value);
    } else if (arg == "--settle-ms") {
      // The test is whether a number came back, not whether it is nonzero, so 0 is accepted.
      if (!(value = number(0, kLongestPhaseMs))) return {o, "--settle-ms takes milliseconds"};
      o.settle = std::chrono::milliseconds(*value);
    } else if (arg == "--dir" || arg == "--record") {
      // args[i + 1] may be read only after hasValue has been checked. An empty path is refused
      // because in SimOptions it means the default directory or no record file.
      if (!hasValue || args[i + 1].empty()) return {o, arg + " takes a path"};
      (arg == "--dir" ? o.directory : o.recordFile) = args[++i];
    } else {
      return {o, "unknown option: " + arg};
    }
  }
  return parsed;
}

std::string Usage() {
  // The defaults are written out by hand here; a change in SimOptions or its timing constants must
  // be repeated in this text. A doubled backslash prints as one.
  return "usage: rivo-sim [options]\n"
         "A simulated RIVO unit on a pseudo-terminal, published as COMn in the port directory.\n"
         "  --port N          the port number (default 3: link \"com3\")\n"
         "  --dir PATH        the port directory (default ~/.local/share/rivo/ports)\n"
         "  --firmware V      firmware version: 200 (ver2.00, default) or e.g. 123 (ver1.23)\n"
         "  --version-text T  what the version text says before verX.YZ (default RIVO-COLUMN);\n"
         "                    \\xHH is the byte HH: '\\x83\\x8A\\x83\\x7B' is Shift-JIS for リボ\n"
         "  --demo            a unit that sells: customers insert coins, buy, now and then refund\n"
         "  --paced           bytes at the line's rate, 38,400 bit/s (260 us a byte)\n"
         "  --restart-ms MS   how long the unit answers RBUSY after RVF (default 1500)\n"
         "  --settle-ms MS    how long it answers BBUSY after a sale or refund (default 500)\n"
         "  --record FILE     append every command received to FILE, one a line\n"
         "  --trace           print every command and reply\n"
         "  --version         print the version and end\n"
         "  --help, -h        this text\n"
         "Type help at the prompt for the console's commands. Ctrl-C, SIGTERM or quit end it\n"
         "and remove the link.\n";
}

std::string VersionLine() { return std::string("rivo-sim ") + rivo::kProgramVersion + "\n"; }

}  // namespace rivo::sim
