#pragma once

#include <QString>
#include <string_view>

namespace rivo {

// Bytes in the Shift-JIS code page, as the unit sends its version text, shown
// as text. Every byte that does not begin a valid character (an undefined
// single byte, a lead byte without its trail byte) becomes one U+FFFD; a
// valid pair that names no character becomes one U+FFFD as well. Nothing is
// dropped.
[[nodiscard]] QString ShiftJisToText(std::string_view bytes);

}  // namespace rivo
