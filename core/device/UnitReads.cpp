/*
 * Turns the unit's replies into values in a DeviceState, one command per step. The two step series
 * fix the order of the commands but know nothing of the link: they ask a ReadStep for each payload
 * and stop when it gives none. The link versions pass a step that yields a payload for every
 * command, so their series run through. The state must hold the firmware version before a series
 * starts, because it decides whether the refund total is read. PollTick puts a counter refresh
 * before the poll when the caller's tick counter says so.
 */
#include "core/device/UnitReads.h"

#include <algorithm>
#include <span>

#include "core/device/Commands.h"
#include "core/device/Exchange.h"
#include "core/device/Fields.h"
#include "core/device/ReadSteps.h"
#include "core/device/SalesOptions.h"

namespace rivo {
namespace {

// The slot is written after the payload has come, so a step that ends the series leaves the old
// value in place, while the slots of earlier steps stay changed.
[[nodiscard]] bool ReadSingle(const ReadStep& read, const Command& command, std::int32_t& slot) {
  const std::optional<std::string> payload = read(command);
  if (!payload) return false;
  slot = ParseSingleField(*payload);
  return true;
}

[[nodiscard]] bool ReadTubes(const ReadStep& read, const Command& command, std::span<std::int32_t, kTubeCount> tubes) {
  const std::optional<std::string> payload = read(command);
  if (!payload) return false;
  std::ranges::copy(ParseTubes(*payload), tubes.begin());
  return true;
}

[[nodiscard]] bool ReadSalesCounters(const ReadStep& read, DeviceState& state) {
  for (int column = 1; column <= kColumnCount; ++column) {
    // Commands number the columns from 1, the state's array from 0.
    if (!ReadSingle(read, cmd::ReadSalesCounter(column), state.salesCounter()[column - 1])) return false;
  }
  return true;
}

// Units before firmware 200 keep no refund total: it is not asked for.
[[nodiscard]] bool ReadTotalRefunds(const ReadStep& read, DeviceState& state) {
  if (state.firmwareVersion() < kRefundFirmware) {
    // Storing 0 replaces whatever a reused state held, and returning true lets the series go on
    // with its next step.
    state.totalRefunds() = 0;
    return true;
  }
  return ReadSingle(read, cmd::TotalRefunds(), state.totalRefunds());
}

// Every exchange goes on whatever its status: a failed one leaves a payload
// that reads 0 by the field rule.
[[nodiscard]] ReadStep EveryPayload(DeviceLink& link) {
  // The step holds a reference to the link, so it must not outlive the link.
  return [&link](const Command& command) { return std::optional<std::string>(Exchange(link, command).payload); };
}

}  // namespace

bool FullReadSteps(const ReadStep& read, DeviceState& state) {
  if (!ReadSingle(read, cmd::ConfigFlags(), state.configFlags())) return false;
  for (int column = 1; column <= kColumnCount; ++column) {
    if (!ReadSingle(read, cmd::ReadPrice(column), state.columnPrice()[column - 1])) return false;
  }
  if (!ReadSalesCounters(read, state)) return false;
  for (int option = 1; option <= kOptionCount; ++option) {
    if (!ReadSingle(read, cmd::ReadSalesOption(option), state.salesOption()[OptionIndex(option)])) return false;
  }
  // The operands run from left to right and && stops at the first false, so their order is the
  // order of commands and nothing more is sent after a step without payload.
  return ReadSingle(read, cmd::TotalSales(), state.totalSales()) && ReadTotalRefunds(read, state) &&
         ReadSingle(read, cmd::ChangeMatchCount(), state.changeMatchCount()) &&
         ReadTubes(read, cmd::TubeCounts(), state.tubeCount()) &&
         ReadTubes(read, cmd::ReferenceCounts(), state.referenceCount()) &&
         ReadTubes(read, cmd::MaximumCounts(), state.maximumCount()) &&
         ReadSingle(read, cmd::InsertedAmount(), state.insertedAmount());
}

bool CounterRefreshSteps(const ReadStep& read, DeviceState& state) {
  return ReadSalesCounters(read, state) && ReadSingle(read, cmd::TotalSales(), state.totalSales()) &&
         ReadTotalRefunds(read, state) && ReadTubes(read, cmd::TubeCounts(), state.tubeCount()) &&
         ReadSingle(read, cmd::InsertedAmount(), state.insertedAmount());
}

std::string ReadVersion(DeviceLink& link, DeviceState& state) {
  std::string text = Exchange(link, cmd::Version()).payload;
  state.firmwareVersion() = ParseFirmwareVersion(text);
  return text;
}

void FullRead(DeviceLink& link, DeviceState& state) { static_cast<void>(FullReadSteps(EveryPayload(link), state)); }

void CounterRefresh(DeviceLink& link, DeviceState& state) {
  static_cast<void>(CounterRefreshSteps(EveryPayload(link), state));
}

PollReading ReadPoll(DeviceLink& link) {
  PollReading reading;
  reading.lampFlags = ParseLampFlags(Exchange(link, cmd::LampFlags()).payload);
  // The whole reply is kept here because both its payload and its status go into the reading.
  const Reply port = Exchange(link, cmd::PortSignals());
  reading.portSignals = ParsePortSignals(port.payload);
  reading.portStatus = port.status;
  return reading;
}

bool CountPollTick(int& tickCounter) {
  // Starting from 0, four calls leave the counter at 1 to 4 and return false; the fifth reaches 5,
  // sets it back to 0 and returns true.
  if (++tickCounter < kTicksPerRefresh) return false;
  tickCounter = 0;
  return true;
}

PollReading PollTick(DeviceLink& link, DeviceState& state, int& tickCounter,
                     const std::function<void()>& countersRefreshed) {
  if (CountPollTick(tickCounter)) {
    CounterRefresh(link, state);
    // Calling an empty std::function throws, and the header's default argument is an empty one.
    if (countersRefreshed) countersRefreshed();
  }
  return ReadPoll(link);
}

}  // namespace rivo
