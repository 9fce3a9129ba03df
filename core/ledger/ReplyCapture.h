#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/device/Commands.h"
#include "core/device/DeviceState.h"
#include "core/device/ReadSteps.h"
#include "core/link/ExchangeObserver.h"

namespace rivo::ledger {

// The replies of a read that goes on whatever the unit answers, kept as they
// came, so that the figures the read left in a record can be told from the
// zeros of a reply that did not count. The ledger takes a reading only from
// replies that carried the unit's figures: the reading is made again from the
// captured payloads by the same steps the read took, and a step whose reply
// is missing or did not count ends it without a reading.
class ReplyCapture {
 public:
  // Forgets every reply seen so far.
  void Begin() { replies_.clear(); }
  // One exchange, as the link's observer sees it. A command sent again keeps
  // its latest reply.
  void See(const ExchangeTrace& exchange);

  // Whether the latest reply to `command` accepted it (a write the unit
  // carried out); false when it was refused, missing or not sent.
  [[nodiscard]] bool Accepted(const Command& command) const;

  // The full read made from the captured replies, for a unit with this
  // firmware version; no value when a reply of it is missing or did not count.
  [[nodiscard]] std::optional<DeviceState> FullRead(std::int32_t firmwareVersion) const;
  // The counter refresh made from the captured replies over `from`.
  [[nodiscard]] std::optional<DeviceState> CounterRefresh(const DeviceState& from) const;

 private:
  [[nodiscard]] ReadStep Replay() const;

  struct CapturedReply {
    ReplyStatus status = kNoValidReply;
    std::string payload;
  };
  // By command text, the latest reply.
  std::map<std::string, CapturedReply, std::less<>> replies_;
};

}  // namespace rivo::ledger
