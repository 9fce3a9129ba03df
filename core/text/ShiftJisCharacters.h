#pragma once

// Private to core/text: the platform's decoder of whole Shift-JIS characters.

#include <string>
#include <string_view>

namespace rivo {

// One whole Shift-JIS character (a single byte 0xA1-0xDF or a valid
// lead/trail pair, no ASCII) decoded with the platform's own table of code
// page 932 and appended to `utf8`; false, with nothing appended, when the
// table names no character for it.
[[nodiscard]] bool AppendShiftJisCharacter(std::string& utf8, std::string_view character);

}  // namespace rivo
