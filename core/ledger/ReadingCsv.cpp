/*
 * Reads a CSV of readings into Reading records and writes records back out in the same columns.
 * Text is first split into records of fields; the first record that is not blank must be a
 * complete header, and its names then decide which field goes where, so columns may come in any
 * order. A later record becomes a reading or an error with its line number, and a single error
 * empties the readings. One table of column names and slots drives checking, reading and writing
 * alike.
 */
#include "core/ledger/ReadingCsv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "core/device/DeviceState.h"
#include "core/ledger/LedgerTime.h"

namespace rivo::ledger {
namespace {

using Slot = DeviceState;

// The single list behind the header check, the parser and the export: a column added here is at
// once required on import and written on export. The array's size is kSlotCount, so extra entries
// do not compile, while a forgotten one would leave an entry with an empty name.
constexpr std::array<CsvSlotColumn, kSlotCount> kSlotColumns = {{
    {"firmware", Slot::kFirmwareVersionSlot},
    {"price_1", Slot::kColumnPriceSlot},         {"price_2", Slot::kColumnPriceSlot + 1},
    {"price_3", Slot::kColumnPriceSlot + 2},     {"price_4", Slot::kColumnPriceSlot + 3},
    {"sales_1", Slot::kSalesCounterSlot},        {"sales_2", Slot::kSalesCounterSlot + 1},
    {"sales_3", Slot::kSalesCounterSlot + 2},    {"sales_4", Slot::kSalesCounterSlot + 3},
    {"total_sales", Slot::kTotalSalesSlot},      {"total_refunds", Slot::kTotalRefundsSlot},
    {"change_match_count", Slot::kChangeMatchCountSlot}, {"inserted", Slot::kInsertedAmountSlot},
    {"tube_1", Slot::kTubeCountSlot},            {"tube_2", Slot::kTubeCountSlot + 1},
    {"tube_3", Slot::kTubeCountSlot + 2},        {"tube_4", Slot::kTubeCountSlot + 3},
    {"tube_5", Slot::kTubeCountSlot + 4},        {"tube_6", Slot::kTubeCountSlot + 5},
    {"tube_7", Slot::kTubeCountSlot + 6},        {"tube_8", Slot::kTubeCountSlot + 7},
    {"reference_1", Slot::kReferenceCountSlot},     {"reference_2", Slot::kReferenceCountSlot + 1},
    {"reference_3", Slot::kReferenceCountSlot + 2}, {"reference_4", Slot::kReferenceCountSlot + 3},
    {"reference_5", Slot::kReferenceCountSlot + 4}, {"reference_6", Slot::kReferenceCountSlot + 5},
    {"reference_7", Slot::kReferenceCountSlot + 6}, {"reference_8", Slot::kReferenceCountSlot + 7},
    {"maximum_1", Slot::kMaximumCountSlot},      {"maximum_2", Slot::kMaximumCountSlot + 1},
    {"maximum_3", Slot::kMaximumCountSlot + 2},  {"maximum_4", Slot::kMaximumCountSlot + 3},
    {"maximum_5", Slot::kMaximumCountSlot + 4},  {"maximum_6", Slot::kMaximumCountSlot + 5},
    {"maximum_7", Slot::kMaximumCountSlot + 6},  {"maximum_8", Slot::kMaximumCountSlot + 7},
    {"option_1", Slot::kSalesOptionSlot},        {"option_2", Slot::kSalesOptionSlot + 1},
    {"option_3", Slot::kSalesOptionSlot + 2},    {"config_flags", Slot::kConfigFlagsSlot},
}};

constexpr std::string_view kUnit = "unit";
constexpr std::string_view kTime = "time";
constexpr std::string_view kPort = "port";
constexpr std::string_view kVersion = "version";

// One record of the file: its fields and the line it starts on.
struct Record {
  std::vector<std::string> fields;
  std::size_t line = 0;
  // Set when the text ended inside quotes; such a record has swallowed everything up to the end,
  // so it is always the last.
  bool unclosedQuote = false;
};

// Splits the text into records (RFC 4180: "" is a quote inside a quoted
// field, a quoted field may hold line breaks; CR LF ends a line as LF does).
[[nodiscard]] std::vector<Record> Records(std::string_view text) {
  std::vector<Record> records;
  std::size_t line = 1;
  std::size_t at = 0;
  while (at < text.size()) {
    // A record starts with one empty field, so an empty line gives a single empty field, which
    // Blank looks for, and the line a,b, gives three fields, the last one empty.
    Record record{{std::string()}, line, false};
    bool quoted = false;
    while (at < text.size()) {
      const char c = text[at++];
      if (quoted) {
        // Two quotes in a row stand for one and both are taken here; a lone one closes the quoted
        // part. The field "a""b" comes out as a"b.
        if (c == '"' && at < text.size() && text[at] == '"') {
          record.fields.back() += '"';
          ++at;
        } else if (c == '"') {
          quoted = false;
        } else {
          // Line breaks inside quotes count too, so that the number stays right for the records
          // after; this record keeps the line it began on.
          if (c == '\n') ++line;
          record.fields.back() += c;
        }
      } else if (c == '"') {
        quoted = true;
      } else if (c == ',') {
        record.fields.emplace_back();
      } else if (c == '\n') {
        ++line;
        break;
      } else if (c != '\r' || (at < text.size() && text[at] != '\n')) {
        // A CR is dropped only before a LF or at the very end of the text; elsewhere it is kept as
        // part of the field.
        record.fields.back() += c;
      }
    }
    record.unclosedQuote = quoted;
    records.push_back(std::move(record));
  }
  return records;
}

[[nodiscard]] bool Blank(const Record& record) {
  return record.fields.size() == 1 && record.fields[0].empty() && !record.unclosedQuote;
}

[[nodiscard]] std::optional<std::int32_t> WholeNumber(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so the end is checked too: "12a"
  // and "1.5" are refused, as are a leading plus or blank and numbers beyond 32 bits.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

[[nodiscard]] std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Where each named column is in the header; npos for one that is not there.
class HeaderColumns {
 public:
  // The errors of the header, empty when it holds every column once.
  [[nodiscard]] std::vector<std::string> read(const std::vector<std::string>& names) {
    std::vector<std::string> errors;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (!known(names[i])) {
        errors.push_back("unknown column " + Quoted(names[i]));
      } else if (std::find(names.begin(), names.begin() + static_cast<long>(i), names[i]) !=
                 names.begin() + static_cast<long>(i)) {
        errors.push_back("column " + Quoted(names[i]) + " twice");
      }
    }
    std::string missing;
    for (auto name : required()) {
      if (std::find(names.begin(), names.end(), name) == names.end()) (missing += missing.empty() ? "" : ", ") += name;
    }
    if (!missing.empty()) errors.push_back("no column " + missing);
    names_ = names;
    return errors;
  }
  // Once read has found no errors, npos can come back only for the unit column, as the other known
  // ones are required.
  [[nodiscard]] std::size_t at(std::string_view name) const {
    const auto found = std::find(names_.begin(), names_.end(), name);
    return found == names_.end() ? std::string_view::npos : static_cast<std::size_t>(found - names_.begin());
  }
  [[nodiscard]] const std::vector<std::string>& names() const { return names_; }

 private:
  [[nodiscard]] static std::vector<std::string_view> required() {
    std::vector<std::string_view> names{kTime, kPort, kVersion};
    for (const auto& column : kSlotColumns) names.push_back(column.name);
    return names;
  }
  [[nodiscard]] static bool known(std::string_view name) {
    const auto names = required();
    return name == kUnit || std::find(names.begin(), names.end(), name) != names.end();
  }
  std::vector<std::string> names_;
};

// The reading of one line, or what is wrong with it.
[[nodiscard]] std::optional<Reading> ReadingOf(const Record& record, const HeaderColumns& header,
                                               const CsvUnitNaming& naming, std::string& error) {
  const auto& fields = record.fields;
  // Must come first: the lookups below index fields by header position, and equal sizes keep them
  // in range.
  if (fields.size() != header.names().size()) {
    error = std::to_string(fields.size()) + " fields where the header has " + std::to_string(header.names().size());
    return std::nullopt;
  }
  Reading reading;
  const std::string& time = fields[header.at(kTime)];
  const auto stamped = ParseIsoTime(time);
  if (!stamped) {
    error = "time " + Quoted(time) + " is not a time such as 2024-05-01T09:30:00+09:00";
    return std::nullopt;
  }
  reading.time = stamped->time;
  reading.utcOffsetSeconds = stamped->utcOffsetSeconds;
  reading.port = fields[header.at(kPort)];
  reading.versionText = fields[header.at(kVersion)];
  for (const auto& column : kSlotColumns) {
    const std::string& text = fields[header.at(column.name)];
    const auto value = WholeNumber(text);
    if (!value) {
      error = std::string(column.name) + " " + Quoted(text) + " is not a whole number";
      return std::nullopt;
    }
    reading.state.slot[static_cast<std::size_t>(column.slot)] = *value;
  }
  const std::size_t unitColumn = header.at(kUnit);
  // An explicit name wins over the file's column, and the column over the fallback: host till and
  // port COM3 give till/COM3. An empty unit cell counts as none, line by line.
  if (!naming.unit.empty()) {
    reading.unit = naming.unit;
  } else if (unitColumn != std::string_view::npos && !fields[unitColumn].empty()) {
    reading.unit = fields[unitColumn];
  } else {
    reading.unit = naming.hostName + "/" + reading.port;
  }
  return reading;
}

[[nodiscard]] std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  // Quotes inside are doubled, which Records undoes: a,"b is written as "a,""b".
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

std::span<const CsvSlotColumn> CsvSlotColumns() { return kSlotColumns; }

ParsedCsv ParseReadingCsv(std::string_view text, const CsvUnitNaming& naming) {
  // A spreadsheet that saved the log again may have put a byte order mark first.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  ParsedCsv parsed;
  HeaderColumns header;
  bool haveHeader = false;
  for (const Record& record : Records(text)) {
    if (Blank(record)) continue;
    if (record.unclosedQuote) {
      parsed.errors.push_back({record.line, "a quoted field is not closed"});
      continue;
    }
    if (!haveHeader) {
      for (auto& error : header.read(record.fields)) parsed.errors.push_back({record.line, std::move(error)});
      if (!parsed.errors.empty()) return parsed;
      haveHeader = true;
      continue;
    }
    // Compared with the whole header, so a repeat must have the same columns in the same order to
    // be passed over.
    if (record.fields == header.names()) continue;
    std::string error;
    if (auto reading = ReadingOf(record, header, naming, error)) {
      parsed.readings.push_back(std::move(*reading));
    } else {
      parsed.errors.push_back({record.line, std::move(error)});
    }
  }
  // An empty text gets this error; an unclosed quote has already been reported and does not get a
  // second one.
  if (!haveHeader && parsed.errors.empty()) parsed.errors.push_back({1, "no header line"});
  if (!parsed.errors.empty()) parsed.readings.clear();
  return parsed;
}

std::string LedgerCsvHeader() {
  // These four names must match the constants that the header check looks up, and their order the
  // fields LedgerCsvLine writes.
  std::string line = "unit,time,port,version";
  for (const auto& column : kSlotColumns) (line += ",") += column.name;
  return line + "\n";
}

// The offset is written with the time so that an import restores both, and the text fields go
// through CsvField because a unit or port may hold a comma.
std::string LedgerCsvLine(const Reading& reading) {
  std::string line = CsvField(reading.unit) + "," + FormatIsoTime({reading.time, reading.utcOffsetSeconds}) + "," +
                     CsvField(reading.port) + "," + CsvField(reading.versionText);
  for (const auto& column : kSlotColumns) {
    (line += ",") += std::to_string(reading.state.slot[static_cast<std::size_t>(column.slot)]);
  }
  return line + "\n";
}

}  // namespace rivo::ledger
