#pragma once

#include <functional>
#include <vector>

#include "core/link/DeviceLink.h"
#include "core/link/OpenResult.h"
#include "core/link/Reply.h"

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

struct SearchOutcome {
  SearchResult result = SearchResult::NotFound;
  int port = 0;  // the port the unit answered on (Connected) or refused on
  // Ports that exist but could not be opened because opening them was
  // denied or another program holds them, in the order they were tried.
  std::vector<OpenResult> unusable;
};

// Runs before port n is tried; returning false abandons the search.
using BeforePort = std::function<bool(int portNumber)>;

// The port search: COM255 down to COM1, the handshake "RV" on each port that
// opens. A missing or held port costs nothing; a port that does not answer as
// the unit is closed and the search goes on; a unit that answers busy or with
// an error ends it. On Connected the port stays open on the link.
[[nodiscard]] SearchOutcome SearchForUnit(DeviceLink& link, const BeforePort& beforePort = {});

// What one try to get a lost line back gave.
enum class ReopenResult {
  StillGone,  // the port does not open yet: nothing was sent
  Connected,  // the port opened and the unit answered the handshake normally
  Failed,     // the port opened but the handshake failed or was refused: closed
};

// After the link lost its line: opens the same port number once, without
// waiting, and sends the handshake "RV" if it opens. On Connected the port
// stays open on the link.
[[nodiscard]] ReopenResult ReopenLostPort(DeviceLink& link);

}  // namespace rivo
