#pragma once

#include "window/iopanel/LampSet.h"

namespace rivo {

// Which picture a lamp shows.
[[nodiscard]] Lamp OutputLamp(bool on);
// The hovered input lamp carries a magenta ring.
[[nodiscard]] Lamp InputLamp(bool on, bool hovered);
[[nodiscard]] Lamp SquareLamp(bool on);

}  // namespace rivo
