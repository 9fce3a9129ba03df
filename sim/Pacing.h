#pragma once

#include <chrono>
#include <cstddef>

#include "sim/SimTiming.h"

namespace rivo::sim {

// On a paced line byte i of a reply leaves at i × 260 µs after the first:
// how many of `total` bytes are due `elapsed` after the reply began.
[[nodiscard]] inline std::size_t BytesDue(std::chrono::steady_clock::duration elapsed, std::size_t total) {
  if (elapsed < std::chrono::steady_clock::duration::zero()) return total == 0 ? 0 : 1;
  const auto due = static_cast<std::size_t>(elapsed / kByteTimeOnLine) + 1;
  return due < total ? due : total;
}

// How long a command of `length` characters and its CR take to arrive.
[[nodiscard]] inline std::chrono::microseconds ArrivalTime(std::size_t length) {
  return kByteTimeOnLine * static_cast<long>(length + 1);
}

}  // namespace rivo::sim
