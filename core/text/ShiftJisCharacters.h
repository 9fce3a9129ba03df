#pragma once

#include <QString>
#include <string_view>

namespace rivo {

// A run of whole Shift-JIS characters (single bytes 0xA1-0xDF and valid
// lead/trail pairs, no ASCII), decoded with the platform's own tables. A pair
// that names no character becomes one U+FFFD.
[[nodiscard]] QString DecodeShiftJisCharacters(std::string_view run);

}  // namespace rivo
