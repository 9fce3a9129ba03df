/*
 * Relays the panel's manual mode to writers, false without a panel.
 */
#include "window/UnitSession.h"

#include "window/iopanel/PortPanel.h"

namespace rivo {

bool UnitSession::ManualMode() const { return portPanel != nullptr && portPanel->ManualMode(); }

}  // namespace rivo
