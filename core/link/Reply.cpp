#include "core/link/Reply.h"

#include "core/link/NumberText.h"

#include <array>
#include <optional>
#include <utility>

namespace rivo {
namespace {

inline constexpr char kCR = '\r';
inline constexpr int kMinimumReply = kHeaderLength + 1;
// A last character at or below this value (taken as signed 8-bit) stands for
// the final CR: control characters, the blank, punctuation up to '/', and every
// byte from 0x80 up.
inline constexpr int kLowLastCharacter = 47;

constexpr std::array<std::pair<std::string_view, ReplyStatus>, 4> kHeaders{{
    {"OK   :", kAccepted},
    {"RBUSY:", kResetting},
    {"BBUSY:", kSettling},
    {"EBUSY:", kChangeMatching},
}};

// Status of a header, or nothing when the header is not one of the unit's.
[[nodiscard]] std::optional<ReplyStatus> HeaderStatus(std::string_view header) {
  for (const auto& [text, status] : kHeaders) {
    if (header == text) return status;
  }
  if (!header.starts_with("ERR")) return std::nullopt;
  // The error number: characters 4 and 5 of the header as a decimal number.
  const std::optional<std::int32_t> number = ParseDecimalInteger(header.substr(3, 2));
  // An error number below 2 would read as accepted or resetting: a device
  // error must never pass for success, so it counts as no valid reply.
  if (!number || *number < 2) return kNoValidReply;
  return *number;
}

}  // namespace

Reply DecodeReply(std::string_view received) {
  std::string text(received.substr(0, received.find('\0')));
  if (received.size() < static_cast<std::size_t>(kMinimumReply)) return {text, kNoValidReply};

  const std::string header = text.substr(0, kHeaderLength);
  const std::optional<ReplyStatus> status = HeaderStatus(header);
  if (!status) return {header, kNoValidReply};

  if (static_cast<signed char>(text.back()) <= kLowLastCharacter) text.back() = kCR;
  const std::size_t lastCR = text.rfind(kCR);
  if (lastCR == std::string::npos || lastCR < static_cast<std::size_t>(kHeaderLength)) {
    return {text, kNoValidReply};
  }
  return {text.substr(kHeaderLength, lastCR - kHeaderLength), *status};
}

std::string FrameCommand(std::string_view command) {
  std::string framed(command);
  framed.push_back(kCR);
  return framed;
}

}  // namespace rivo
