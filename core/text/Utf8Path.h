#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace rivo {

// Paths and the UTF-8 text the programs keep inside. On Windows a
// std::filesystem::path holds UTF-16, and one made from a std::string reads
// the bytes in a narrow encoding of the system's, not as UTF-8: a Japanese
// folder's name turns into other characters, or into none. Text from the
// person or the environment, and text for a message, a stored field or
// SQLite, is UTF-8: these two are the way between it and a path, the same on
// every system. On POSIX the bytes pass unchanged, even where they are not
// valid UTF-8.

// The path that UTF-8 text names. On Windows, text that is not valid UTF-8
// throws std::filesystem::filesystem_error; the programs' own text (the
// command line, the environment) always is.
[[nodiscard]] std::filesystem::path PathFromUtf8(std::string_view text);

// The path as UTF-8 text.
[[nodiscard]] std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace rivo
