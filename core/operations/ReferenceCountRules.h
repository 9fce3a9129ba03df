#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/device/DeviceState.h"

namespace rivo {

// Tubes 1 to 8 are tube index 0 to 7: tubes 1-4 the automatically refilled
// ones, tubes 5-8 the manually refilled ones.
[[nodiscard]] constexpr bool IsTube(int tube) { return tube >= 1 && tube <= kTubeCount; }

// The dialog's name of tube `tube` (1 to 8).
[[nodiscard]] std::string TubeLabel(int tube);

// The dialog's range hint: "基準枚数 [ 0 ～ " + the tube's maximum count +
// the tube's ending. Tubes 6 to 8 end in ",999 ]" although they accept 9999:
// the hint is what the operator has always seen.
[[nodiscard]] std::string ReferenceCountHint(int tube, std::int32_t maximumCount);

// 99 for the automatically refilled tubes, 9999 for the manual ones. The
// tube's maximum count is only a hint and is not compared.
[[nodiscard]] std::int32_t HighestReferenceCount(int tube);

[[nodiscard]] bool ReferenceCountAccepted(int tube, std::optional<std::int32_t> count);

}  // namespace rivo
