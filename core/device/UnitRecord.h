#pragma once

#include <string>

#include "core/device/DeviceState.h"
#include "core/device/Fields.h"
#include "core/link/Reply.h"

namespace rivo {

// What one poll tick learns: the two square-lamp flags ("RVY"), the sixteen
// signals ("RVP") and the status of the "RVP" exchange, which is the unit's
// operating state.
struct PollReading {
  LampFlags lampFlags;
  PortSignals portSignals;  // not "signals": Qt takes that word
  ReplyStatus portStatus = kNoValidReply;

  friend bool operator==(const PollReading&, const PollReading&) = default;
};

// Everything a front end shows of a unit: the record of settings and
// counters, the version text as the unit sent it, and the latest poll.
struct UnitRecord {
  DeviceState state;
  std::string versionText;
  PollReading poll;
};

}  // namespace rivo
