// Windows: the system's code page 932, which every Windows has (Qt for
// Windows is built without ICU and knows no Shift-JIS of its own).
#include <windows.h>

#include "window/look/ShiftJisCharacters.h"
#include "window/look/ShiftJisCodes.h"

namespace rivo {

namespace {

constexpr UINT kShiftJisCodePage = 932;

}  // namespace

// One character at a time, so that a pair naming no character costs that
// character alone: with MB_ERR_INVALID_CHARS the call fails on it.
QString DecodeShiftJisCharacters(std::string_view run) {
  QString text;
  for (std::size_t at = 0; at < run.size();) {
    const std::size_t length = ShiftJisCharacterLength(run, at);
    wchar_t decoded[2] = {};
    const int count = MultiByteToWideChar(kShiftJisCodePage, MB_ERR_INVALID_CHARS, run.data() + at,
                                          static_cast<int>(length), decoded, 2);
    if (count <= 0) {
      text += QChar(QChar::ReplacementCharacter);
    } else {
      text += QString::fromWCharArray(decoded, count);
    }
    at += length;
  }
  return text;
}

}  // namespace rivo
