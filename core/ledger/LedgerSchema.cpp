/*
 * Builds the SQL text for both databases and converts between records and rows. The column lists,
 * the placeholders and the rows from ReadingRow and EventRow all follow one order, and values are
 * matched to columns by position alone, so a change to one of them has to be made in the others
 * and in ReadingFromRow and EventFromRow. The dialect changes the placeholders and the table
 * layout, while the shape of the shared queries stays the same. The packed statements are for
 * PostgreSQL only, and UnpackSlots decodes the column they select.
 */
#include "core/ledger/LedgerSchema.h"

#include <array>
#include <cstddef>

#include "core/ledger/ReadingCsv.h"

namespace rivo::ledger {
namespace {

struct EventKindText {
  EventKind kind;
  std::string_view name;
};

// These names are stored in the events table. Changing one makes EventKindNamed return empty for
// rows already written, and a new EventKind without an entry here would be stored as an empty
// text.
constexpr std::array<EventKindText, 4> kEventKinds = {{
    {EventKind::CountersCleared, "countersCleared"},
    {EventKind::ChangeMatching, "changeMatching"},
    {EventKind::ChangeMatchingWithRefill, "changeMatchingWithRefill"},
    {EventKind::SettingsApplied, "settingsApplied"},
}};

constexpr std::string_view kReadingKeyColumns = "unit, time_ms, utc_offset_s, port, version_text";
constexpr std::string_view kEventColumns = "unit, time_ms, utc_offset_s, kind, reading_before_ms, reading_after_ms";
// Five leading columns and 41 slots make 46 parameters for each reading.
constexpr std::size_t kReadingColumnCount = 5 + kSlotCount;
constexpr std::size_t kEventColumnCount = 6;

// Both dialects number their parameters from 1: the third is "?3" in SQLite and "$3" in
// PostgreSQL.
[[nodiscard]] std::string Placeholder(SqlDialect dialect, std::size_t number) {
  return (dialect == SqlDialect::Sqlite ? "?" : "$") + std::to_string(number);
}

[[nodiscard]] std::string Placeholders(SqlDialect dialect, std::size_t count) {
  std::string list;
  for (std::size_t n = 1; n <= count; ++n) list += (n > 1 ? ", " : "") + Placeholder(dialect, n);
  return list;
}

[[nodiscard]] std::string ReadingColumns() {
  std::string columns(kReadingKeyColumns);
  for (int slot = 0; slot < kSlotCount; ++slot) (columns += ", ") += SlotColumnName(slot);
  return columns;
}

// Binds unit, from and to as parameters 1 to 3. The upper bound is exclusive, so two ranges that
// meet at a time never both return the reading at it.
[[nodiscard]] std::string WhereInRange(SqlDialect dialect) {
  return " WHERE unit = " + Placeholder(dialect, 1) + " AND time_ms >= " + Placeholder(dialect, 2) +
         " AND time_ms < " + Placeholder(dialect, 3);
}

[[nodiscard]] std::string InRange(SqlDialect dialect) { return WhereInRange(dialect) + " ORDER BY time_ms"; }

// Version 1: readings keyed by unit and time, every slot a column of its own so
// that a query can read them by name; events keyed by unit, time and kind.
[[nodiscard]] std::vector<std::string> FirstLayout(SqlDialect dialect) {
  // SQLite's INTEGER holds 64 bits but PostgreSQL's only 32, too few for milliseconds since 1970.
  const std::string bigInteger = dialect == SqlDialect::Sqlite ? "INTEGER" : "BIGINT";
  std::string readings = "CREATE TABLE readings (unit TEXT NOT NULL, time_ms " + bigInteger +
                         " NOT NULL, utc_offset_s INTEGER NOT NULL, port TEXT NOT NULL, version_text TEXT NOT NULL";
  for (int slot = 0; slot < kSlotCount; ++slot) ((readings += ", ") += SlotColumnName(slot)) += " INTEGER NOT NULL";
  // SQLite keeps such a table in key order: a unit's readings lie together in
  // time order, read in one sweep.
  readings += dialect == SqlDialect::Sqlite ? ", PRIMARY KEY (unit, time_ms)) WITHOUT ROWID" : ", PRIMARY KEY (unit, time_ms))";
  // With the kind in the key, two events of different kinds can share a millisecond. The two
  // reading times may be NULL because not every event has readings around it.
  const std::string events = "CREATE TABLE events (unit TEXT NOT NULL, time_ms " + bigInteger +
                             " NOT NULL, utc_offset_s INTEGER NOT NULL, kind TEXT NOT NULL, reading_before_ms " +
                             bigInteger + ", reading_after_ms " + bigInteger + ", PRIMARY KEY (unit, time_ms, kind))";
  return {readings, events};
}

// PostgreSQL's version 2: the figures packed into one value the server keeps
// in step with the named columns (int4send gives an integer's four
// big-endian bytes). The table is written anew once, in the migration's
// transaction.
[[nodiscard]] std::vector<std::string> PackedSlots(SqlDialect dialect) {
  if (dialect != SqlDialect::PostgreSql) return {};
  std::string packed;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    ((packed += slot > 0 ? " || int4send(" : "int4send(") += SlotColumnName(slot)) += ")";
  }
  // Each slot adds four bytes in slot order, so slot n starts at byte 4n and the whole value is
  // 164 bytes long. UnpackSlots depends on exactly this layout.
  return {"ALTER TABLE readings ADD COLUMN slots BYTEA GENERATED ALWAYS AS (" + packed + ") STORED"};
}

// Not the unit: the query names it.
[[nodiscard]] std::string PackedReadingColumns() { return "time_ms, utc_offset_s, port, version_text, slots"; }

[[nodiscard]] std::string SelectInRange(const std::string& columns, SqlDialect dialect) {
  return "SELECT " + columns + " FROM readings" + InRange(dialect);
}

[[nodiscard]] std::string SelectLastBefore(const std::string& columns, SqlDialect dialect) {
  return "SELECT " + columns + " FROM readings WHERE unit = " + Placeholder(dialect, 1) + " AND time_ms < " +
         Placeholder(dialect, 2) + " ORDER BY time_ms DESC LIMIT 1";
}

}  // namespace

std::vector<std::string> MigrationStatements(SqlDialect dialect, int version) {
  switch (version) {
    case 1: return FirstLayout(dialect);
    case 2: return PackedSlots(dialect);
    default: return {};
  }
}

// Needs at least one row, since a VALUES without a list is not valid SQL. PostgreSQL accepts at
// most 65535 parameters in a statement, which at 46 a reading allows 1424 rows.
std::string InsertReadingsSql(SqlDialect dialect, std::size_t rows) {
  std::string sql = "INSERT INTO readings (" + ReadingColumns() + ") VALUES ";
  for (std::size_t row = 0; row < rows; ++row) {
    sql += row > 0 ? ", (" : "(";
    for (std::size_t column = 1; column <= kReadingColumnCount; ++column) {
      // The numbering runs on across rows: column 1 of the second reading is 1 * 46 + 1 = 47,
      // which matches rows bound one after the other.
      sql += (column > 1 ? ", " : "") + Placeholder(dialect, row * kReadingColumnCount + column);
    }
    sql += ")";
  }
  // A row whose key is already there is skipped without an error and the stored one stays as it
  // is, so importing the same readings twice changes nothing.
  return sql + " ON CONFLICT DO NOTHING";
}

std::string SelectReadingsSql(SqlDialect dialect) { return SelectInRange(ReadingColumns(), dialect); }

std::string CountReadingsSql(SqlDialect dialect) {
  return "SELECT count(*) FROM readings" + WhereInRange(dialect);
}

std::string SelectReadingBeforeSql(SqlDialect dialect) { return SelectLastBefore(ReadingColumns(), dialect); }

std::string SelectPackedReadingsSql() { return SelectInRange(PackedReadingColumns(), SqlDialect::PostgreSql); }

std::string SelectPackedReadingBeforeSql() {
  return SelectLastBefore(PackedReadingColumns(), SqlDialect::PostgreSql);
}

std::optional<std::array<std::int32_t, kSlotCount>> UnpackSlots(std::string_view bytes) {
  constexpr std::size_t kSlotBytes = 4;
  // Any other length would shift or cut off figures, so it is refused as a whole.
  if (bytes.size() != kSlotBytes * kSlotCount) return std::nullopt;
  std::array<std::int32_t, kSlotCount> slots{};
  for (std::size_t slot = 0; slot < slots.size(); ++slot) {
    std::uint32_t value = 0;
    for (std::size_t n = 0; n < kSlotBytes; ++n) {
      // Takes the highest byte first: 00 00 01 2C becomes 300. The cast to unsigned char keeps a
      // byte such as FF from being sign-extended and overwriting the bytes already gathered.
      value = (value << 8) | static_cast<unsigned char>(bytes[slot * kSlotBytes + n]);
    }
    slots[slot] = static_cast<std::int32_t>(value);
  }
  return slots;
}

std::string InsertEventSql(SqlDialect dialect) {
  return "INSERT INTO events (" + std::string(kEventColumns) + ") VALUES (" +
         Placeholders(dialect, kEventColumnCount) + ") ON CONFLICT DO NOTHING";
}

std::string SelectEventsSql(SqlDialect dialect) {
  // Events of the same millisecond are ordered by the stored name of their kind, so their order
  // does not vary between loads.
  return "SELECT " + std::string(kEventColumns) + " FROM events" + InRange(dialect) + ", kind";
}

// The readings' units found by stepping through the key from each unit to the
// next, a few index lookups each, not by reading every reading: a fleet's
// year is most of a million rows. Events are few.
std::string SelectUnitsSql() {
  // With units A and B the steps yield A, B and then NULL, which ends the recursion and is
  // filtered out at the end. An empty table yields NULL at once. The last UNION, without ALL,
  // drops units found in both tables.
  return "WITH RECURSIVE known(unit) AS (SELECT min(unit) FROM readings UNION ALL "
         "SELECT (SELECT min(unit) FROM readings WHERE unit > known.unit) FROM known WHERE known.unit IS NOT NULL) "
         "SELECT unit FROM known WHERE unit IS NOT NULL UNION SELECT unit FROM events";
}

// The CSV's names serve as column names too, so renaming one there would make these statements ask
// for a column that existing ledgers lack. A slot without an entry gives an empty name.
std::string_view SlotColumnName(int slot) {
  for (const auto& column : CsvSlotColumns()) {
    if (column.slot == slot) return column.name;
  }
  return {};
}

std::string_view EventKindName(EventKind kind) {
  for (const auto& entry : kEventKinds) {
    if (entry.kind == kind) return entry.name;
  }
  return {};
}

std::optional<EventKind> EventKindNamed(std::string_view name) {
  for (const auto& entry : kEventKinds) {
    if (entry.name == name) return entry.kind;
  }
  return std::nullopt;
}

std::vector<SqlValue> ReadingRow(const Reading& reading) {
  std::vector<SqlValue> row{reading.unit, std::int64_t{reading.time}, std::int64_t{reading.utcOffsetSeconds},
                            reading.port, reading.versionText};
  // Widened to 64 bits because that is the only number type SqlValue holds.
  for (auto value : reading.state.slot) row.emplace_back(std::int64_t{value});
  return row;
}

std::vector<SqlValue> EventRow(const Event& event) {
  auto optional = [](const std::optional<UtcMilliseconds>& time) {
    // A missing time becomes NULL and not 0, since 0 is itself a valid time.
    return time ? SqlValue(std::int64_t{*time}) : SqlValue(std::monostate{});
  };
  return {event.unit, std::int64_t{event.time}, std::int64_t{event.utcOffsetSeconds},
          std::string(EventKindName(event.kind)), optional(event.readingBefore), optional(event.readingAfter)};
}

}  // namespace rivo::ledger
