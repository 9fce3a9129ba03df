// POSIX: the C library's iconv, with its table of code page 932 (the Windows
// forms of the code page: U+FF5E for 0x8160, the circled digits of 0x87xx),
// so that a version text reads the same as on Windows.
#include <iconv.h>

#include <array>
#include <cerrno>

#include "core/text/ShiftJisCharacters.h"

namespace rivo {

namespace {

constexpr char kCodePage932[] = "CP932";
constexpr char kUtf8[] = "UTF-8";

}  // namespace

bool AppendShiftJisCharacter(std::string& utf8, std::string_view character) {
  const iconv_t converter = iconv_open(kUtf8, kCodePage932);
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  std::array<char, 8> out{};
  char* in = const_cast<char*>(character.data());
  std::size_t inLeft = character.size();
  char* outAt = out.data();
  std::size_t outLeft = out.size();
  const std::size_t result = iconv(converter, &in, &inLeft, &outAt, &outLeft);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1) || inLeft != 0) return false;
  utf8.append(out.data(), static_cast<std::size_t>(outAt - out.data()));
  return true;
}

}  // namespace rivo
