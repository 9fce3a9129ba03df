/*
 * Keeps the ledger in a PostgreSQL database through libpq. Opening connects, names the reason if
 * that fails, and brings the tables up to this program's layout one version at a time before the
 * store is handed out. Writes run inside a transaction and report how many rows were new; queries
 * turn result rows into readings, events or unit names. Readings travel as binary rows with their
 * slots packed into one column, while events and unit names come through the ordinary execute
 * call. The methods share one connection, and a failed statement is turned into a StoreFault from
 * its SQLSTATE.
 */
#include "core/ledger/PostgresLedger.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ledger/LedgerSchema.h"
#include "core/ledger/PgConnection.h"
#include "core/ledger/WriteTransaction.h"

namespace rivo::ledger {
namespace {

using Parameters = std::vector<std::optional<std::string>>;

// Serialises migrations of one database: two programs opening a new ledger at
// once must not both create its tables. Any fixed number; this one spells "rivo".
constexpr std::int64_t kMigrationLockKey = 0x7269766f;

constexpr int kLayout = SchemaVersion(SqlDialect::PostgreSql);

// Readings in one INSERT: 500 × 46 values, well under the protocol's 65,535
// parameters a statement.
constexpr std::size_t kReadingsPerInsert = 500;

// Column access for ReadingFromRow and EventFromRow.
class PgRow {
 public:
  // Borrows the result: a PgRow, and a view taken from bytes(), must not outlive the PgResult that
  // owns the rows.
  PgRow(const PGresult* result, int row) : result_(result), row_(row) {}
  [[nodiscard]] std::int64_t integer(int column) const { return PgInteger(result_, row_, column); }
  [[nodiscard]] bool isNull(int column) const { return PQgetisnull(result_, row_, column) == 1; }
  [[nodiscard]] std::string text(int column) const { return std::string(bytes(column)); }
  // The length comes from libpq and not from a terminating zero, so that packed binary slots
  // holding zero bytes are not cut short.
  [[nodiscard]] std::string_view bytes(int column) const {
    return {PQgetvalue(result_, row_, column), static_cast<std::size_t>(PQgetlength(result_, row_, column))};
  }

 private:
  const PGresult* result_ = nullptr;
  int row_ = 0;
};

// A row of SelectPackedReadingsSql; empty when its figures are not whole,
// which the server's own generated column never gives.
[[nodiscard]] std::optional<Reading> ReadingFromPackedRow(std::string_view unit, const PgRow& row) {
  // Columns come by position: 0 time, 1 UTC offset, 2 port, 3 version text, 4 packed slots. The
  // order must match the SELECT's. The unit is not among them; the caller passes in the one it
  // asked for.
  const auto slots = UnpackSlots(row.bytes(4));
  if (!slots) return std::nullopt;
  Reading reading;
  reading.unit = unit;
  reading.time = row.integer(0);
  reading.utcOffsetSeconds = static_cast<std::int32_t>(row.integer(1));
  reading.port = row.text(2);
  reading.versionText = row.text(3);
  reading.state.slot = *slots;
  return reading;
}

[[nodiscard]] std::string Trimmed(const char* message) {
  std::string text = message != nullptr ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// "database rivo on db.example:5432" — never the conninfo, which may hold a password.
[[nodiscard]] std::string ServerOf(PGconn* connection) {
  // libpq may give null or an empty text for a part that was not set. An empty host reads as
  // localhost, and the colon is put in only before a port: an empty host and port 5432 give
  // "localhost:5432".
  const char* database = PQdb(connection);
  const char* host = PQhost(connection);
  const char* port = PQport(connection);
  return std::string("database ") + (database != nullptr ? database : "?") + " on " +
         (host != nullptr && *host != '\0' ? host : "localhost") + (port != nullptr && *port != '\0' ? ":" : "") +
         (port != nullptr ? port : "");
}

// Sorts a failed connection into a fault; the first case that fits wins. PQping makes a short
// connection attempt of its own, so it can tell a server that is silent from one that answered and
// turned this login away.
[[nodiscard]] StoreError ConnectError(PGconn* connection, const std::string& conninfo) {
  const std::string server = ServerOf(connection);
  const std::string said = Trimmed(PQerrorMessage(connection));
  const PGPing ping = PQping(conninfo.c_str());
  if (ping == PQPING_NO_RESPONSE) {
    return {StoreFault::ServerDown, "The ledger server (" + server + ") does not answer: " + said};
  }
  if (PQconnectionNeedsPassword(connection) == 1) {
    return {StoreFault::PasswordRefused, "The ledger server (" + server +
                                             ") asks for a password and none was found: put it in ~/.pgpass or a "
                                             "service file."};
  }
  if (PQconnectionUsedPassword(connection) == 1) {
    return {StoreFault::PasswordRefused, "The ledger server (" + server + ") refused the password: " + said};
  }
  if (ping == PQPING_NO_ATTEMPT) return {StoreFault::Other, "The ledger's address is not valid: " + said};
  return {StoreFault::Other, "Cannot open the ledger (" + server + "): " + said};
}

[[nodiscard]] std::string Number(std::int64_t value) { return std::to_string(value); }

// Turns typed values into the text parameters that execute takes, in the same order, so that the
// first value becomes $1. A value that is neither number nor text becomes an SQL NULL.
[[nodiscard]] Parameters ParametersOf(const std::vector<SqlValue>& row) {
  Parameters parameters;
  parameters.reserve(row.size());
  for (const auto& value : row) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
      parameters.emplace_back(Number(*number));
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      parameters.emplace_back(*text);
    } else {
      parameters.emplace_back(std::nullopt);
    }
  }
  return parameters;
}

// The unit and the time range, in the order the range queries take them.
[[nodiscard]] Parameters RangeParameters(std::string_view unit, TimeRange range) {
  return {std::string(unit), Number(range.from), Number(range.to)};
}

class PostgresLedger final : public LedgerStore {
 public:
  explicit PostgresLedger(PgConnection connection)
      : connection_(std::move(connection)), server_(ServerOf(connection_.get())) {}

  // Sets up the session, then compares the database's layout with kLayout. A missing ledger, if
  // one may be made, and an empty rivo_schema both start at layout 1. A database at layout 1 with
  // kLayout 3 would run migrateTo(2) and migrateTo(3), each in a transaction of its own, so that
  // finished steps stay done if a later one fails.
  [[nodiscard]] std::optional<StoreError> prepareForUse(const OpenOptions& options) {
    // The server's notices (a table that already exists) are not the owner's business.
    PQsetNoticeProcessor(connection_.get(), [](void*, const char*) {}, nullptr);
    // A bare number is taken as milliseconds. The last argument, false, makes the setting last for
    // the session and not just for this statement's transaction.
    auto timeout = connection_.execute("SELECT set_config('lock_timeout', $1, false)",
                                       {Number(options.busyTimeout.count())});
    if (!Succeeded(timeout)) return error(timeout);
    auto version = schemaVersion();
    if (!version.ok()) return version.error();
    if (!version.value()) {
      if (options.mode == OpenMode::ExistingOnly) {
        return StoreError{StoreFault::Missing, "There is no ledger in the " + server_ + "."};
      }
    } else if (*version.value() > kLayout) {
      return StoreError{StoreFault::NewerSchema, "The ledger in the " + server_ +
                                                     " was written by a newer rivo (layout " +
                                                     std::to_string(*version.value()) + "; this one knows up to " +
                                                     std::to_string(kLayout) + "). Update rivo to use it."};
    } else if (*version.value() == kLayout) {
      return std::nullopt;
    }
    for (int next = version.value().value_or(0) + 1; next <= kLayout; ++next) {
      if (auto failure = migrateTo(next)) return failure;
    }
    return std::nullopt;
  }

  // Many readings a statement: one round trip to the server for each
  // kReadingsPerInsert, not for each reading.
  StoreResult<std::size_t> storeReadings(std::span<const Reading> readings) override {
    // The text for a full batch is built once and used again; only a shorter last batch needs its
    // own. For 1,200 readings the batches are 500, 500 and 200.
    const std::string fullInsert = InsertReadingsSql(SqlDialect::PostgreSql, kReadingsPerInsert);
    return inWriteTransaction<std::size_t>([&]() -> StoreResult<std::size_t> {
      std::size_t added = 0;
      for (std::size_t first = 0; first < readings.size(); first += kReadingsPerInsert) {
        const auto some = readings.subspan(first, std::min(kReadingsPerInsert, readings.size() - first));
        std::vector<SqlValue> values;
        for (const auto& reading : some) {
          auto row = ReadingRow(reading);
          // Rows are laid end to end in one flat list, in the order of the readings: with 46
          // values a row, the second reading's first value is parameter 47.
          values.insert(values.end(), std::make_move_iterator(row.begin()), std::make_move_iterator(row.end()));
        }
        auto inserted = insertRows(
            some.size() == kReadingsPerInsert ? fullInsert : InsertReadingsSql(SqlDialect::PostgreSql, some.size()),
            values);
        if (!inserted.ok()) return inserted.error();
        added += inserted.value();
      }
      return added;
    });
  }

  StoreResult<Stored> storeEvent(const Event& event) override {
    return inWriteTransaction<Stored>([&]() -> StoreResult<Stored> {
      auto inserted = insertRows(InsertEventSql(SqlDialect::PostgreSql), EventRow(event));
      if (!inserted.ok()) return inserted.error();
      return inserted.value() == 1 ? Stored::Added : Stored::AlreadyThere;
    });
  }

  StoreResult<std::vector<Reading>> readings(std::string_view unit, TimeRange range) override {
    auto rows = connection_.executeForBinaryRows(SelectPackedReadingsSql(), RangeParameters(unit, range));
    if (!Succeeded(rows)) return error(rows);
    std::vector<Reading> found;
    found.reserve(static_cast<std::size_t>(PQntuples(rows.get())));
    for (int row = 0; row < PQntuples(rows.get()); ++row) {
      auto reading = ReadingFromPackedRow(unit, PgRow(rows.get(), row));
      // One damaged row fails the whole query, so the caller does not get a range with a reading
      // silently left out.
      if (!reading) return damagedReading(unit);
      found.push_back(std::move(*reading));
    }
    return found;
  }

  StoreResult<std::optional<Reading>> readingBefore(std::string_view unit, UtcMilliseconds time) override {
    auto rows = connection_.executeForBinaryRows(SelectPackedReadingBeforeSql(), {std::string(unit), Number(time)});
    if (!Succeeded(rows)) return error(rows);
    if (PQntuples(rows.get()) == 0) return std::optional<Reading>();
    auto reading = ReadingFromPackedRow(unit, PgRow(rows.get(), 0));
    if (!reading) return damagedReading(unit);
    return std::optional(std::move(*reading));
  }

  StoreResult<std::vector<Event>> events(std::string_view unit, TimeRange range) override {
    auto rows = selectInRange(SelectEventsSql(SqlDialect::PostgreSql), unit, range);
    if (!Succeeded(rows)) return error(rows);
    std::vector<Event> found;
    for (int row = 0; row < PQntuples(rows.get()); ++row) {
      if (auto event = EventFromRow(PgRow(rows.get(), row))) found.push_back(std::move(*event));
    }
    return found;
  }

  StoreResult<std::vector<std::string>> units() override {
    auto rows = connection_.execute(SelectUnitsSql());
    if (!Succeeded(rows)) return error(rows);
    std::vector<std::string> names;
    for (int row = 0; row < PQntuples(rows.get()); ++row) names.push_back(PgRow(rows.get(), row).text(0));
    // Byte order, as the SQLite ledger gives, whatever the server's collation.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  // The fault a failed statement stands for, by its SQLSTATE.
  [[nodiscard]] StoreError error(const PgResult& result) const {
    const std::string said =
        Trimmed(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(connection_.get()));
    // A dropped connection is checked first, as a failure that libpq notices itself may carry no
    // SQLSTATE.
    if (!connection_.connected()) {
      return {StoreFault::ServerDown, "The ledger server (" + server_ + ") closed the connection: " + said};
    }
    const char* field = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
    const std::string state = field != nullptr ? field : "";
    if (state == "53100") return {StoreFault::DiskFull, "No room to write the ledger (" + server_ + "): " + said};
    if (state == "25006" || state == "42501") {
      return {StoreFault::ReadOnly, "The ledger (" + server_ + ") cannot be written: " + said};
    }
    // A lock wait that ran out, a serialization failure and a deadlock all come from other
    // sessions at work, so they share one fault: the same call may succeed later.
    if (state == "55P03" || state == "40001" || state == "40P01") {
      return {StoreFault::Busy, "The ledger (" + server_ + ") stayed locked by another program: " + said};
    }
    // rfind with start 0 matches only at the beginning, so this is a prefix test: 57P01, sent when
    // the server is shut down, fits, while 57014, a cancelled statement, falls through to Other.
    if (state.rfind("08", 0) == 0 || state.rfind("57P", 0) == 0) {
      return {StoreFault::ServerDown, "The ledger server (" + server_ + ") went away: " + said};
    }
    return {StoreFault::Other, "The ledger (" + server_ + "): " + said};
  }

  [[nodiscard]] StoreError damagedReading(std::string_view unit) const {
    return {StoreFault::Other, "The ledger (" + server_ + ") holds a reading of " + std::string(unit) +
                                   " whose figures are not whole; nothing was worked out from it."};
  }

  [[nodiscard]] std::optional<StoreError> execute(const std::string& sql, const Parameters& parameters = {}) const {
    auto result = connection_.execute(sql, parameters);
    if (!Succeeded(result)) return error(result);
    return std::nullopt;
  }

  template <typename T, typename Work>
  [[nodiscard]] StoreResult<T> inWriteTransaction(Work work) {
    return InWriteTransaction<T>([this](const char* sql) { return execute(sql); }, "BEGIN", work);
  }

  // The number of rows added.
  [[nodiscard]] StoreResult<std::size_t> insertRows(const std::string& sql, const std::vector<SqlValue>& values) const {
    auto result = connection_.execute(sql, ParametersOf(values));
    if (!Succeeded(result)) return error(result);
    // libpq gives the count as text held in the result, such as "200". Rows whose key was already
    // there are not counted. If the text holds no number, added stays 0.
    const std::string_view count = PQcmdTuples(result.get());
    std::size_t added = 0;
    std::from_chars(count.data(), count.data() + count.size(), added);
    return added;
  }

  [[nodiscard]] PgResult selectInRange(const std::string& sql, std::string_view unit, TimeRange range) const {
    return connection_.execute(sql, RangeParameters(unit, range));
  }

  // Empty when the database has no ledger yet.
  [[nodiscard]] StoreResult<std::optional<int>> schemaVersion() const {
    // to_regclass gives NULL for a missing table where a plain SELECT would fail, and inside
    // migrateTo a failed statement would spoil the whole transaction.
    auto exists = connection_.execute("SELECT to_regclass('rivo_schema') IS NOT NULL");
    if (!Succeeded(exists)) return error(exists);
    if (std::string_view(PQgetvalue(exists.get(), 0, 0)) != "t") return std::optional<int>();
    auto version = connection_.execute("SELECT max(version) FROM rivo_schema");
    if (!Succeeded(version)) return error(version);
    // max over an empty table is one row holding NULL. That is the state in migrateTo right after
    // it creates the table, and it counts as layout 0.
    if (PQgetisnull(version.get(), 0, 0) == 1) return std::optional<int>(0);
    return std::optional<int>(static_cast<int>(PgRow(version.get(), 0).integer(0)));
  }

  // Raises the layout to this version in one transaction: take the lock, look at the version
  // again, change the tables, write down the number. The lock comes first, since a version read
  // before it could be out of date once the wait is over.
  [[nodiscard]] std::optional<StoreError> migrateTo(int version) {
    auto migrated = inWriteTransaction<bool>([&]() -> StoreResult<bool> {
      if (auto failure = execute("SELECT pg_advisory_xact_lock($1)", {Number(kMigrationLockKey)})) return *failure;
      if (auto failure = execute("CREATE TABLE IF NOT EXISTS rivo_schema (version INTEGER NOT NULL)")) {
        return *failure;
      }
      // Another program may have migrated while this one waited for the lock.
      auto current = schemaVersion();
      if (!current.ok()) return current.error();
      if (current.value().value_or(0) >= version) return false;
      // A database with no recorded layout should not have these tables yet; if it does, they were
      // made by something else and are left alone.
      if (version == 1) {
        auto taken = connection_.execute(
            "SELECT to_regclass('readings') IS NOT NULL OR to_regclass('events') IS NOT NULL");
        if (!Succeeded(taken)) return error(taken);
        if (std::string_view(PQgetvalue(taken.get(), 0, 0)) == "t") {
          return StoreError{StoreFault::NotALedger,
                            "The " + server_ + " has tables named readings or events that are not a ledger."};
        }
      }
      for (const auto& statement : MigrationStatements(SqlDialect::PostgreSql, version)) {
        if (auto failure = execute(statement)) return *failure;
      }
      if (auto failure = execute("DELETE FROM rivo_schema")) return *failure;
      if (auto failure = execute("INSERT INTO rivo_schema (version) VALUES ($1)", {Number(version)})) {
        return *failure;
      }
      return true;
    });
    if (!migrated.ok()) return migrated.error();
    return std::nullopt;
  }

  // Must stay above server_: members are built in the order declared, and server_ is read from the
  // connection after it has been moved in here.
  PgConnection connection_;
  std::string server_;
};

}  // namespace

StoreResult<std::unique_ptr<LedgerStore>> OpenPostgresLedger(const std::string& conninfo,
                                                             const OpenOptions& options) {
  PgConnection connection(PQconnectdb(conninfo.c_str()));
  // libpq returns null only when it cannot allocate. Any other failure gives an object in a bad
  // state, which still holds the message ConnectError reads.
  if (connection.get() == nullptr) return StoreError{StoreFault::Other, "Out of memory opening the ledger."};
  if (!connection.connected()) return ConnectError(connection.get(), conninfo);
  auto ledger = std::make_unique<PostgresLedger>(std::move(connection));
  if (auto failure = ledger->prepareForUse(options)) return *failure;
  return std::unique_ptr<LedgerStore>(std::move(ledger));
}

}  // namespace rivo::ledger
