// The window's share of the ledger: readings of what the full read and the
// counter refresh read anyway, and the events of counter clear and change
// matching with the readings around them. The reads go on whatever the unit
// answers; a reading is made only from the replies that counted.
#include "core/device/UnitReads.h"
#include "window/UnitSession.h"

namespace rivo {

std::optional<ledger::UtcMilliseconds> UnitSession::RecordReadingBefore() {
  if (!recorder) return std::nullopt;
  replies.Begin();
  DeviceState scratch = deviceState;
  FullRead(link, scratch);
  const std::optional<DeviceState> whole = replies.FullRead(deviceState.firmwareVersion());
  replies.Begin();
  if (!whole) return std::nullopt;
  return recorder->StoreNow(*whole);
}

void UnitSession::RecordEventAfter(ledger::EventKind kind, const Command& carriedOut,
                                   std::optional<ledger::UtcMilliseconds> before) {
  if (!recorder) return;
  wholeReading = replies.FullRead(deviceState.firmwareVersion());
  if (!replies.Accepted(carriedOut)) return;
  recorder->RecordEvent(kind, before, recorder->Now(), wholeReading);
}

void UnitSession::NoteFullRead() {
  if (!recorder) return;
  wholeReading = replies.FullRead(deviceState.firmwareVersion());
  if (wholeReading) recorder->Offer(*wholeReading);
}

void UnitSession::NoteCounterRefresh() {
  if (!recorder || !wholeReading) return;
  // A refresh that failed keeps the last whole reading: the next one that
  // counts reads all its counters afresh.
  // Every refresh sends all its commands again, so the replies replayed are
  // this refresh's, and an operation's capture is left whole.
  std::optional<DeviceState> refreshed = replies.CounterRefresh(*wholeReading);
  if (!refreshed) return;
  wholeReading = std::move(refreshed);
  recorder->Offer(*wholeReading);
}

}  // namespace rivo
