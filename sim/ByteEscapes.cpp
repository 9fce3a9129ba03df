/*
 * Walks the text once, turning each escape into one byte and giving up on the whole text at the
 * first malformed one.
 */
#include "sim/ByteEscapes.h"

namespace rivo::sim {
namespace {

[[nodiscard]] std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> BytesFromEscapedText(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      bytes += '\\';
      ++i;
      continue;
    }
    // This form spans i to i + 3, so "\x8" at the end of the text fails here before its digits are
    // read.
    if (i + 3 >= text.size() || text[i + 1] != 'x') return std::nullopt;
    const std::optional<int> high = HexDigit(text[i + 2]);
    const std::optional<int> low = HexDigit(text[i + 3]);
    if (!high || !low) return std::nullopt;
    bytes += static_cast<char>(*high * 16 + *low);
    i += 3;
  }
  return bytes;
}

}  // namespace rivo::sim
