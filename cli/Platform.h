#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/ExitCode.h"
#include "cli/TimeStamp.h"

namespace rivo::cli {

// What the command line needs of the operating system beyond standard C++,
// in one file per platform.

// Whether standard input is a terminal a person can answer at.
[[nodiscard]] bool StdinIsTerminal();

// From now on Ctrl-C (and, where there is one, SIGTERM) only notes a request
// to stop, which StopRequested() then reports: the program ends at a point
// of its own choosing, with the unit left as it should be. The first thing
// the program does, so that no moment is left in which a signal ends it.
void CatchStopRequests();
[[nodiscard]] bool StopRequested();
// The exit code for the request: Interrupted for Ctrl-C, Terminated for
// SIGTERM (or a closed console window).
[[nodiscard]] ExitCode StopExitCode();

// Puts the file `from` in the place of `to` in one step, replacing `to` if it
// is there: a reader sees the old file or the new one, never a part. Why it
// failed, or no value. (Not "ReplaceFile": <windows.h> makes that name a
// macro of its own.)
[[nodiscard]] std::optional<std::string> MoveIntoPlace(const std::filesystem::path& from,
                                                       const std::filesystem::path& to);

// A small file read whole, never waiting on an open: a regular file, or a
// pipe or FIFO that delivers its text within `pipeWait` (a FIFO with no
// writer, or one that says nothing, is refused then). At most `limit` + 1
// bytes are read, so that the caller sees a file larger than `limit`.
// `stopRequested` ends a wait for a pipe at once.
struct SmallFileText {
  std::optional<std::string> text;  // no value: `why`, or a stop
  std::string why;
  bool stopped = false;
};
[[nodiscard]] SmallFileText ReadSmallFile(const std::filesystem::path& file, std::size_t limit,
                                          std::chrono::milliseconds pipeWait, const std::function<bool()>& stopRequested);

// The present moment in local time, with the offset from UTC.
[[nodiscard]] LocalTime LocalTimeNow();

}  // namespace rivo::cli
