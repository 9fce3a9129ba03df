#pragma once

#include <string>
#include <string_view>

namespace rivo {

// Bytes in the Shift-JIS code page (Windows' code page 932), as the unit sends
// its version text, as UTF-8. Every byte that does not begin a valid character
// (an undefined single byte, a lead byte without its trail byte) becomes one
// U+FFFD; a valid pair that names no character becomes one U+FFFD as well.
// Nothing is dropped: ASCII, controls and NUL included, stays itself.
[[nodiscard]] std::string ShiftJisToUtf8(std::string_view bytes);

}  // namespace rivo
