#include "window/iopanel/PanelGeometry.h"

namespace rivo {
namespace {

// One pixel more than a lamp picture: the far edge still counts as a hit.
inline constexpr int kHitReach = 12;

}  // namespace

int InputLampAt(int x, int y, int w) {
  const int d = y - LampRowTop;
  if (d < 0) return -1;
  const int row = d / LampRowPitch;
  const int withinRow = d % LampRowPitch;
  const bool onColumn = x >= InputLampX(w) && x <= InputLampX(w) + kHitReach;
  if (!onColumn || withinRow > kHitReach || row >= kSignalCount) return -1;
  return row;
}

}  // namespace rivo
