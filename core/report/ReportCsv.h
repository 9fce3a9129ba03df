#pragma once

#include <string>

#include "core/report/ReportValue.h"

namespace rivo::report {

// One CSV table, header first: a row per unit and period ("unit" in the first
// field), then with every unit a row per period for the fleet ("fleet").
// Fields: row,unit,start,end,readings,count_1,yen_1,…,count_4,yen_4,count,yen,
// refunds (empty when not known),change_matchings,marks (kind:column;…),
// lowest_1…lowest_8 (empty without readings).
[[nodiscard]] std::string ReportCsv(const Report& report);

}  // namespace rivo::report
