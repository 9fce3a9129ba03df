#include "window/look/ShiftJisText.h"

#include <cstddef>

#include "window/look/ShiftJisCharacters.h"
#include "window/look/ShiftJisCodes.h"

namespace rivo {

namespace {

[[nodiscard]] bool IsAscii(char byte) { return static_cast<unsigned char>(byte) <= 0x7F; }

}  // namespace

QString ShiftJisToText(std::string_view bytes) {
  QString text;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (IsAscii(bytes[at])) {
      // The same in the code page. A decoder would swap the controls 0x1A,
      // 0x1C and 0x7F, as IBM's tables do.
      text += QChar(static_cast<unsigned char>(bytes[at]));
      ++at;
      continue;
    }
    if (ShiftJisCharacterLength(bytes, at) == 0) {
      text += QChar(QChar::ReplacementCharacter);
      ++at;
      continue;
    }
    // The run of non-ASCII characters that begins here.
    std::size_t end = at;
    while (end < bytes.size() && !IsAscii(bytes[end])) {
      const std::size_t length = ShiftJisCharacterLength(bytes, end);
      if (length == 0) break;
      end += length;
    }
    text += DecodeShiftJisCharacters(bytes.substr(at, end - at));
    at = end;
  }
  return text;
}

}  // namespace rivo
