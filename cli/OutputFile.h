#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rivo::cli {

// Writes `text` as the whole of `file`, or leaves it as it was: the text goes
// to a temporary file beside it, which then replaces it in one step, so that
// an interrupted write never leaves half a file. Why it failed, or no value.
[[nodiscard]] std::optional<std::string> WriteWholeFile(const std::filesystem::path& file, std::string_view text);

}  // namespace rivo::cli
