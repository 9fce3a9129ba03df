// A CSV log as `rivo-cli ledger import` reads it: any bytes give the readings
// or the lines that are wrong, never both. Every error names a line of the
// text and says why. Readings taken, exported as the ledger's CSV and read
// again, are the same readings. Reading the same bytes twice gives the same
// outcome.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ledger/ReadingCsv.h"
#include "fuzz/Check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const rivo::ledger::CsvUnitNaming naming{"", "shop-pc"};
  const rivo::ledger::ParsedCsv parsed = rivo::ledger::ParseReadingCsv(text, naming);
  const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (!parsed.errors.empty()) {
    FUZZ_CHECK(parsed.readings.empty());
    for (const rivo::ledger::CsvLineError& error : parsed.errors) {
      FUZZ_CHECK(error.line >= 1 && error.line <= lines);
      FUZZ_CHECK(!error.message.empty());
    }
  } else {
    std::string exported = rivo::ledger::LedgerCsvHeader();
    for (const auto& reading : parsed.readings) exported += rivo::ledger::LedgerCsvLine(reading);
    const rivo::ledger::ParsedCsv again = rivo::ledger::ParseReadingCsv(exported, {"", "other-pc"});
    FUZZ_CHECK(again.errors.empty());
    FUZZ_CHECK(again.readings == parsed.readings);
  }
  const rivo::ledger::ParsedCsv twice = rivo::ledger::ParseReadingCsv(text, naming);
  FUZZ_CHECK(twice.errors == parsed.errors && twice.readings == parsed.readings);
  return 0;
}
