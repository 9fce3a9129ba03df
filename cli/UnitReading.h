#pragma once

#include <string>

#include "core/device/DeviceState.h"

namespace rivo::cli {

// One full read as the outputs show it: when and where it was taken, the
// unit's version text and what the read put into the device record.
struct UnitReading {
  std::string timeStamp;    // ISO 8601, local time with its offset
  std::string port;         // "COM3", or the device path given
  std::string versionText;  // the "RVV" payload, blanks at its end dropped, as UTF-8
  DeviceState state;
};

}  // namespace rivo::cli
