// Windows: the system's code page 932, which every Windows has.
#include <windows.h>

#include "core/text/ShiftJisCharacters.h"
#include "core/text/Utf8.h"

namespace rivo {

namespace {

constexpr UINT kShiftJisCodePage = 932;

}  // namespace

// With MB_ERR_INVALID_CHARS the call fails on a pair that names no character.
// Every character of the code page lies in the Basic Multilingual Plane.
bool AppendShiftJisCharacter(std::string& utf8, std::string_view character) {
  wchar_t decoded[2] = {};
  const int count = MultiByteToWideChar(kShiftJisCodePage, MB_ERR_INVALID_CHARS, character.data(),
                                        static_cast<int>(character.size()), decoded, 2);
  if (count <= 0) return false;
  for (int i = 0; i < count; ++i) AppendUtf8(utf8, static_cast<char32_t>(decoded[i]));
  return true;
}

}  // namespace rivo
