#pragma once

#include <chrono>
#include <functional>

#include "core/device/CheckedSeries.h"
#include "core/link/DeviceLink.h"
#include "core/link/Reply.h"

namespace rivo {

// After a store and restart the unit answers "RBUSY:" (or nothing) until it is
// back. One try of the handshake, giving its status.
using HandshakeTry = std::function<ReplyStatus()>;

inline constexpr std::chrono::milliseconds kRestartPause{100};
// Longer than any restart the unit takes: a unit not back by then is reported.
inline constexpr std::chrono::milliseconds kRestartLimit{15'000};

// How the wait for the unit's restart ended.
enum class RestartOutcome {
  NotAsked,  // a series ended before it came to the wait; WaitForRestart never gives it
  Back,      // the handshake was answered normally
  NotBack,   // the limit passed first
  Stopped,   // a stop was asked for first
};

// Tries the handshake, pausing between tries, until the unit answers
// normally, `limit` has passed since the first try, or `stopRequested` says
// to stop (asked before each try). Never waits for ever: a unit that stays
// busy or silent ends the wait at the limit.
[[nodiscard]] RestartOutcome WaitForRestart(const HandshakeTry& handshake, const StopCheck& stopRequested = {},
                                            std::chrono::milliseconds limit = kRestartLimit,
                                            std::chrono::milliseconds pause = kRestartPause);

// One try of the handshake on `link`. A port that went away meanwhile (a USB
// adapter that re-enumerates while the unit restarts) is opened again first,
// under the same number; while it does not open the try gives no valid reply
// and sends nothing.
[[nodiscard]] HandshakeTry HandshakeReopening(DeviceLink& link);

}  // namespace rivo
