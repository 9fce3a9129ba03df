// The command line and the environment on POSIX: already the bytes the
// programs keep.
#include <cstdlib>

#include "core/text/ProcessText.h"

namespace rivo {

std::vector<std::string> ProgramArguments(int argc, const char* const* argv) {
  if (argc < 1) return {};
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::optional<std::string> EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace rivo
