#pragma once

#include <string_view>

#include "ProgramVersion.h"

namespace rivo::cli {

// The project's version, the one every program prints.
inline constexpr std::string_view kVersion = kProgramVersion;

}  // namespace rivo::cli
