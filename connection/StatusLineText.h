#pragma once

#include <QString>

#include "link/Reply.h"

namespace rivo {

// The unit's operating state as the status line shows it, from the status of
// the poll's "RVP" exchange.
[[nodiscard]] QString StatusLineText(ReplyStatus status);

}  // namespace rivo
