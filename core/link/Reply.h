#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rivo {

// Signed status of one exchange: 0 accepted, 1 resetting, -1 settling,
// -2 change matching, 2..99 device error number, 100 no valid reply.
using ReplyStatus = std::int32_t;

inline constexpr ReplyStatus kAccepted = 0;
inline constexpr ReplyStatus kResetting = 1;
inline constexpr ReplyStatus kSettling = -1;
inline constexpr ReplyStatus kChangeMatching = -2;
inline constexpr ReplyStatus kNoValidReply = 100;

inline constexpr int kHeaderLength = 6;

struct Reply {
  std::string payload;
  ReplyStatus status = kNoValidReply;

  friend bool operator==(const Reply&, const Reply&) = default;
};

// Decodes the bytes that one read returned (at most payload length + 7,
// possibly fewer, possibly holding NUL bytes) into payload and status. Pure: no
// port involved.
[[nodiscard]] Reply DecodeReply(std::string_view received);

// The bytes written for a command: its text and CR.
[[nodiscard]] std::string FrameCommand(std::string_view command);

}  // namespace rivo
