#pragma once

#include <string>

#include "core/report/ReportValue.h"

namespace rivo::report {

// The report as one JSON object ending in a line feed:
// {"by":"day","units":[{"unit":…,"periods":[{"start":…,"end":…,"readings":…,
//   "columns":[{"column":1,"count":…,"yen":…},…],"count":…,"yen":…,
//   "refunds":…|null,"changeMatchings":…,"marks":[{"time":…,"kind":…,…}],
//   "tubes":[{"tube":1,"lowest":…,"latest":…,"reference":…},…]|null}],
//   "columns":[…],"count":…,"yen":…,"tubes":[{"tube":1,"coin":10,
//   "refill":"automatic","latest":…,"reference":…,"belowReference":[…],
//   "empty":[…]},…]}],"fleet":{"periods":[…],"count":…,"yen":…}}
// Times in ISO 8601 with the local offset; "fleet" only with every unit.
[[nodiscard]] std::string ReportJson(const Report& report);

}  // namespace rivo::report
