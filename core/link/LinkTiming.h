#pragma once

#include <chrono>

namespace rivo {

// A read ends when every expected byte is in or this long after it began.
inline constexpr std::chrono::milliseconds kReplyTimeout{750};

}  // namespace rivo
