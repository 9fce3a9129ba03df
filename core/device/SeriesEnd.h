#pragma once

#include <string>

#include "core/link/Reply.h"

namespace rivo {

// Why a series of exchanges ended before its last step.
enum class SeriesEndKind {
  NoValidReply,  // status 100: nothing came back, or nothing that reads as a reply
  Refused,       // the unit answered, but not so that its answer counts: an error number, or busy
  NotWhole,      // the unit answered with its figures, but the payload is cut short or a field does not parse
  LineGone,      // the line went away (the adapter pulled, the device removed)
  Stopped,       // the operator asked the program to stop
};

// Where and why a series ended: the exchange and its status. A stopped series
// names the command it did not send (empty when nothing was left to send) and
// the last one it did send, whose exchange ran to its end (`lastSent`).
struct SeriesEnd {
  SeriesEndKind kind = SeriesEndKind::NoValidReply;
  std::string command;
  ReplyStatus status = kNoValidReply;
  std::string received;  // NotWhole: the payload as it came back
  std::string lastSent;  // Stopped: the command of the series' last exchange; empty when none went out

  friend bool operator==(const SeriesEnd&, const SeriesEnd&) = default;
};

}  // namespace rivo
