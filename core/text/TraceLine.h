#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/link/Reply.h"

namespace rivo {

enum class TraceDirection { Sent, Received };

// The bytes of an exchange as one readable word: printable ASCII as it is,
// a backslash doubled, CR, LF and tab as \r, \n and \t, every other byte as
// \xHH (upper-case hexadecimal).
[[nodiscard]] std::string EscapedBytes(std::string_view bytes);

// One line of a trace file, ending in a line feed:
//   "   12.345678 > RVRC1\r"                    (sent)
//   "   12.391002 < OK   :0001\r  status 0"     (received)
// The time is seconds on a monotonic clock since the trace began.
[[nodiscard]] std::string TraceLine(std::chrono::microseconds sinceStart, TraceDirection direction,
                                    std::string_view bytes, std::optional<ReplyStatus> status);

}  // namespace rivo
