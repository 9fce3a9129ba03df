/*
 * Talks to a simulated unit in another process through files in one folder: commands are read back
 * from a growing record, and console lines are answered by text added to a log. Both follow one
 * pattern: note the file's size, let something happen, then read only the bytes past that size.
 * The mark must therefore be taken before the action whose effects are wanted.
 */
#include "tests/support/ExternalUnit.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

#include "core/link/NumberText.h"

namespace rivo::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How long the console may take to act on a line: it runs beside the unit's
// replies, on a machine that may be busy.
inline constexpr auto kConsoleTimeout = 10s;
// How often the console's log is read for the answer meanwhile.
inline constexpr auto kConsolePollInterval = 10ms;

// A file whose size cannot be read, such as one not created yet, counts as empty, so reading from
// that mark starts at its top.
[[nodiscard]] std::uintmax_t SizeOf(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  return error ? 0 : size;
}

// Binary mode keeps the offset a plain byte count, matching what SizeOf returns. A file that
// cannot be opened gives an empty string.
[[nodiscard]] std::string TextFrom(const std::filesystem::path& file, std::uintmax_t offset) {
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(offset));
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::optional<ExternalUnit> ExternalUnit::FromEnvironment(std::string& why) {
  const char* port = std::getenv("RIVO_SIM_PORT");
  const char* dir = std::getenv("RIVO_SIM_DIR");
  const std::optional<std::int32_t> number = port != nullptr ? ParseDecimalInteger(port) : std::nullopt;
  if (!number || *number < 1 || dir == nullptr || *dir == '\0') {
    why = "RIVO_SIM_PORT and RIVO_SIM_DIR must name a simulated unit started outside the test "
          "(scripts/test-windows.sh does this)";
    return std::nullopt;
  }
  return ExternalUnit(*number, dir);
}

std::uintmax_t ExternalUnit::RecordMark() const { return SizeOf(dir_ / "record"); }

std::vector<std::string> ExternalUnit::CommandsSince(std::uintmax_t mark) const {
  std::vector<std::string> commands;
  const std::string text = TextFrom(dir_ / "record", mark);
  std::size_t start = 0;
  // Only lines already ended by a newline count: "RV\nRVQ" gives just "RV", and "RVQ" appears in a
  // later call with the same mark once its newline is written.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    commands.push_back(text.substr(start, end - start));
  }
  return commands;
}

bool ExternalUnit::Console(const std::string& line, const std::string& answer) const {
  const std::filesystem::path log = dir_ / "log";
  // Taken before the line is sent, so that a quick answer is not missed and an older, equal one is
  // not taken for it.
  const std::uintmax_t before = SizeOf(log);
  {
    std::ofstream console(dir_ / "console", std::ios::binary);
    console << line << '\n' << std::flush;
    if (!console) return false;
  }
  for (const auto end = Clock::now() + kConsoleTimeout; Clock::now() < end; std::this_thread::sleep_for(kConsolePollInterval)) {
    if (TextFrom(log, before).find(answer) != std::string::npos) return true;
  }
  return false;
}

}  // namespace rivo::test
