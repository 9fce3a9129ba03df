#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/device/Commands.h"
#include "core/device/DeviceState.h"

namespace rivo {

// The reading series as steps, each the payload of one command, so that one
// order of commands serves the series that go on whatever the unit answers
// and the series that end at the first reply that does not count.

// The payload for `command`, or no value when the series has ended.
using ReadStep = std::function<std::optional<std::string>(const Command& command)>;

// The full read into `state` (its firmwareVersion decides "RVREB"); false
// when a step gave no payload, and the read stopped there.
[[nodiscard]] bool FullReadSteps(const ReadStep& read, DeviceState& state);

// The counter refresh into `state`; false when a step gave no payload.
[[nodiscard]] bool CounterRefreshSteps(const ReadStep& read, DeviceState& state);

}  // namespace rivo
