#pragma once

#include <chrono>
#include <functional>

namespace rivo::test {

inline constexpr std::chrono::milliseconds k5s{5000};

// Runs the event loop until `done` holds or `timeout` has passed.
bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = k5s);

}  // namespace rivo::test
