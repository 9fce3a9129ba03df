/*
 * Formats one full reading as a table for people, as JSON, or as a CSV header and row. The figures
 * in all three come from the reading's slot array through one accessor, which adds an index to the
 * start of a block. The CSV header and row are cut from one list of named columns, so that they
 * agree in order and number. Columns and tubes count from 1 in the output and from 0 in the slots.
 */
#include "cli/ReadOutput.h"

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/OptionNames.h"
#include "core/device/OptionEntry.h"

namespace rivo::cli {
namespace {

// Nothing here checks the sum: `index` must stay within the block that starts at `slot`, or a
// figure of another block is read.
[[nodiscard]] std::int32_t At(const UnitReading& reading, int slot, int index = 0) {
  return reading.state.slot[static_cast<std::size_t>(slot + index)];
}

// Joined by index with the count, reference and maximum slots, so the table's order must be that
// of the slots.
struct TubeName {
  const char* refill;  // "automatic" or "manual"
  int coin;            // yen
};

// Tube index order: automatically refilled 10, 50, 100, 500 yen, then the
// manually refilled ones.
constexpr std::array<TubeName, kTubeCount> kTubes{{
    {"automatic", 10}, {"automatic", 50}, {"automatic", 100}, {"automatic", 500},
    {"manual", 10}, {"manual", 50}, {"manual", 100}, {"manual", 500},
}};

// The bit says "off", so flags of 0 mean that matching is in use. The other bits of the slot are
// ignored.
[[nodiscard]] bool AutoChangeMatchOff(const UnitReading& reading) {
  return (At(reading, DeviceState::kConfigFlagsSlot) & kAutoChangeMatchOff) != 0;
}

// Text is quoted only if it holds a comma, a quote or a line break, and inner quotes are doubled:
// a,"b" becomes "a,""b""".
[[nodiscard]] std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// The CSV columns in order: the name in the header and the text of one row.
struct CsvColumn {
  std::string name;
  std::string value;
};

// Serves the header and the row alike, so a column added or moved here changes both together.
// Output saved earlier keeps the old layout, which matters to anyone who appends rows to it.
[[nodiscard]] std::vector<CsvColumn> CsvColumns(const UnitReading& reading) {
  std::vector<CsvColumn> columns{
      {"time", reading.timeStamp},
      {"port", reading.port},
      {"version", reading.versionText},
      {"firmware", std::to_string(At(reading, DeviceState::kFirmwareVersionSlot))},
  };
  auto number = [&](std::string name, int slot, int index = 0) {
    columns.push_back({std::move(name), std::to_string(At(reading, slot, index))});
  };
  for (int c = 0; c < kColumnCount; ++c) number("price_" + std::to_string(c + 1), DeviceState::kColumnPriceSlot, c);
  for (int c = 0; c < kColumnCount; ++c) number("sales_" + std::to_string(c + 1), DeviceState::kSalesCounterSlot, c);
  number("total_sales", DeviceState::kTotalSalesSlot);
  number("total_refunds", DeviceState::kTotalRefundsSlot);
  number("change_match_count", DeviceState::kChangeMatchCountSlot);
  number("inserted", DeviceState::kInsertedAmountSlot);
  for (int t = 0; t < kTubeCount; ++t) number("tube_" + std::to_string(t + 1), DeviceState::kTubeCountSlot, t);
  for (int t = 0; t < kTubeCount; ++t) {
    number("reference_" + std::to_string(t + 1), DeviceState::kReferenceCountSlot, t);
  }
  for (int t = 0; t < kTubeCount; ++t) number("maximum_" + std::to_string(t + 1), DeviceState::kMaximumCountSlot, t);
  for (int o = 0; o < kOptionCount; ++o) number("option_" + std::to_string(o + 1), DeviceState::kSalesOptionSlot, o);
  number("config_flags", DeviceState::kConfigFlagsSlot);
  return columns;
}

// `pick` chooses the name or the value of each column; the separators and quoting are the same for
// both.
template <typename Pick>
[[nodiscard]] std::string CsvLine(const UnitReading& reading, Pick pick) {
  std::string line;
  for (const CsvColumn& column : CsvColumns(reading)) {
    // An empty line marks the first column, so that column must have text: with an empty time
    // stamp the comma after it would be missing and the row would shift by one field.
    if (!line.empty()) line += ',';
    line += CsvField(pick(column));
  }
  return line + "\n";
}

// The width counts bytes. Text that already fills it is neither cut nor given a space, so widths
// must leave room for the gap.
[[nodiscard]] std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// What an option's value means: an entry of its list in the window, or none.
[[nodiscard]] std::string OptionMeaning(int option, std::int32_t value) {
  // `option` counts from 0 but the entry count is asked for by a number from 1. Checking first
  // matters because the cases below would otherwise put words to any value that is not 0.
  if (OptionEntryFor(value, OptionEntryCount(option + 1)) < 0) return "no such entry";
  switch (option) {
    // A listed value of 3 reads "up to 3 times"; 0 stands for no limit, not for no sales.
    case 0: return value == 0 ? "without limit" : "up to " + std::to_string(value) + " times";
    case 1: return value == 0 ? "buzzer on" : "buzzer off";
    // Takes every index from 2 up, so a further option would need a case of its own.
    default: return value == 0 ? "prices in 10-yen steps" : "prices in 100-yen steps";
  }
}

}  // namespace

std::string FormatTable(const UnitReading& reading) {
  std::string text;
  // The longest label, "Total refunds (yen)", has 19 characters, so 22 leaves at least three
  // spaces before the value.
  auto line = [&](const std::string& label, const std::string& value) { text += Padded(label, 22) + value + "\n"; };
  line("Port", reading.port);
  line("Version", reading.versionText + " (" + std::to_string(At(reading, DeviceState::kFirmwareVersionSlot)) + ")");
  text += "\nColumn  Price (yen)  Sales counter\n";
  for (int c = 0; c < kColumnCount; ++c) {
    // The widths 8 and 13 are those of "Column  " and "Price (yen)  " in the heading, so the two
    // must change together. The last figure is not padded, which leaves no spaces at the line's
    // end.
    text += Padded(std::to_string(c + 1), 8) + Padded(std::to_string(At(reading, DeviceState::kColumnPriceSlot, c)), 13) +
            std::to_string(At(reading, DeviceState::kSalesCounterSlot, c)) + "\n";
  }
  text += "\n";
  line("Total sales (yen)", std::to_string(At(reading, DeviceState::kTotalSalesSlot)));
  line("Total refunds (yen)", std::to_string(At(reading, DeviceState::kTotalRefundsSlot)));
  line("Change matchings", std::to_string(At(reading, DeviceState::kChangeMatchCountSlot)));
  line("Inserted (yen)", std::to_string(At(reading, DeviceState::kInsertedAmountSlot)));
  text += "\nTube               Coins  Reference  Maximum\n";
  for (int t = 0; t < kTubeCount; ++t) {
    // For t = 5 this gives "6 manual 50". The widths below, 19, 7 and 11, again match the
    // heading's parts.
    const std::string name = std::to_string(t + 1) + " " + kTubes[static_cast<std::size_t>(t)].refill + " " +
                             std::to_string(kTubes[static_cast<std::size_t>(t)].coin);
    text += Padded(name, 19) + Padded(std::to_string(At(reading, DeviceState::kTubeCountSlot, t)), 7) +
            Padded(std::to_string(At(reading, DeviceState::kReferenceCountSlot, t)), 11) +
            std::to_string(At(reading, DeviceState::kMaximumCountSlot, t)) + "\n";
  }
  text += "\n";
  for (int o = 0; o < kOptionCount; ++o) {
    // The raw value is printed beside its meaning, so a value with no entry in the list can still
    // be read.
    const std::int32_t value = At(reading, DeviceState::kSalesOptionSlot, o);
    line("Option " + std::to_string(o + 1), std::to_string(value) + " (" + OptionMeaning(o, value) + ")");
  }
  line("Change matching", AutoChangeMatchOff(reading) ? "set not to be used" : "in use");
  return text;
}

// The ordered type keeps keys in the order they are added; the plain json type would sort them by
// name.
std::string FormatJson(const UnitReading& reading) {
  using nlohmann::ordered_json;
  ordered_json columns = ordered_json::array();
  for (int c = 0; c < kColumnCount; ++c) {
    // A braced list of key and value pairs becomes one object, so each pass adds a single element
    // to the array.
    columns.push_back({{"column", c + 1},
                       {"price", At(reading, DeviceState::kColumnPriceSlot, c)},
                       {"salesCounter", At(reading, DeviceState::kSalesCounterSlot, c)}});
  }
  ordered_json tubes = ordered_json::array();
  for (int t = 0; t < kTubeCount; ++t) {
    const TubeName& name = kTubes[static_cast<std::size_t>(t)];
    tubes.push_back({{"tube", t + 1},
                     {"refill", name.refill},
                     {"coin", name.coin},
                     {"count", At(reading, DeviceState::kTubeCountSlot, t)},
                     {"reference", At(reading, DeviceState::kReferenceCountSlot, t)},
                     {"maximum", At(reading, DeviceState::kMaximumCountSlot, t)}});
  }
  // Made an object from the start, so that it would print as {} and not as null if there were no
  // options.
  ordered_json options = ordered_json::object();
  for (int o = 0; o < kOptionCount; ++o) {
    // Here the options go by name, not by number as in the table and the CSV, so kOptionNames
    // needs an entry for each of them in slot order.
    options[kOptionNames[static_cast<std::size_t>(o)]] = At(reading, DeviceState::kSalesOptionSlot, o);
  }
  // The flags go out both raw and as the one decoded setting, so a reader can get at the other
  // bits too.
  const ordered_json object = {
      {"time", reading.timeStamp},
      {"port", reading.port},
      {"version", reading.versionText},
      {"firmware", At(reading, DeviceState::kFirmwareVersionSlot)},
      {"columns", columns},
      {"totalSales", At(reading, DeviceState::kTotalSalesSlot)},
      {"totalRefunds", At(reading, DeviceState::kTotalRefundsSlot)},
      {"changeMatchCount", At(reading, DeviceState::kChangeMatchCountSlot)},
      {"insertedAmount", At(reading, DeviceState::kInsertedAmountSlot)},
      {"tubes", tubes},
      {"options", options},
      {"configFlags", At(reading, DeviceState::kConfigFlagsSlot)},
      {"autoChangeMatchOff", AutoChangeMatchOff(reading)},
  };
  // Replace, not throw, on bytes of a version text that are not UTF-8.
  return object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// The names do not depend on the reading, so a default one will do. Its slots are still read while
// the columns are built, and the values are then dropped.
std::string CsvHeader() {
  return CsvLine(UnitReading{}, [](const CsvColumn& column) { return column.name; });
}

// Ends in a line feed like the header, so the two can be written one after the other as they are.
std::string CsvRow(const UnitReading& reading) {
  return CsvLine(reading, [](const CsvColumn& column) { return column.value; });
}

}  // namespace rivo::cli
