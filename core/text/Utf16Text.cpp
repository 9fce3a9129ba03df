/*
 * Converts UTF-16 to UTF-8 one code point at a time, joining surrogate pairs first, and applies
 * that to a whole command line.
 */
#include "core/text/Utf16Text.h"

#include "core/text/Utf8.h"

namespace rivo {
namespace {

[[nodiscard]] bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
[[nodiscard]] bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char16_t unit = text[at];
    if (IsHighSurrogate(unit) && at + 1 < text.size() && IsLowSurrogate(text[at + 1])) {
      // Each half carries ten bits: 0xD83D 0xDE00 gives 0x3D and 0x200, which join to 0xF600 and,
      // with 0x10000 added, U+1F600.
      const char32_t high = unit - 0xD800;
      const char32_t low = text[at + 1] - 0xDC00;
      AppendUtf8(utf8, 0x10000 + ((high << 10) | low));
      ++at;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(utf8, kReplacementCharacter);
    } else {
      AppendUtf8(utf8, unit);
    }
  }
  return utf8;
}

std::vector<std::string> Utf8Arguments(const std::vector<std::u16string>& commandLine) {
  std::vector<std::string> arguments;
  // On an empty command line the unsigned size() - 1 would wrap to a huge number.
  if (commandLine.size() > 1) arguments.reserve(commandLine.size() - 1);
  for (std::size_t i = 1; i < commandLine.size(); ++i) arguments.push_back(Utf8FromUtf16(commandLine[i]));
  return arguments;
}

}  // namespace rivo
