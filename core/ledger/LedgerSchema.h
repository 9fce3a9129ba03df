#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/ledger/LedgerRecords.h"

namespace rivo::ledger {

// The two databases differ in a type name and in how a parameter is written.
enum class SqlDialect { Sqlite, PostgreSql };

// The layout this program writes and reads in each database. A ledger with a
// higher number was written by a newer program and is refused; a lower one is
// brought up to this by the migrations, each in one transaction. PostgreSQL's
// second layout adds the readings' packed figures (SelectPackedReadingsSql);
// SQLite's file has no need of them and keeps its first.
[[nodiscard]] constexpr int SchemaVersion(SqlDialect dialect) { return dialect == SqlDialect::Sqlite ? 1 : 2; }

// The statements that take a ledger from version `version - 1` to `version`
// (1 ≤ version ≤ SchemaVersion(dialect)). Fixed text: no value ever goes into it.
[[nodiscard]] std::vector<std::string> MigrationStatements(SqlDialect dialect, int version);

// Statements with parameters: the values are bound, never written into the text.
// `rows` readings: the values of ReadingRow, one reading after the other.
[[nodiscard]] std::string InsertReadingsSql(SqlDialect dialect, std::size_t rows);
[[nodiscard]] std::string SelectReadingsSql(SqlDialect dialect);  // unit, from, to; columns as ReadingRow
[[nodiscard]] std::string CountReadingsSql(SqlDialect dialect);  // unit, from, to; one count
[[nodiscard]] std::string SelectReadingBeforeSql(SqlDialect dialect);  // unit, time; columns as ReadingRow
[[nodiscard]] std::string InsertEventSql(SqlDialect dialect);     // the values of EventRow, in order
[[nodiscard]] std::string SelectEventsSql(SqlDialect dialect);    // unit, from, to; columns as EventRow
[[nodiscard]] std::string SelectUnitsSql();

// PostgreSQL keeps beside the named columns `slots`: the 41 figures of a
// reading as big-endian 32-bit integers in slot order, a generated column that
// the server itself writes from the named ones, so that the two always agree.
// A report reads each reading as one value instead of 41: sending each value
// is where the server spends its time when a fleet's year is loaded.
// Columns: time_ms, utc_offset_s, port, version_text, slots.
[[nodiscard]] std::string SelectPackedReadingsSql();       // unit, from, to
[[nodiscard]] std::string SelectPackedReadingBeforeSql();  // unit, time
// The figures in `slots`; empty when it is not 41 four-byte integers.
[[nodiscard]] std::optional<std::array<std::int32_t, kSlotCount>> UnpackSlots(std::string_view bytes);

// The name a slot (0-40) has as a column: the name the CSV of `read --append`
// gives it.
[[nodiscard]] std::string_view SlotColumnName(int slot);

// An event's kind as stored ("countersCleared", ...), and back.
[[nodiscard]] std::string_view EventKindName(EventKind kind);
[[nodiscard]] std::optional<EventKind> EventKindNamed(std::string_view name);

// One value of a row: a number, a text, or SQL NULL.
using SqlValue = std::variant<std::monostate, std::int64_t, std::string>;

[[nodiscard]] std::vector<SqlValue> ReadingRow(const Reading& reading);
[[nodiscard]] std::vector<SqlValue> EventRow(const Event& event);

// Rebuilds a reading or an event from a selected row. `Row` gives
// integer(i), text(i) and isNull(i) for column i.
template <typename Row>
[[nodiscard]] Reading ReadingFromRow(const Row& row) {
  Reading reading;
  reading.unit = row.text(0);
  reading.time = row.integer(1);
  reading.utcOffsetSeconds = static_cast<std::int32_t>(row.integer(2));
  reading.port = row.text(3);
  reading.versionText = row.text(4);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    reading.state.slot[static_cast<std::size_t>(slot)] = static_cast<std::int32_t>(row.integer(5 + slot));
  }
  return reading;
}

// Empty when the stored kind is one this program does not know.
template <typename Row>
[[nodiscard]] std::optional<Event> EventFromRow(const Row& row) {
  const auto kind = EventKindNamed(row.text(3));
  if (!kind) return std::nullopt;
  Event event;
  event.unit = row.text(0);
  event.time = row.integer(1);
  event.utcOffsetSeconds = static_cast<std::int32_t>(row.integer(2));
  event.kind = *kind;
  if (!row.isNull(4)) event.readingBefore = row.integer(4);
  if (!row.isNull(5)) event.readingAfter = row.integer(5);
  return event;
}

}  // namespace rivo::ledger
