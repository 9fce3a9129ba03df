#include "core/device/UnitReads.h"

#include <algorithm>
#include <span>

#include "core/device/Commands.h"
#include "core/device/Exchange.h"
#include "core/device/Fields.h"

namespace rivo {
namespace {

// Every exchange goes on whatever its status: a failed one leaves a payload
// that reads 0 by the field rule.
[[nodiscard]] std::int32_t ReadSingle(DeviceLink& link, const Command& command) {
  return ParseSingleField(Exchange(link, command).payload);
}

void ReadTubes(DeviceLink& link, const Command& command, std::span<std::int32_t, kTubeCount> tubes) {
  std::ranges::copy(ParseTubes(Exchange(link, command).payload), tubes.begin());
}

void ReadSalesCounters(DeviceLink& link, DeviceState& state) {
  for (int column = 1; column <= kColumnCount; ++column) {
    state.salesCounter()[column - 1] = ReadSingle(link, cmd::ReadSalesCounter(column));
  }
}

// Units before firmware 200 keep no refund total: it is not asked for.
void ReadTotalRefunds(DeviceLink& link, DeviceState& state) {
  state.totalRefunds() = state.firmwareVersion() < kRefundFirmware ? 0 : ReadSingle(link, cmd::TotalRefunds());
}

}  // namespace

std::string ReadVersion(DeviceLink& link, DeviceState& state) {
  std::string text = Exchange(link, cmd::Version()).payload;
  state.firmwareVersion() = ParseFirmwareVersion(text);
  return text;
}

void FullRead(DeviceLink& link, DeviceState& state) {
  state.configFlags() = ReadSingle(link, cmd::ConfigFlags());
  for (int column = 1; column <= kColumnCount; ++column) {
    state.columnPrice()[column - 1] = ReadSingle(link, cmd::ReadPrice(column));
  }
  ReadSalesCounters(link, state);
  for (int option = 1; option <= kOptionCount; ++option) {
    state.salesOption()[option - 1] = ReadSingle(link, cmd::ReadSalesOption(option));
  }
  state.totalSales() = ReadSingle(link, cmd::TotalSales());
  ReadTotalRefunds(link, state);
  state.changeMatchCount() = ReadSingle(link, cmd::ChangeMatchCount());
  ReadTubes(link, cmd::TubeCounts(), state.tubeCount());
  ReadTubes(link, cmd::ReferenceCounts(), state.referenceCount());
  ReadTubes(link, cmd::MaximumCounts(), state.maximumCount());
  state.insertedAmount() = ReadSingle(link, cmd::InsertedAmount());
}

void CounterRefresh(DeviceLink& link, DeviceState& state) {
  ReadSalesCounters(link, state);
  state.totalSales() = ReadSingle(link, cmd::TotalSales());
  ReadTotalRefunds(link, state);
  ReadTubes(link, cmd::TubeCounts(), state.tubeCount());
  state.insertedAmount() = ReadSingle(link, cmd::InsertedAmount());
}

PollReading ReadPoll(DeviceLink& link) {
  PollReading reading;
  reading.lampFlags = ParseLampFlags(Exchange(link, cmd::LampFlags()).payload);
  const Reply port = Exchange(link, cmd::PortSignals());
  reading.portSignals = ParsePortSignals(port.payload);
  reading.portStatus = port.status;
  return reading;
}

bool CountPollTick(int& tickCounter) {
  if (++tickCounter < kTicksPerRefresh) return false;
  tickCounter = 0;
  return true;
}

PollReading PollTick(DeviceLink& link, DeviceState& state, int& tickCounter,
                     const std::function<void()>& countersRefreshed) {
  if (CountPollTick(tickCounter)) {
    CounterRefresh(link, state);
    if (countersRefreshed) countersRefreshed();
  }
  return ReadPoll(link);
}

}  // namespace rivo
