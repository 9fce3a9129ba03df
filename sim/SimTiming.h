#pragma once

#include <chrono>

namespace rivo::sim {

// How long the unit answers "RBUSY:" after "RVF".
inline constexpr std::chrono::milliseconds kRestartBusyTime{1500};
// How long the unit answers "BBUSY:" after a sale or a refund.
inline constexpr std::chrono::milliseconds kAfterSaleBusyTime{500};
// One byte on the line at 38,400 bit/s with 10 bits a byte.
inline constexpr std::chrono::microseconds kByteTimeOnLine{260};

}  // namespace rivo::sim
