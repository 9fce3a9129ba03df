#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rivo {

// Windows gives its command line and environment as UTF-16; everything inside
// the programs is UTF-8. These turn the one into the other without the
// system, so that the same rules hold, and are tested, on every platform.

// UTF-8 of UTF-16 text. A surrogate without its partner (Windows lets a file
// name or a variable hold one) becomes U+FFFD, so the result is always valid
// UTF-8.
[[nodiscard]] std::string Utf8FromUtf16(std::u16string_view text);

// A command line as Windows splits it (the program's name first, then each
// argument) as UTF-8 arguments after the program's name, as main's argv + 1
// gives them elsewhere. An empty argument stays: it is one the person gave.
[[nodiscard]] std::vector<std::string> Utf8Arguments(const std::vector<std::u16string>& commandLine);

}  // namespace rivo
