#pragma once

#include <cstdint>
#include <optional>

#include "core/device/DeviceState.h"
#include "core/operations/PriceRules.h"

namespace rivo {

// An operator's typed value checked against the rules and, when they accept
// it, stored in the record. Nothing goes to the unit here: the front end then
// writes the record's value.

// Checks a typed price against the price rules and, when they accept it,
// stores it as the price of sales column `column` (1 to 4; another number is
// refused as not valid).
[[nodiscard]] PriceVerdict EnterPrice(DeviceState& state, int column, std::optional<std::int32_t> typed,
                                      PriceUnit unit);

// Checks a typed reference count for tube `tube` (1 to 8; another number is
// refused) and, when the limits accept it, stores it; nothing is sent until
// the batch write.
[[nodiscard]] bool EnterReferenceCount(DeviceState& state, int tube, std::optional<std::int32_t> typed);

}  // namespace rivo
