/*
 * Turns on/off and hover states into lamp pictures; hovering changes only the ring, never the lit
 * state.
 */
#include "window/iopanel/LampChoice.h"

namespace rivo {

Lamp OutputLamp(bool on) { return on ? Lamp::Red : Lamp::Dark; }

Lamp InputLamp(bool on, bool hovered) {
  if (on) return hovered ? Lamp::GreenRinged : Lamp::Green;
  return hovered ? Lamp::DarkRinged : Lamp::Dark;
}

Lamp SquareLamp(bool on) { return on ? Lamp::SquareGreen : Lamp::SquareDark; }

}  // namespace rivo
