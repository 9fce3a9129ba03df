/*
 * Keeps the latest reply to each command of a read and runs the same read steps over them again,
 * to rebuild a device state without asking the device. See fills the map, and FullRead and
 * CounterRefresh draw on it through Replay.
 */
#include "core/ledger/ReplyCapture.h"

#include "core/device/CheckedSeries.h"

namespace rivo::ledger {

void ReplyCapture::See(const ExchangeTrace& exchange) {
  std::string_view command = exchange.sent;
  while (!command.empty() && (command.back() == '\r' || command.back() == '\n')) command.remove_suffix(1);
  replies_.insert_or_assign(std::string(command), CapturedReply{exchange.reply.status, exchange.reply.payload});
}

bool ReplyCapture::Accepted(const Command& command) const {
  const auto found = replies_.find(command.text);
  return found != replies_.end() && found->second.status == kAccepted;
}

ReadStep ReplyCapture::Replay() const {
  // The step borrows this object, so it must not outlive the capture.
  return [this](const Command& command) -> std::optional<std::string> {
    const auto found = replies_.find(command.text);
    if (found == replies_.end() || !CarriesFigures(found->second.status)) return std::nullopt;
    return found->second.payload;
  };
}

std::optional<DeviceState> ReplyCapture::FullRead(std::int32_t firmwareVersion) const {
  DeviceState state;
  state.firmwareVersion() = firmwareVersion;
  if (!FullReadSteps(Replay(), state)) return std::nullopt;
  return state;
}

std::optional<DeviceState> ReplyCapture::CounterRefresh(const DeviceState& from) const {
  // Works on a copy, so a failed refresh leaves no half-updated state.
  DeviceState state = from;
  if (!CounterRefreshSteps(Replay(), state)) return std::nullopt;
  return state;
}

}  // namespace rivo::ledger
