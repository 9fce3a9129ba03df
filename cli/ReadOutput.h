#pragma once

#include <string>

#include "cli/UnitReading.h"

namespace rivo::cli {

// The three forms of a full read on standard output. Money in yen, counters as
// the unit holds them (12345, not the window's four-digit 2345).

// Aligned lines for a person at a terminal.
[[nodiscard]] std::string FormatTable(const UnitReading& reading);

// One JSON object with named fields, numbers as numbers; ends in a line feed.
[[nodiscard]] std::string FormatJson(const UnitReading& reading);

// The CSV header row and one data row, each ending in a line feed. Fields
// holding a comma, a quote or a line break are quoted.
[[nodiscard]] std::string CsvHeader();
[[nodiscard]] std::string CsvRow(const UnitReading& reading);

}  // namespace rivo::cli
