/*
 * Polls with a handshake until it is accepted, a stop is requested or time runs out. The try is
 * passed in as a function, so the loop itself never touches the link.
 */
#include "core/operations/RestartWait.h"

#include <thread>

#include "core/device/Commands.h"
#include "core/device/Exchange.h"

namespace rivo {

RestartOutcome WaitForRestart(const HandshakeTry& handshake, const StopCheck& stopRequested,
                              std::chrono::milliseconds limit, std::chrono::milliseconds pause) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (stopRequested && stopRequested()) return RestartOutcome::Stopped;
    if (handshake() == kAccepted) return RestartOutcome::Back;
    // The coming pause is counted in: with 15,000 and 100 ms, a try that ends at 14,900 ms or
    // later is the last.
    if (std::chrono::steady_clock::now() + pause >= end) return RestartOutcome::NotBack;
    std::this_thread::sleep_for(pause);
  }
}

HandshakeTry HandshakeReopening(DeviceLink& link) {
  // The link is captured by reference, so it must outlive the returned function.
  return [&link]() {
    if (!link.IsOpen() && !link.OpenPort(link.PortNumber()).Opened()) return kNoValidReply;
    const Command handshake = cmd::Handshake();
    return Exchange(link, handshake).status;
  };
}

}  // namespace rivo
