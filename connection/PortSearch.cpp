/*
 * Turns a handshake status into a search step; any status not listed means Refuse.
 */
#include "connection/PortSearch.h"

namespace rivo {

HandshakeOutcome JudgeHandshake(ReplyStatus status) {
  if (status == kAccepted) return HandshakeOutcome::Connect;
  if (status == kNoValidReply) return HandshakeOutcome::TryNext;
  return HandshakeOutcome::Refuse;
}

}  // namespace rivo
