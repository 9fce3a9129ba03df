#pragma once

#include <QImage>
#include <array>

namespace rivo {

// The seven lamp pictures, in their fixed order, each 12 x 12: round lamps
// dark, green or red, the two an input lamp shows under the mouse in manual
// mode with a magenta ring, and the square lamps dark or green.
enum class Lamp { Dark, Green, GreenRinged, Red, DarkRinged, SquareDark, SquareGreen };
inline constexpr int kLampKinds = 7;
inline constexpr int LampSize = 12;

struct LampPictures {
  std::array<QImage, kLampKinds> picture;

  [[nodiscard]] const QImage& operator[](Lamp lamp) const { return picture[static_cast<int>(lamp)]; }
};

// Loads the seven pictures from the program's resources by name; throws
// std::runtime_error naming the first one that is missing.
[[nodiscard]] LampPictures LoadLampSet();

}  // namespace rivo
