/*
 * Finds the port on which the unit answers the handshake, and tries to get it back after the line
 * was lost. SearchForUnit opens one port at a time and closes it before the next, with
 * JudgeHandshake deciding whether to go on. Both leave a port they opened open only when they
 * report Connected.
 */
#include "core/connection/PortSearch.h"

#include "core/device/Commands.h"
#include "core/device/Exchange.h"

namespace rivo {

HandshakeOutcome JudgeHandshake(ReplyStatus status) {
  if (status == kAccepted) return HandshakeOutcome::Connect;
  if (status == kNoValidReply) return HandshakeOutcome::TryNext;
  return HandshakeOutcome::Refuse;
}

SearchOutcome SearchForUnit(DeviceLink& link, const BeforePort& beforePort) {
  SearchOutcome outcome;
  const Command handshake = cmd::Handshake();
  for (int n = kHighestPort; n >= kLowestPort; --n) {
    if (beforePort && !beforePort(n)) {
      outcome.result = SearchResult::Abandoned;
      return outcome;
    }
    const OpenResult opened = link.OpenPort(n);
    if (!opened.Opened()) {
      if (opened.failure == OpenFailure::Denied || opened.failure == OpenFailure::Held) {
        outcome.unusable.push_back(opened);
      }
      continue;
    }
    switch (JudgeHandshake(Exchange(link, handshake).status)) {
      case HandshakeOutcome::Connect:
        outcome.result = SearchResult::Connected;
        outcome.port = n;
        return outcome;
      case HandshakeOutcome::TryNext:
        link.ClosePort();
        continue;
      case HandshakeOutcome::Refuse:
        link.ClosePort();
        outcome.result = SearchResult::Refused;
        outcome.port = n;
        return outcome;
    }
  }
  // Reached only once port 1 has been passed too, with result still at its default NotFound.
  return outcome;
}

ReopenResult ReopenLostPort(DeviceLink& link) {
  // Relies on the link still knowing the number of the port it lost; any failure to open, even a
  // denied one, gives StillGone.
  if (!link.OpenPort(link.PortNumber()).Opened()) return ReopenResult::StillGone;
  const Command handshake = cmd::Handshake();
  if (JudgeHandshake(Exchange(link, handshake).status) == HandshakeOutcome::Connect) {
    return ReopenResult::Connected;
  }
  link.ClosePort();
  return ReopenResult::Failed;
}

}  // namespace rivo
