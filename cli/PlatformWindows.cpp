// Terminal, Ctrl-C and local time on Windows.
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "cli/Platform.h"

namespace rivo::cli {
namespace {

// Atomic because Windows runs the control handler on a thread of its own.
std::atomic<bool> stopRequested{false};
std::atomic<bool> consoleClosed{false};

BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
    // Stored before the request itself, so that whoever sees the request also gets its exit code.
    // A close that follows a Ctrl-C leaves the code at Interrupted.
    if (event == CTRL_CLOSE_EVENT && !stopRequested.load()) consoleClosed.store(true);
    stopRequested.store(true);
    // For Ctrl-C, TRUE keeps the default handler, which would end the process, from running.
    return TRUE;
  }
  return FALSE;
}

}  // namespace

bool StdinIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

void CatchStopRequests() { SetConsoleCtrlHandler(OnConsoleControl, TRUE); }

bool StopRequested() { return stopRequested.load(); }

ExitCode StopExitCode() { return consoleClosed.load() ? ExitCode::Terminated : ExitCode::Interrupted; }

std::optional<std::string> MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return std::nullopt;
  return "the file cannot be replaced (Windows error " + std::to_string(GetLastError()) + ")";
}

SmallFileText ReadSmallFile(const std::filesystem::path& file, std::size_t limit, std::chrono::milliseconds,
                            const std::function<bool()>&) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, "cannot be read"};
  // One byte more than allowed: with a limit of 4, a file of 10 bytes gives 5, which tells the
  // caller it is too large.
  std::string text(limit + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the end and fail bits but not bad, so it is no error;
  // gcount then cuts off the unused zeros.
  if (in.bad()) return {std::nullopt, "cannot be read"};
  text.resize(static_cast<std::size_t>(in.gcount()));
  return {std::move(text), ""};
}

LocalTime LocalTimeNow() {
  // One moment is broken down both ways, so that the difference is the offset alone: 09:00 local
  // against 00:00 UTC gives 32400 seconds.
  const std::time_t now = std::time(nullptr);
  LocalTime local;
  localtime_s(&local.fields, &now);
  std::tm utc{};
  gmtime_s(&utc, &now);
  // The offset is the local clock's reading minus UTC's, both read as UTC.
  local.offsetSeconds = static_cast<long>(_mkgmtime(&local.fields) - _mkgmtime(&utc));
  return local;
}

}  // namespace rivo::cli
