/*
 * Runs fixed sequences of exchanges over the line and stores the parsed replies in the device
 * state or a poll result. The full read and the counter refresh share helpers for the sales
 * counters, the tubes and the refund total. Both depend on the state already holding the unit's
 * firmware version, which they use but do not set.
 */
#include "cli/UnitSeries.h"

#include <algorithm>

namespace rivo::cli {
namespace {

[[nodiscard]] std::int32_t Field(UnitLine& line, const Command& command) {
  return ParseSingleField(line.Exchange(command).payload);
}

void Tubes(UnitLine& line, const Command& command, std::span<std::int32_t, kTubeCount> tubes) {
  std::ranges::copy(ParseTubes(line.Exchange(command).payload), tubes.begin());
}

void SalesCounters(UnitLine& line, DeviceState& state) {
  for (int column = 1; column <= kColumnCount; ++column) {
    // Commands number the columns from 1 and the array from 0: column 1 fills slot 0.
    state.salesCounter()[column - 1] = Field(line, cmd::ReadSalesCounter(column));
  }
}

void TotalRefunds(UnitLine& line, DeviceState& state) {
  // Older firmware is not sent the command at all, and the total is stored as 0, the same as a
  // unit with no refunds.
  state.totalRefunds() = state.firmwareVersion() < kRefundFirmware ? 0 : Field(line, cmd::TotalRefunds());
}

}  // namespace

void ReadAll(UnitLine& line, DeviceState& state) {
  state.configFlags() = Field(line, cmd::ConfigFlags());
  for (int column = 1; column <= kColumnCount; ++column) {
    state.columnPrice()[column - 1] = Field(line, cmd::ReadPrice(column));
  }
  SalesCounters(line, state);
  for (int option = 1; option <= kOptionCount; ++option) {
    state.salesOption()[option - 1] = Field(line, cmd::ReadSalesOption(option));
  }
  state.totalSales() = Field(line, cmd::TotalSales());
  TotalRefunds(line, state);
  state.changeMatchCount() = Field(line, cmd::ChangeMatchCount());
  Tubes(line, cmd::TubeCounts(), state.tubeCount());
  Tubes(line, cmd::ReferenceCounts(), state.referenceCount());
  Tubes(line, cmd::MaximumCounts(), state.maximumCount());
  state.insertedAmount() = Field(line, cmd::InsertedAmount());
}

// Prices, options, reference counts, maximum counts and the change match count keep the values of
// the last full read.
void RefreshCounters(UnitLine& line, DeviceState& state) {
  SalesCounters(line, state);
  state.totalSales() = Field(line, cmd::TotalSales());
  TotalRefunds(line, state);
  Tubes(line, cmd::TubeCounts(), state.tubeCount());
  state.insertedAmount() = Field(line, cmd::InsertedAmount());
}

PollResult PollOnce(UnitLine& line) {
  PollResult result;
  result.lamps = ParseLampFlags(line.Exchange(cmd::LampFlags()).payload);
  // This reply is kept whole because both its payload and its status are used; of the lamp reply
  // only the payload is.
  const Reply signals = line.Exchange(cmd::PortSignals());
  result.signals = ParsePortSignals(signals.payload);
  result.status = signals.status;
  return result;
}

}  // namespace rivo::cli
