#pragma once

#include <QImage>
#include <array>

namespace rivo {

// The seven lamp pictures, in their fixed order, each 12 x 12.
enum class Lamp { LOFF, LONG1, LONG3, LONR1, LOFF3, LOFF4, LON4 };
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
