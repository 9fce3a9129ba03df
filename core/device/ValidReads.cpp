/*
 * Runs the reads through a CheckedSeries and gives either a finished value or the SeriesEnd that
 * tells where the series stopped. Each exchange asks for a reply that counts as figures; when none
 * comes back, the function returns at once and drops what it had read. The full read and the
 * counter refresh share their command order with the link versions by handing CountingPayload to
 * the step series.
 */
#include "core/device/ValidReads.h"

#include "core/device/ReadSteps.h"
#include "core/device/SalesOptions.h"

namespace rivo {
namespace {

// The payload of a reply that counts; nothing once the series has ended.
[[nodiscard]] ReadStep CountingPayload(CheckedSeries& series) {
  return [&series](const Command& command) -> std::optional<std::string> {
    std::optional<Reply> reply = series.Exchange(command, ReplyNeed::Figures);
    if (!reply) return std::nullopt;
    return std::move(reply->payload);
  };
}

// Falls back to a default SeriesEnd, status kNoValidReply with no command, if the series has
// recorded no end.
[[nodiscard]] SeriesEnd EndOf(const CheckedSeries& series) { return series.End().value_or(SeriesEnd{}); }

}  // namespace

ValidRead<UnitVersion> ReadVersion(CheckedSeries& series) {
  const std::optional<Reply> reply = series.Exchange(cmd::Version(), ReplyNeed::Figures);
  if (!reply) return EndOf(series);
  return UnitVersion{reply->payload, ParseFirmwareVersion(reply->payload)};
}

ValidRead<DeviceState> FullRead(CheckedSeries& series, std::int32_t firmwareVersion) {
  DeviceState state;
  // This must precede the steps, which compare the version with kRefundFirmware.
  state.firmwareVersion() = firmwareVersion;
  if (!FullReadSteps(CountingPayload(series), state)) return EndOf(series);
  return state;
}

ValidRead<DeviceState> CounterRefresh(CheckedSeries& series, const DeviceState& from) {
  // Working on a copy leaves the caller's record untouched when the series ends halfway, and
  // brings along the firmware version the steps need.
  DeviceState state = from;
  if (!CounterRefreshSteps(CountingPayload(series), state)) return EndOf(series);
  return state;
}

ValidRead<std::int32_t> ReadSingle(CheckedSeries& series, const Command& command) {
  const std::optional<Reply> reply = series.Exchange(command, ReplyNeed::Figures);
  if (!reply) return EndOf(series);
  return ParseSingleField(reply->payload);
}

ValidRead<TubeLayout> ReadTubes(CheckedSeries& series, const Command& command) {
  const std::optional<Reply> reply = series.Exchange(command, ReplyNeed::Figures);
  if (!reply) return EndOf(series);
  return ParseTubes(reply->payload);
}

ValidRead<SalesOptionValues> ReadSalesOptions(CheckedSeries& series) {
  SalesOptionValues options{};
  for (int option = 1; option <= kOptionCount; ++option) {
    const ValidRead<std::int32_t> value = ReadSingle(series, cmd::ReadSalesOption(option));
    // Options already read are discarded, so the caller cannot get a partly filled array.
    if (!value.Valid()) return value.End();
    options[OptionIndex(option)] = value.Value();
  }
  return options;
}

ValidRead<PollReading> ReadPoll(CheckedSeries& series) {
  const std::optional<Reply> lamps = series.Exchange(cmd::LampFlags(), ReplyNeed::Figures);
  if (!lamps) return EndOf(series);
  const std::optional<Reply> port = series.Exchange(cmd::PortSignals(), ReplyNeed::Figures);
  if (!port) return EndOf(series);
  return PollReading{ParseLampFlags(lamps->payload), ParsePortSignals(port->payload), port->status};
}

}  // namespace rivo
