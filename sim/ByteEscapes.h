#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rivo::sim {

// Text as typed on a command line or at the console, with "\xHH" standing for
// the byte HH (two hexadecimal digits, either case) and "\\" for a backslash;
// every other character is its own byte. The unit's texts are Shift-JIS bytes,
// which a terminal cannot type: "\x83\x8A\x83\x7B" is リボ. No value for a
// backslash that starts neither form.
[[nodiscard]] std::optional<std::string> BytesFromEscapedText(std::string_view text);

}  // namespace rivo::sim
