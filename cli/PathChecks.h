#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace rivo::cli {

// Checks of the paths a command line names, made before anything is sent.
// Each gives why a path cannot serve, in a few words ("is a directory"), or
// no value when it can or when its kind cannot be told here.

// A serial device is a character device (a link to one is followed). A path
// that does not exist passes: opening it then says there is no such port. So
// does one whose kind the system does not tell (a Windows COM device name).
[[nodiscard]] std::optional<std::string> NotASerialDevice(const std::filesystem::path& path);

// A file to append to (a trace, a sales log): a regular file, a new one, or a
// character device such as /dev/null; not a directory, a FIFO (opening one
// waits for a reader), a socket or a block device.
[[nodiscard]] std::optional<std::string> NotAFileToAppendTo(const std::filesystem::path& path);

// The path a chain of symbolic links ends at (a relative link read from its
// own folder); `path` itself when it is no link. No value for a chain that
// does not end (a loop, or too many links).
[[nodiscard]] std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& path);

// A file to write whole by replacing it (an exported settings file): a
// regular file (a link to one is followed), or a new one in an existing
// folder, also through a link that names a file not there yet. Not a directory, a FIFO or a device: replacing /dev/null, say,
// with a regular file would break it for every other program.
[[nodiscard]] std::optional<std::string> NotAFileToReplace(const std::filesystem::path& path);

}  // namespace rivo::cli
