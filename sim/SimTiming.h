#pragma once

#include <chrono>

namespace rivo::sim {

// How long the unit answers "RBUSY:" after "RVF".
inline constexpr std::chrono::milliseconds k1500ms{1500};
// How long the unit answers "BBUSY:" after a sale or a refund.
inline constexpr std::chrono::milliseconds k500ms{500};
// One byte on the line at 38,400 bit/s with 10 bits a byte.
inline constexpr std::chrono::microseconds k260us{260};

}  // namespace rivo::sim
