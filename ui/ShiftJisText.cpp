#include "ui/ShiftJisText.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <cstddef>

namespace rivo {

namespace {

[[nodiscard]] bool IsSingleByteCharacter(unsigned char byte) { return byte <= 0x7F || (byte >= 0xA1 && byte <= 0xDF); }
[[nodiscard]] bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
[[nodiscard]] bool IsTrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

// The length of the character that begins at `at`: 1 or 2 bytes, or 0 when
// the byte there begins none.
[[nodiscard]] std::size_t CharacterLength(std::string_view bytes, std::size_t at) {
  const auto byte = static_cast<unsigned char>(bytes[at]);
  if (IsSingleByteCharacter(byte)) return 1;
  if (IsLeadByte(byte) && at + 1 < bytes.size() && IsTrailByte(static_cast<unsigned char>(bytes[at + 1]))) return 2;
  return 0;
}

// A run of whole characters, none of them ASCII. The decoder substitutes
// U+001A for bytes it cannot decode, which would pass for a real control
// character; only whole characters reach it, so what it cannot name is a
// pair, for which it gives U+FFFD. Without a Shift-JIS decoder (a Qt built
// without ICU) each character shows as U+FFFD.
[[nodiscard]] QString DecodeRun(QStringDecoder& decoder, std::string_view run) {
  if (decoder.isValid()) return decoder.decode(QByteArrayView(run.data(), static_cast<qsizetype>(run.size())));
  QString text;
  for (std::size_t at = 0; at < run.size(); at += CharacterLength(run, at)) text += QChar(QChar::ReplacementCharacter);
  return text;
}

[[nodiscard]] bool IsAscii(char byte) { return static_cast<unsigned char>(byte) <= 0x7F; }

}  // namespace

QString ShiftJisToText(std::string_view bytes) {
  QStringDecoder decoder("Shift-JIS");
  QString text;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (IsAscii(bytes[at])) {
      // The same in the code page. The decoder itself would swap the
      // controls 0x1A, 0x1C and 0x7F, as IBM's tables do.
      text += QChar(static_cast<unsigned char>(bytes[at]));
      ++at;
      continue;
    }
    if (CharacterLength(bytes, at) == 0) {
      text += QChar(QChar::ReplacementCharacter);
      ++at;
      continue;
    }
    // The run of non-ASCII characters that begins here.
    std::size_t end = at;
    while (end < bytes.size() && !IsAscii(bytes[end])) {
      const std::size_t length = CharacterLength(bytes, end);
      if (length == 0) break;
      end += length;
    }
    text += DecodeRun(decoder, bytes.substr(at, end - at));
    at = end;
  }
  return text;
}

}  // namespace rivo
