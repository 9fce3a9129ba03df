// The command line of rivo-cli: each line of the input is one argument. A
// line of arguments ends at once (help, version, a usage error with its
// reason) or gives an invocation whose every number lies within its range and
// whose every path (a settings file too) is a path: an empty value (an unset variable in a script)
// is a usage error, never "not given", and so is a following option taken as
// the path. Reading the same line twice gives the same outcome.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Arguments.h"
#include "fuzz/Check.h"
#include "fuzz/Lines.h"

namespace {

using rivo::cli::ExitCode;
using rivo::cli::Invocation;
using rivo::cli::Subcommand;

// The subcommands whose output --output writes to a file instead.
[[nodiscard]] bool WritesAnOutputFile(Subcommand subcommand) {
  return subcommand == Subcommand::Export || subcommand == Subcommand::LedgerExport ||
         subcommand == Subcommand::Report;
}

void CheckInvocation(const Invocation& invocation) {
  if (invocation.where.port) FUZZ_CHECK(*invocation.where.port >= 1 && *invocation.where.port <= 255);
  FUZZ_CHECK(!(invocation.where.port && invocation.where.device));
  for (const std::optional<std::filesystem::path>* path :
       {&invocation.where.device, &invocation.traceFile, &invocation.appendFile, &invocation.outputFile,
        &invocation.settingsFile}) {
    // Neither empty nor the next option taken as the path.
    if (*path) FUZZ_CHECK(!(*path)->empty() && !(*path)->string().starts_with("--"));
  }
  FUZZ_CHECK(invocation.interval >= std::chrono::milliseconds(10) && invocation.interval <= std::chrono::hours(1));
  if (invocation.subcommand == Subcommand::SetPrice) FUZZ_CHECK(invocation.column >= 1 && invocation.column <= 4);

  // A settings file for apply and check, and for nothing else; --output and
  // --dry-run only where they belong.
  const bool namesAFile = invocation.subcommand == Subcommand::Apply || invocation.subcommand == Subcommand::Check;
  FUZZ_CHECK(namesAFile == invocation.settingsFile.has_value());
  if (invocation.outputFile) FUZZ_CHECK(WritesAnOutputFile(invocation.subcommand));
  if (invocation.dryRun) FUZZ_CHECK(invocation.subcommand == Subcommand::Apply);

  const bool assigns = invocation.subcommand == Subcommand::SetOptions ||
                       invocation.subcommand == Subcommand::SetReferences;
  FUZZ_CHECK(assigns != invocation.assignments.empty());
  const int highest = invocation.subcommand == Subcommand::SetOptions ? 3 : 8;
  std::set<int> seen;
  for (const rivo::cli::Assignment& assignment : invocation.assignments) {
    FUZZ_CHECK(assignment.target >= 1 && assignment.target <= highest);
    FUZZ_CHECK(seen.insert(assignment.target).second);
  }
}

// Whether the arguments give one of the path options an empty value, as
// "--device" followed by "" or "--append=" does.
[[nodiscard]] bool GivesAnEmptyPath(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    for (const std::string_view option : {"--device", "--trace", "--append", "--output"}) {
      if (args[i] == std::string(option) + "=") return true;
      if (args[i] == option && i + 1 < args.size() && args[i + 1].empty()) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> args = Arguments(std::string_view(reinterpret_cast<const char*>(data), size));
  const rivo::cli::ParseOutcome outcome = rivo::cli::ParseCommandLine(args);
  // (After "--" or as a positional value an empty text is no option's value.)
  if (GivesAnEmptyPath(args) && std::find(args.begin(), args.end(), "--") == args.end()) {
    FUZZ_CHECK(!outcome.invocation);
  }
  if (outcome.invocation) {
    FUZZ_CHECK(outcome.exitCode == ExitCode::Done && outcome.err.empty());
    CheckInvocation(*outcome.invocation);
  } else {
    // Help and the version are printed; a usage error says why on standard error.
    FUZZ_CHECK(outcome.exitCode == ExitCode::Done || outcome.exitCode == ExitCode::Usage);
    FUZZ_CHECK(outcome.exitCode == ExitCode::Done ? !outcome.out.empty() : !outcome.err.empty());
  }
  const rivo::cli::ParseOutcome again = rivo::cli::ParseCommandLine(args);
  FUZZ_CHECK(again.invocation == outcome.invocation && again.exitCode == outcome.exitCode &&
             again.out == outcome.out && again.err == outcome.err);
  return 0;
}
