#pragma once

#include "core/device/CheckedSeries.h"
#include "core/device/DeviceState.h"
#include "core/device/ValidRead.h"

namespace rivo {

// What a settings file compares with, read from the unit and nothing more:
// "RVQ" (whether automatic change matching is in use), the four prices, the
// three sales options and the reference counts. The record holds those slots;
// the others stay 0 and are not the unit's. Ends, with no value, at the first
// reply that does not carry the unit's figures.
[[nodiscard]] ValidRead<DeviceState> ReadSettings(CheckedSeries& series);

}  // namespace rivo
