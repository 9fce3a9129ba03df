#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "core/device/Commands.h"
#include "core/device/DeviceState.h"
#include "core/ledger/ReplyCapture.h"
#include "core/ledger/UnitRecorder.h"
#include "core/link/DeviceLink.h"

namespace rivo {

class PortPanel;
class ValueEntryDialog;

// What the window and its pages share, owned by the window: the link to the
// unit, the record of what the unit reported, whether the window is
// connected, the value entry dialog, the I/O port panel, whose manual mode
// keeps the unit in host control through every write, and the ledger the
// window records into.
struct UnitSession {
  UnitSession(PortMap ports, LineFactory makeLine) : link(std::move(ports), std::move(makeLine)) {}

  // The I/O port panel is in manual mode: the writes then leave the unit in
  // host control.
  [[nodiscard]] bool ManualMode() const;

  // ---- the ledger (nothing without a recorder) ----
  // The reading before an event: a full read of its own, as rivo-cli takes
  // one, into a copy (the record keeps what the operator edited), stored when
  // every reply counted. Its time, or no value.
  [[nodiscard]] std::optional<ledger::UtcMilliseconds> RecordReadingBefore();
  // After an operation whose series ended with a full read: the event, when
  // the unit accepted `carriedOut`, with that read as the reading after.
  void RecordEventAfter(ledger::EventKind kind, const Command& carriedOut, std::optional<ledger::UtcMilliseconds> before);
  // After the connect's full read and after each counter refresh: the whole
  // reading made of their replies, offered to the recorder.
  void NoteFullRead();
  void NoteCounterRefresh();

  DeviceLink link;
  DeviceState deviceState;
  bool connected = false;
  ValueEntryDialog* valueDialog = nullptr;
  const PortPanel* portPanel = nullptr;
  // The replies of the reads, captured while there is a recorder; the
  // latest reading made only of replies that counted.
  ledger::ReplyCapture replies;
  std::unique_ptr<ledger::UnitRecorder> recorder;
  std::optional<DeviceState> wholeReading;
};

}  // namespace rivo
