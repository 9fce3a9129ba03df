#pragma once

#include <array>

namespace rivo {

inline constexpr int kSignalCount = 8;

// The sixteen signal states of the unit's I/O port and the input lamp under
// the mouse (-1 for none).
struct PortImage {
  std::array<bool, kSignalCount> outputs{};
  std::array<bool, kSignalCount> inputs{};
  int hovered = -1;
};

}  // namespace rivo
