#pragma once

#include "core/device/Commands.h"
#include "core/link/DeviceLink.h"

namespace rivo {

// One exchange of a command of the catalogue with the unit on `link`.
[[nodiscard]] inline Reply Exchange(DeviceLink& link, const Command& command) {
  return link.Transact(command);
}

}  // namespace rivo
