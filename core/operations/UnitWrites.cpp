/*
 * Sends command series over the link, one exchange after another, and reads the full record back
 * where a series may have changed it. Replies to plain commands are dropped; StartChangeMatching
 * alone parses one. FinishChangeMatching does not enter host control itself, so it has to follow
 * StartChangeMatching, which does and leaves the unit there.
 */
#include "core/operations/UnitWrites.h"

#include <vector>

#include "core/device/Commands.h"
#include "core/device/Exchange.h"
#include "core/device/UnitReads.h"
#include "core/operations/PriceRules.h"

namespace rivo {
namespace {

// The series go on whatever the unit answered, so the reply is not looked at.
void Send(DeviceLink& link, const Command& command) { static_cast<void>(Exchange(link, command)); }

void SendAll(DeviceLink& link, const std::vector<Command>& series) {
  for (const Command& command : series) Send(link, command);
}

void ReadAndShow(DeviceLink& link, DeviceState& state, const AfterFullRead& afterFullRead) {
  FullRead(link, state);
  // The callback is empty by default, and calling an empty std::function throws.
  if (afterFullRead) afterFullRead();
}

}  // namespace

void LeaveHostControlUnlessManual(DeviceLink& link, bool manualMode) {
  if (!manualMode) Send(link, cmd::LeaveHostControl());
}

void SendPrice(DeviceLink& link, const DeviceState& state, int column, bool manualMode) {
  // Checked before anything is sent: a column outside the range must neither enter host control
  // nor index the price array, where column 0 would wrap to a huge index.
  if (!IsSalesColumn(column)) return;
  Send(link, cmd::EnterHostControl());
  Send(link, cmd::SetPrice(column, state.columnPrice()[static_cast<std::size_t>(column - 1)]));
  LeaveHostControlUnlessManual(link, manualMode);
}

void WriteSalesOptions(DeviceLink& link, const SalesOptionChoice& choice) {
  SendAll(link, SalesOptionWriteSeries(choice));
}

void WriteReferenceCounts(DeviceLink& link, const DeviceState& state) {
  SendAll(link, ReferenceCountWriteSeries(state.referenceCount()));
}

void SendCounterClear(DeviceLink& link, DeviceState& state, bool manualMode, const AfterFullRead& afterFullRead) {
  Send(link, cmd::EnterHostControl());
  Send(link, cmd::ClearCounters());
  LeaveHostControlUnlessManual(link, manualMode);
  ReadAndShow(link, state, afterFullRead);
}

ChangeMatchReport StartChangeMatching(DeviceLink& link, const DeviceState& state) {
  Send(link, cmd::EnterHostControl());
  // The command depends on the firmware version, so the record must already hold it.
  const Command start = cmd::StartChangeMatching(state.firmwareVersion());
  return ParseChangeMatchReport(Exchange(link, start).payload);
}

void FinishChangeMatching(DeviceLink& link, DeviceState& state, bool refilled, bool manualMode,
                          const AfterFullRead& afterFullRead) {
  if (refilled) {
    Send(link, cmd::RefillDone());
    // This read comes before matching ends, so after a refill the callback runs twice, otherwise
    // once.
    ReadAndShow(link, state, afterFullRead);
  }
  Send(link, cmd::EndChangeMatching());
  ReadAndShow(link, state, afterFullRead);
  LeaveHostControlUnlessManual(link, manualMode);
}

}  // namespace rivo
