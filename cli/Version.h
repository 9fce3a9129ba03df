#pragma once

#include <string_view>

namespace rivo::cli {

// The project's version, handed down by the build from project(VERSION).
inline constexpr std::string_view kVersion = RIVO_VERSION;

}  // namespace rivo::cli
