#pragma once

#include <cstddef>
#include <string_view>

namespace rivo {

[[nodiscard]] constexpr bool IsShiftJisSingleByte(unsigned char byte) {
  return byte <= 0x7F || (byte >= 0xA1 && byte <= 0xDF);
}
[[nodiscard]] constexpr bool IsShiftJisLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
[[nodiscard]] constexpr bool IsShiftJisTrailByte(unsigned char byte) {
  return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// The length of the character that begins at `at`: 1 or 2 bytes, or 0 when
// the byte there begins none.
[[nodiscard]] constexpr std::size_t ShiftJisCharacterLength(std::string_view bytes, std::size_t at) {
  const auto byte = static_cast<unsigned char>(bytes[at]);
  if (IsShiftJisSingleByte(byte)) return 1;
  if (IsShiftJisLeadByte(byte) && at + 1 < bytes.size() &&
      IsShiftJisTrailByte(static_cast<unsigned char>(bytes[at + 1]))) {
    return 2;
  }
  return 0;
}

}  // namespace rivo
