#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rivo::cli {

// Texts that come from outside (a reply's payload, a key or a value of a
// settings file) as a message shows them: in double quotes, control
// characters, the quote and the backslash escaped (\r, \n, \t, \", \\,
// \xHH), so that nothing a file or the unit sends acts on the terminal;
// longer than `longest` bytes, cut at a whole UTF-8 character and the length
// said: "{"a":[[[[[[..." (64135 bytes).
inline constexpr std::size_t kLongestQuoted = 60;
[[nodiscard]] std::string Quoted(std::string_view text, std::size_t longest = kLongestQuoted);

// The same escapes without quotes or shortening, for a key shown as the
// name of a setting.
[[nodiscard]] std::string Escaped(std::string_view text);

// A text that quotes itself (a JSON value as written): control characters
// escaped, the quote kept, shortened as Quoted does.
[[nodiscard]] std::string Shortened(std::string_view text, std::size_t longest = kLongestQuoted);

}  // namespace rivo::cli
