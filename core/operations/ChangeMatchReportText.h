#pragma once

#include <string>

#include "core/device/Fields.h"

namespace rivo {

// The text of the box that reports the unit's answer to the start of change
// matching and asks the operator to refill (OK) or to end without refilling
// (Cancel). One line per figure; the refunds line is always there, a tube
// only when coins are short in it.
[[nodiscard]] std::string ChangeMatchReportText(const ChangeMatchReport& report);

}  // namespace rivo
