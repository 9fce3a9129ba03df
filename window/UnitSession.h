#pragma once

#include <utility>

#include "core/device/DeviceState.h"
#include "core/link/DeviceLink.h"

namespace rivo {

class PortPanel;
class ValueEntryDialog;

// What the window and its pages share, owned by the window: the link to the
// unit, the record of what the unit reported, whether the window is
// connected, the value entry dialog and the I/O port panel, whose manual mode
// keeps the unit in host control through every write.
struct UnitSession {
  UnitSession(PortMap ports, LineFactory makeLine) : link(std::move(ports), std::move(makeLine)) {}

  // The I/O port panel is in manual mode: the writes then leave the unit in
  // host control.
  [[nodiscard]] bool ManualMode() const;

  DeviceLink link;
  DeviceState deviceState;
  bool connected = false;
  ValueEntryDialog* valueDialog = nullptr;
  const PortPanel* portPanel = nullptr;
};

}  // namespace rivo
