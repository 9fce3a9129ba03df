#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/Invocation.h"
#include "core/device/DeviceState.h"

namespace rivo::cli {

// The values of an invocation judged by the rules the window applies, before
// anything is sent. A refusal carries the rule's own text and the range in
// plain words; no value means every value passed.
[[nodiscard]] std::optional<std::string> RefuseValues(const Invocation& invocation);

// The price once the unit's price unit is known ("RVRO3": 1 is 100-yen
// steps); the same refusal texts.
[[nodiscard]] std::optional<std::string> RefusePriceForUnit(const std::string& yenText, std::int32_t priceUnitOption);

// Values of set-options and set-references as numbers, in the order given;
// only after RefuseValues passed them.
[[nodiscard]] std::int32_t AssignedValue(const Assignment& assignment);

}  // namespace rivo::cli
