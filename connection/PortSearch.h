#pragma once

#include "link/Reply.h"

namespace rivo {

// The search runs from the highest port number down to the lowest.
inline constexpr int kHighestPort = 255;
inline constexpr int kLowestPort = 1;

// What the handshake's status means for the search.
enum class HandshakeOutcome {
  Connect,   // the unit answered normally on this port
  TryNext,   // nothing that answers as the unit: close and go on downwards
  Refuse,    // the unit answered busy or with an error: stop the search
};

[[nodiscard]] HandshakeOutcome JudgeHandshake(ReplyStatus status);

// How a search ended.
enum class SearchResult { Connected, NotFound, Refused, Abandoned };

}  // namespace rivo
