/*
 * Formats one direction of an exchange as a single line of text; since EscapedBytes turns CR and
 * LF into visible escapes, the only line feed is the one TraceLine adds.
 */
#include "core/text/TraceLine.h"

#include <cstdio>

namespace rivo {

std::string EscapedBytes(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': text += "\\\\"; break;
      case '\r': text += "\\r"; break;
      case '\n': text += "\\n"; break;
      case '\t': text += "\\t"; break;
      default:
        if (byte >= 0x20 && byte < 0x7F) {
          text += c;
        } else {
          // Room for the backslash, the x, two digits and the terminating zero; a byte never needs
          // a third digit.
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", byte);
          text += hex;
        }
    }
  }
  return text;
}

std::string TraceLine(std::chrono::microseconds sinceStart, TraceDirection direction, std::string_view bytes,
                      std::optional<ReplyStatus> status) {
  const long long micros = sinceStart.count();
  char stamp[32];
  // 12,345,678 microseconds split into 12 and 345678; the zero padding keeps 5 microseconds as
  // .000005.
  std::snprintf(stamp, sizeof stamp, "%5lld.%06lld", micros / 1'000'000, micros % 1'000'000);
  std::string line = std::string(stamp) + (direction == TraceDirection::Sent ? " > " : " < ") + EscapedBytes(bytes);
  if (status) line += "  status " + std::to_string(*status);
  return line + "\n";
}

}  // namespace rivo
