#pragma once

#include <chrono>
#include <functional>

namespace rivo::test {

// How long RunUntil waits unless told otherwise.
inline constexpr std::chrono::milliseconds kRunUntilLimit{5000};

// Runs the event loop until `done` holds or `timeout` has passed.
bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kRunUntilLimit);

}  // namespace rivo::test
