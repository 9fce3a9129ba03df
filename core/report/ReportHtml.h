#pragma once

#include <string>

#include "core/report/ReportValue.h"

namespace rivo::report {

// A mark in the page's words, with its figures: what happened and how the
// sales were counted because of it.
[[nodiscard]] std::string MarkExplanation(const Mark& mark);

// The report as one self-contained page in Japanese (lang="ja"): no script,
// nothing fetched, readable offline and printable on A4. Per unit the
// periods' counts and yen per column with the total, refunds and change
// matchings, each mark numbered beside the figure it touches and explained
// beneath its period; the sales chart stacked by column; the tubes' coins
// with the times they ran low and a chart per tube against its reference
// count. With every unit, a table of units by period with the fleet's total
// and the fleet's chart. It shows nothing the text, CSV and JSON do not say.
[[nodiscard]] std::string ReportHtml(const Report& report);

}  // namespace rivo::report
