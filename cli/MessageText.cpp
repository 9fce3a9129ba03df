/*
 * Makes outside text fit to print in a message. Quoted and Shortened cut first and escape
 * afterwards, so no escape is split, and both the limit and the length told count bytes of the
 * original text. EscapedBytes does the replacing for all three public functions; its flag decides
 * whether quotes and backslashes are escaped too.
 */
#include "cli/MessageText.h"

#include <cstdio>

#include "cli/ConsoleText.h"

namespace rivo::cli {

namespace {

[[nodiscard]] std::string EscapedBytes(std::string_view text, bool quote) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // Unsigned, because where char is signed a UTF-8 byte such as 0xC3 is negative, would count as
    // below 0x20 and be escaped.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': escaped += quote ? "\\\\" : "\\"; break;
      case '"': escaped += quote ? "\\\"" : "\""; break;
      case '\r': escaped += "\\r"; break;
      case '\n': escaped += "\\n"; break;
      case '\t': escaped += "\\t"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          // Backslash, x, two digits and the closing null make five.
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", byte);
          escaped += hex;
        } else {
          escaped += c;
        }
    }
  }
  return escaped;
}

// The first `longest` bytes or fewer, ending on a whole character.
[[nodiscard]] std::string_view Head(std::string_view text, std::size_t longest) {
  // With `longest` 60 and a two-byte character starting at offset 59, the cut would split it, so
  // 59 bytes remain.
  return text.substr(0, WholeUtf8Length(text.substr(0, longest)));
}

[[nodiscard]] std::string LengthNote(std::string_view text) { return " (" + std::to_string(text.size()) + " bytes)"; }

}  // namespace

std::string Escaped(std::string_view text) { return EscapedBytes(text, true); }

std::string Quoted(std::string_view text, std::size_t longest) {
  if (text.size() <= longest) return "\"" + Escaped(text) + "\"";
  return "\"" + Escaped(Head(text, longest)) + "...\"" + LengthNote(text);
}

std::string Shortened(std::string_view text, std::size_t longest) {
  if (text.size() <= longest) return EscapedBytes(text, false);
  return EscapedBytes(Head(text, longest), false) + "..." + LengthNote(text);
}

}  // namespace rivo::cli
