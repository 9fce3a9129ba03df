#pragma once

#include <string>

#include "core/report/ReportValue.h"

namespace rivo::report {

// How a period is named in a table: "2026-12-17" for a day, the Monday
// "2026-12-14" for a week, "2026-12" for a month.
[[nodiscard]] std::string PeriodLabel(const Period& period, PeriodLength length);

// One mark in a sentence for a person: "column 2 passed 65535: 65535 -> 3,
// counted 4 sales".
[[nodiscard]] std::string MarkSentence(const Mark& mark);

// Aligned tables for a person at a terminal: per unit the periods with the
// count and yen of each column, the total, refunds and change matchings, each
// period's marks beneath it, the fewest coins per tube and period, the
// tubes' latest counts and the times they ran low; then the fleet's total.
[[nodiscard]] std::string ReportText(const Report& report);

}  // namespace rivo::report
