#pragma once

#include "device/Commands.h"
#include "ui/MainForm.h"

namespace rivo {

// One exchange of an operation. Operations go on whatever the unit answered,
// so the reply is not looked at.
inline void SendCommand(MainForm& form, const Command& command) {
  static_cast<void>(form.Transact(command.text, command.a));
}

// The end of an operation in host-control mode. In manual mode the I/O port
// panel holds the unit in host-control mode, so it is not left.
inline void LeaveHostControlUnlessManual(MainForm& form) {
  if (!form.ManualMode()) SendCommand(form, cmd::LeaveHostControl());
}

}  // namespace rivo
