/*
 * Keeps the ledger in an SQLite file. Opening creates a missing file for the owner alone when
 * allowed, sets the journal and sync modes, and migrates the layout up to this program's, one
 * version at a time. Readings and events are inserted inside a transaction that takes the write
 * lock at its start; queries step through a prepared statement and copy the rows out. The layout's
 * number lives in the file's user_version. The methods share one connection, opened without
 * SQLite's own mutex, so one ledger must not be used by two threads at once.
 */
#include "core/ledger/SqliteLedger.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "core/ledger/LedgerSchema.h"
#include "core/ledger/WriteTransaction.h"
#include "core/text/Utf8Path.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace rivo::ledger {
namespace {

constexpr int kLayout = SchemaVersion(SqlDialect::Sqlite);

struct CloseDatabase {
  void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Column access for ReadingFromRow and EventFromRow.
class SqliteRow {
 public:
  explicit SqliteRow(sqlite3_stmt* statement) : statement_(statement) {}
  [[nodiscard]] std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
  // To be asked before integer() or text() on the same column: SQLite leaves the type undefined
  // once it has converted the value.
  [[nodiscard]] bool isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
  [[nodiscard]] std::string text(int column) const {
    // The text is fetched before its length, as this call may convert the value and so change the
    // byte count. NULL comes back as a null pointer and becomes an empty string.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return bytes != nullptr ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                            : std::string();
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// A used-up quota or file size limit counts as a full disk too: in each case there is no room to
// write.
[[nodiscard]] bool DiskFullErrno(int error) {
#ifdef EDQUOT
  if (error == EDQUOT) return true;
#endif
  return error == ENOSPC || error == EFBIG;
}

[[nodiscard]] bool ReadOnlyErrno(int error) { return error == EROFS || error == EACCES || error == EPERM; }

// The fault and message for an SQLite result code (extended codes on), with
// the errno of the last failing system call where SQLite keeps one.
[[nodiscard]] StoreError SqliteError(int code, int systemError, const std::string& path,
                                     std::chrono::milliseconds busyTimeout, const char* sqliteMessage) {
  const std::string where = "The ledger " + path;
  // The low byte is the primary code; the rest only adds detail. SQLITE_IOERR_WRITE is 778, and
  // 778 & 0xff is 10, SQLITE_IOERR, so it lands in that case.
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {StoreFault::Busy, where + " stayed locked by another program for more than " +
                                    std::to_string(busyTimeout.count()) + " ms."};
    case SQLITE_READONLY:
      return {StoreFault::ReadOnly, where + " cannot be written: the file or its folder is read-only."};
    case SQLITE_FULL:
      return {StoreFault::DiskFull, "No room to write the ledger " + path + ": the disk is full."};
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return {StoreFault::NotALedger, path + " is not a ledger: not an SQLite database, or damaged."};
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
      // An I/O or open failure does not say why by itself, so the system's errno decides; anything
      // it does not explain goes on to Other with SQLite's text.
      if (DiskFullErrno(systemError)) {
        return {StoreFault::DiskFull,
                "No room to write the ledger " + path + ": the disk is full or the file size limit is reached."};
      }
      if (ReadOnlyErrno(systemError)) {
        return {StoreFault::ReadOnly, where + " cannot be written: the file or its folder is read-only."};
      }
      break;
    default: break;
  }
  return {StoreFault::Other, where + ": " + (sqliteMessage != nullptr ? sqliteMessage : sqlite3_errstr(code)) + "."};
}

class SqliteLedger final : public LedgerStore {
 public:
  SqliteLedger(Database database, std::string path, std::chrono::milliseconds busyTimeout)
      : database_(std::move(database)), path_(std::move(path)), busyTimeout_(busyTimeout) {}

  // WAL, full sync, and the layout brought up to this program's.
  [[nodiscard]] std::optional<StoreError> prepareForUse() {
    // Asked first, since turning on WAL writes to the file. A read-only ledger passes if its
    // layout is current and is refused below if it would need migrating.
    const bool readOnly = sqlite3_db_readonly(database_.get(), "main") == 1;
    if (!readOnly) {
      if (auto error = execute("PRAGMA journal_mode=WAL")) return error;
      // This setting belongs to the connection and not to the file, so it is made at each opening.
      if (auto error = execute("PRAGMA synchronous=FULL")) return error;
    }
    auto version = userVersion();
    if (!version.ok()) return version.error();
    if (version.value() > kLayout) return newerSchema(version.value());
    if (version.value() == kLayout) return std::nullopt;
    if (readOnly) return error(SQLITE_READONLY);
    // A new file has user_version 0, so it runs through all layouts from 1; each step commits by
    // itself, and a later failure leaves the earlier steps done.
    for (int next = version.value() + 1; next <= kLayout; ++next) {
      if (auto error = migrateTo(next)) return error;
    }
    return std::nullopt;
  }

  StoreResult<std::size_t> storeReadings(std::span<const Reading> readings) override {
    // One statement serves all readings, as insertRow resets it each time. It is prepared before
    // the transaction, so a failure here does not hold the write lock.
    auto insert = prepare(InsertReadingsSql(SqlDialect::Sqlite, 1));
    if (!insert.ok()) return insert.error();
    return inWriteTransaction<std::size_t>([&]() -> StoreResult<std::size_t> {
      std::size_t added = 0;
      for (const auto& reading : readings) {
        auto inserted = insertRow(insert.value().get(), ReadingRow(reading));
        if (!inserted.ok()) return inserted.error();
        added += inserted.value();
      }
      return added;
    });
  }

  StoreResult<Stored> storeEvent(const Event& event) override {
    auto insert = prepare(InsertEventSql(SqlDialect::Sqlite));
    if (!insert.ok()) return insert.error();
    return inWriteTransaction<Stored>([&]() -> StoreResult<Stored> {
      auto inserted = insertRow(insert.value().get(), EventRow(event));
      if (!inserted.ok()) return inserted.error();
      return inserted.value() == 1 ? Stored::Added : Stored::AlreadyThere;
    });
  }

  StoreResult<std::vector<Reading>> readings(std::string_view unit, TimeRange range) override {
    std::vector<Reading> found;
    // Room for all of them at once: a year of readings is tens of megabytes,
    // and growing to it step by step copies them and touches fresh pages again.
    auto count = selectInRange(CountReadingsSql(SqlDialect::Sqlite), unit, range, [&](const SqliteRow& row) {
      // The row count only sizes the vector. Should another program add readings between the two
      // queries, push_back still grows it and nothing is lost.
      found.reserve(static_cast<std::size_t>(row.integer(0)));
    });
    if (count) return *count;
    auto error = selectInRange(SelectReadingsSql(SqlDialect::Sqlite), unit, range,
                               [&](const SqliteRow& row) { found.push_back(ReadingFromRow(row)); });
    if (error) return *error;
    return found;
  }

  StoreResult<std::optional<Reading>> readingBefore(std::string_view unit, UtcMilliseconds time) override {
    auto select = prepare(SelectReadingBeforeSql(SqlDialect::Sqlite));
    if (!select.ok()) return select.error();
    sqlite3_stmt* statement = select.value().get();
    // Parameters count from 1, while columns count from 0. SQLITE_TRANSIENT has SQLite copy the
    // text, so the view's bytes need not outlive the call.
    sqlite3_bind_text(statement, 1, unit.data(), static_cast<int>(unit.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 2, time);
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) return std::optional(ReadingFromRow(SqliteRow(statement)));
    // Anything but a row or DONE is a failure; DONE without a row means there is no earlier
    // reading, which is an empty value and not an error.
    if (code != SQLITE_DONE) return error(code);
    return std::optional<Reading>();
  }

  StoreResult<std::vector<Event>> events(std::string_view unit, TimeRange range) override {
    std::vector<Event> found;
    auto error = selectInRange(SelectEventsSql(SqlDialect::Sqlite), unit, range, [&](const SqliteRow& row) {
      if (auto event = EventFromRow(row)) found.push_back(std::move(*event));
    });
    if (error) return *error;
    return found;
  }

  StoreResult<std::vector<std::string>> units() override {
    auto select = prepare(SelectUnitsSql());
    if (!select.ok()) return select.error();
    std::vector<std::string> names;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select.value().get())) == SQLITE_ROW) {
      names.push_back(SqliteRow(select.value().get()).text(0));
    }
    if (code != SQLITE_DONE) return error(code);
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  // Called straight after the failing call. SQLite forgets the errno of a
  // failed write when it rolls the transaction back; errno itself still holds it.
  [[nodiscard]] StoreError error(int code) const {
    const int systemError = sqlite3_system_errno(database_.get());
    return SqliteError(code, systemError != 0 ? systemError : errno, path_, busyTimeout_,
                       sqlite3_errmsg(database_.get()));
  }

  [[nodiscard]] StoreError newerSchema(int version) const {
    return {StoreFault::NewerSchema, "The ledger " + path_ + " was written by a newer rivo (layout " +
                                         std::to_string(version) + "; this one knows up to " +
                                         std::to_string(kLayout) + "). Update rivo to use it."};
  }

  [[nodiscard]] StoreResult<Statement> prepare(const std::string& sql) const {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v2(database_.get(), sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr);
    Statement statement(raw);
    if (code != SQLITE_OK) return error(code);
    return statement;
  }

  [[nodiscard]] std::optional<StoreError> execute(const char* sql) const {
    const int code = sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return error(code);
    return std::nullopt;
  }

  [[nodiscard]] StoreResult<int> userVersion() const {
    auto select = prepare("PRAGMA user_version");
    if (!select.ok()) return select.error();
    const int code = sqlite3_step(select.value().get());
    if (code != SQLITE_ROW) return error(code);
    return sqlite3_column_int(select.value().get(), 0);
  }

  // 1 when the row was added, 0 when one with the same key was there.
  [[nodiscard]] StoreResult<std::size_t> insertRow(sqlite3_stmt* insert, const std::vector<SqlValue>& row) const {
    // Reset makes the statement ready to run again but keeps the old bindings, so the loop must
    // bind every parameter, NULLs included, or a value of the row before would be stored again.
    sqlite3_reset(insert);
    for (std::size_t i = 0; i < row.size(); ++i) {
      const int index = static_cast<int>(i) + 1;
      int code = SQLITE_OK;
      if (const auto* number = std::get_if<std::int64_t>(&row[i])) {
        code = sqlite3_bind_int64(insert, index, *number);
      } else if (const auto* text = std::get_if<std::string>(&row[i])) {
        code = sqlite3_bind_text(insert, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
      } else {
        code = sqlite3_bind_null(insert, index);
      }
      if (code != SQLITE_OK) return error(code);
    }
    const int code = sqlite3_step(insert);
    if (code != SQLITE_DONE) return error(code);
    // Counts the rows changed by the INSERT just finished, so it must be read before another write
    // on this connection.
    return static_cast<std::size_t>(sqlite3_changes(database_.get()));
  }

  // Hands each row to the callback while the statement stands on it; the SqliteRow is stale after
  // the next step, so the callback must copy what it keeps. On an error some rows may already have
  // been handed over, which is why the callers drop what they gathered.
  template <typename Each>
  [[nodiscard]] std::optional<StoreError> selectInRange(const std::string& sql, std::string_view unit,
                                                        TimeRange range, Each each) const {
    auto select = prepare(sql);
    if (!select.ok()) return select.error();
    sqlite3_stmt* statement = select.value().get();
    sqlite3_bind_text(statement, 1, unit.data(), static_cast<int>(unit.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 2, range.from);
    sqlite3_bind_int64(statement, 3, range.to);
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) each(SqliteRow(statement));
    if (code != SQLITE_DONE) return error(code);
    return std::nullopt;
  }

  // BEGIN IMMEDIATE takes the write lock first (waiting up to the busy
  // time-out), so that the work cannot fail half-way for a lock.
  template <typename T, typename Work>
  [[nodiscard]] StoreResult<T> inWriteTransaction(Work work) {
    return InWriteTransaction<T>([this](const char* sql) { return execute(sql); }, "BEGIN IMMEDIATE", work);
  }

  // The version is read again under the write lock, and the new one is stored in the same
  // transaction as the table changes, so that the number and the tables change together.
  [[nodiscard]] std::optional<StoreError> migrateTo(int version) {
    auto migrated = inWriteTransaction<bool>([&]() -> StoreResult<bool> {
      // Another program may have migrated while this one waited for the lock.
      auto current = userVersion();
      if (!current.ok()) return current.error();
      if (current.value() >= version) return false;
      if (version == 1) {
        // user_version is 0 in other programs' databases too unless they set it, so a file with
        // anything in its schema table is refused rather than given the ledger's tables.
        auto tables = prepare("SELECT count(*) FROM sqlite_master");
        if (!tables.ok()) return tables.error();
        if (sqlite3_step(tables.value().get()) == SQLITE_ROW && sqlite3_column_int(tables.value().get(), 0) > 0) {
          return StoreError{StoreFault::NotALedger, path_ + " is an SQLite database but not a ledger."};
        }
      }
      for (const auto& statement : MigrationStatements(SqlDialect::Sqlite, version)) {
        if (auto error = execute(statement.c_str())) return *error;
      }
      // PRAGMA takes no parameters; the number is this program's own constant.
      if (auto error = execute(("PRAGMA user_version = " + std::to_string(version)).c_str())) return *error;
      return true;
    });
    if (!migrated.ok()) return migrated.error();
    return std::nullopt;
  }

  Database database_;
  std::string path_;
  std::chrono::milliseconds busyTimeout_;
};

// A new ledger file and its folder, readable and writable by the owner alone:
// the readings are the owner's takings.
[[nodiscard]] std::optional<StoreError> CreateOwnerOnlyFile(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path folder = PathFromUtf8(path).parent_path();
  std::error_code error;
  // A bare file name has no folder part, and an existing folder keeps the permissions it has.
  if (!folder.empty() && !fs::exists(folder, error)) {
    fs::create_directories(folder, error);
    if (!error) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    if (error) {
      const bool full = DiskFullErrno(error.value());
      return StoreError{full ? StoreFault::DiskFull : ReadOnlyErrno(error.value()) ? StoreFault::ReadOnly
                                                                                     : StoreFault::Other,
                        "Cannot make the folder " + Utf8FromPath(folder) + " for the ledger: " + error.message() + "."};
    }
  }
#ifndef _WIN32
  // Made here empty, so that mode 0600 applies from the start; SQLite takes an empty file as a new
  // database. O_EXCL fails with EEXIST if another program was quicker, and its file is then used
  // as it is.
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (file < 0 && errno != EEXIST) {
    // Copied at once, as building the message may change errno.
    const int failure = errno;
    return StoreError{DiskFullErrno(failure)   ? StoreFault::DiskFull
                      : ReadOnlyErrno(failure) ? StoreFault::ReadOnly
                                               : StoreFault::Other,
                      "Cannot make the ledger " + path + ": " + std::generic_category().message(failure) + "."};
  }
  // SQLite opens the file for itself. Closing comes before that, since on POSIX systems closing
  // any descriptor of a file drops the process's locks on it.
  if (file >= 0) ::close(file);
#endif
  return std::nullopt;
}

}  // namespace

StoreResult<std::unique_ptr<LedgerStore>> OpenSqliteLedger(const std::string& path, const OpenOptions& options) {
  std::error_code error;
  if (!std::filesystem::exists(PathFromUtf8(path), error)) {
    if (options.mode == OpenMode::ExistingOnly) {
      return StoreError{StoreFault::Missing, "There is no ledger at " + path + "."};
    }
    if (auto failure = CreateOwnerOnlyFile(path)) return *failure;
  }
  sqlite3* raw = nullptr;
  // Without the create flag, a file that disappears after the check above is not silently made
  // anew in ExistingOnly mode.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX |
                    (options.mode == OpenMode::CreateIfMissing ? SQLITE_OPEN_CREATE : 0);
  const int code = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  // SQLite usually gives a handle even when opening fails, and it must be closed too, so it is
  // owned before the code is checked. Null means that it could not be allocated.
  Database database(raw);
  if (code != SQLITE_OK) {
    return SqliteError(code, raw != nullptr ? sqlite3_system_errno(raw) : 0, path, options.busyTimeout,
                       raw != nullptr ? sqlite3_errmsg(raw) : nullptr);
  }
  sqlite3_extended_result_codes(database.get(), 1);
  sqlite3_busy_timeout(database.get(), static_cast<int>(options.busyTimeout.count()));
  auto ledger = std::make_unique<SqliteLedger>(std::move(database), path, options.busyTimeout);
  if (auto failure = ledger->prepareForUse()) return *failure;
  return std::unique_ptr<LedgerStore>(std::move(ledger));
}

}  // namespace rivo::ledger
