#include "core/operations/RestartWait.h"

#include <thread>

namespace rivo {

bool WaitForRestart(const HandshakeTry& handshake, std::chrono::milliseconds limit, std::chrono::milliseconds pause) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (handshake() == kAccepted) return true;
    if (std::chrono::steady_clock::now() + pause >= end) return false;
    std::this_thread::sleep_for(pause);
  }
}

}  // namespace rivo
