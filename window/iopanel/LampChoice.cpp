#include "window/iopanel/LampChoice.h"

namespace rivo {

Lamp OutputLamp(bool on) { return on ? Lamp::LONR1 : Lamp::LOFF; }

Lamp InputLamp(bool on, bool hovered) {
  if (on) return hovered ? Lamp::LONG3 : Lamp::LONG1;
  return hovered ? Lamp::LOFF3 : Lamp::LOFF;
}

Lamp SquareLamp(bool on) { return on ? Lamp::LON4 : Lamp::LOFF4; }

}  // namespace rivo
