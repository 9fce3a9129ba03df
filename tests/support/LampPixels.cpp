/*
 * Compares a lamp picture with a square of the canvas, giving up at the first pixel that differs.
 */
#include "tests/support/LampPixels.h"

#include "window/iopanel/LampSet.h"

namespace rivo::test {

bool ShowsLamp(const QImage& canvas, QPoint place, const QImage& picture) {
  // Keeps the loops below inside the picture.
  if (picture.size() != QSize(LampSize, LampSize)) return false;
  for (int y = 0; y < LampSize; ++y)
    for (int x = 0; x < LampSize; ++x)
      if (canvas.pixel(place.x() + x, place.y() + y) != picture.pixel(x, y)) return false;
  return true;
}

}  // namespace rivo::test
