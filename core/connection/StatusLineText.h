#pragma once

#include <string>

#include "core/link/Reply.h"

namespace rivo {

// The unit's operating state as the status line shows it, from the status of
// the poll's "RVP" exchange.
[[nodiscard]] std::string StatusLineText(ReplyStatus status);

}  // namespace rivo
