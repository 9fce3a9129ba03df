#pragma once

#include <string>

#include "core/device/Fields.h"

namespace rivo {

// The text of the box that reports the unit's answer to the start of change
// matching and asks the operator to refill (OK) or to end without refilling
// (Cancel). One line per figure; the refunds line is always there, a tube
// only when coins are short in it.
[[nodiscard]] std::string ChangeMatchReportText(const ChangeMatchReport& report);

// The report's figures and the warning not to operate the unit while it pays
// out, without the instructions for the box's buttons: for a front end that
// asks its own way.
[[nodiscard]] std::string ChangeMatchFiguresText(const ChangeMatchReport& report);

}  // namespace rivo
