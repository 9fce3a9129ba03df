#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ledger/LedgerRecords.h"

namespace rivo::ledger {

// The CSV that `read --csv` and `read --append` write: time, port, version,
// then these slots in this order. The ledger's CSV export writes the same
// columns with a `unit` column first, so that it can be imported again.
struct CsvSlotColumn {
  std::string_view name;
  int slot;
};
[[nodiscard]] std::span<const CsvSlotColumn> CsvSlotColumns();

// Whose readings the lines of a CSV without a unit column are.
struct CsvUnitNaming {
  std::string unit;      // --unit NAME; empty: the file's unit column, else hostName/port of each line
  std::string hostName;  // this PC's name

  friend bool operator==(const CsvUnitNaming&, const CsvUnitNaming&) = default;
};

struct CsvLineError {
  std::size_t line = 0;  // 1 for the header; a quoted field over several lines counts from where it starts
  std::string message;   // what is wrong, without the line number

  friend bool operator==(const CsvLineError&, const CsvLineError&) = default;
};

// Every line read, or the lines that are wrong: a file is taken whole or not
// at all, so `readings` is empty when `errors` is not. Blank lines and the
// header repeated (logs put one after another) are passed over; a time must
// carry its offset, a number must be a whole 32-bit one.
struct ParsedCsv {
  std::vector<Reading> readings;
  std::vector<CsvLineError> errors;
};
[[nodiscard]] ParsedCsv ParseReadingCsv(std::string_view text, const CsvUnitNaming& naming);

// The ledger's readings as CSV: the header and one line per reading, each
// ending in a line feed; a field holding a comma, a quote or a line break is
// quoted.
[[nodiscard]] std::string LedgerCsvHeader();
[[nodiscard]] std::string LedgerCsvLine(const Reading& reading);

}  // namespace rivo::ledger
