#pragma once

#include <chrono>
#include <functional>

#include "core/link/Reply.h"

namespace rivo {

// After a store and restart the unit answers "RBUSY:" (or nothing) until it is
// back. One try of the handshake, giving its status.
using HandshakeTry = std::function<ReplyStatus()>;

inline constexpr std::chrono::milliseconds kRestartPause{100};
// Longer than any restart the unit takes: a unit not back by then is reported.
inline constexpr std::chrono::milliseconds kRestartLimit{15'000};

// Tries the handshake, pausing between tries, until the unit answers
// normally (true) or `limit` has passed since the first try (false). Never
// waits for ever: a unit that stays busy or silent ends the wait at the limit.
[[nodiscard]] bool WaitForRestart(const HandshakeTry& handshake, std::chrono::milliseconds limit = kRestartLimit,
                                  std::chrono::milliseconds pause = kRestartPause);

}  // namespace rivo
