#include "window/iopanel/LampSet.h"

#include "window/pictures/ResourcePicture.h"

namespace rivo {

namespace {

// Resource names in the order of Lamp: the pictures' file names, as
// tools/DrawResources.cpp writes them.
const char* const kLampResource[kLampKinds] = {"LampDark",       "LampGreen",      "LampGreenRinged", "LampRed",
                                               "LampDarkRinged", "LampSquareDark", "LampSquareGreen"};

}  // namespace

LampPictures LoadLampSet() {
  LampPictures lamps;
  for (int i = 0; i < kLampKinds; ++i) {
    lamps.picture[i] = LoadResourcePicture(QString::fromLatin1(kLampResource[i]));
  }
  return lamps;
}

}  // namespace rivo
