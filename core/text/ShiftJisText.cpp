#include "core/text/ShiftJisText.h"

#include <cstddef>

#include "core/text/ShiftJisCharacters.h"
#include "core/text/ShiftJisCodes.h"
#include "core/text/Utf8.h"

namespace rivo {

std::string ShiftJisToUtf8(std::string_view bytes) {
  std::string utf8;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (byte <= 0x7F) {
      // The same in the code page. A decoder would swap the controls 0x1A,
      // 0x1C and 0x7F, as IBM's tables do.
      utf8 += bytes[at];
      ++at;
      continue;
    }
    const std::size_t length = ShiftJisCharacterLength(bytes, at);
    if (length == 0) {
      AppendUtf8(utf8, kReplacementCharacter);
      ++at;
      continue;
    }
    // A pair the table does not name costs that character alone.
    if (!AppendShiftJisCharacter(utf8, bytes.substr(at, length))) AppendUtf8(utf8, kReplacementCharacter);
    at += length;
  }
  return utf8;
}

}  // namespace rivo
