/*
 * Runs the ledger store against a PostgreSQL server named by an environment variable. PostgresKind
 * gives each fixture a database of its own and plugs it into the typed suite StoreBehaviour. The
 * PostgresLedger fixture opens stores on such a database and tests what a server brings with it:
 * refused or lost connections, read-only sessions, locks and upgrades. Several tests use a second,
 * plain connection to prepare or disturb the database, then look at the outcome through a newly
 * opened store.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/ledger/LedgerSchema.h"
#include "core/ledger/OpenLedger.h"
#include "core/ledger/PgConnection.h"
#include "tests/core/ledger/SampleReadings.h"
#include "tests/core/ledger/StoreBehaviour.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/RowName.h"

namespace rivo::test {
namespace {

using ledger::PgConnection;
using ledger::StoreFault;

// The server scripts/postgres-for-tests.sh started for this run.
[[nodiscard]] std::string Server() {
  const char* conninfo = std::getenv("RIVO_TEST_POSTGRES");
  // A std::string must not be built from a null pointer, so an unset variable becomes the empty
  // text that PostgresKind checks for.
  return conninfo != nullptr ? conninfo : "";
}

[[nodiscard]] PgConnection Connect(const std::string& conninfo) {
  // PQconnectdb blocks until the attempt ends. A failure is recorded, but the unconnected object
  // is still returned and the caller goes on.
  PgConnection connection(PQconnectdb(conninfo.c_str()));
  EXPECT_TRUE(connection.connected()) << PQerrorMessage(connection.get());
  return connection;
}

// A database of the test's own on the shared server, dropped at the end.
class PostgresKind {
 public:
  // The process id keeps test programs running side by side apart, and the counter keeps fixtures
  // within one process apart, as in ledger_4711_0 and ledger_4711_1.
  PostgresKind() : name_("ledger_" + std::to_string(::getpid()) + "_" + std::to_string(next_++)) {
    if (Server().empty()) {
      // ASSERT macros cannot be used in a constructor, so the failure is recorded and the
      // constructor left by hand.
      ADD_FAILURE() << "RIVO_TEST_POSTGRES is not set: run this test through scripts/postgres-for-tests.sh";
      return;
    }
    // Names cannot be parameters; this one is the test's own number.
    EXPECT_TRUE(ledger::Succeeded(Connect(admin()).execute("CREATE DATABASE " + name_)));
  }
  ~PostgresKind() {
    // FORCE ends sessions still open on the database, which would otherwise make the drop fail.
    // The result is ignored, so a failed drop does not fail the test.
    if (!Server().empty()) (void)Connect(admin()).execute("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
  }
  // A copy would drop the same database a second time, perhaps while the first object still uses
  // it.
  PostgresKind(const PostgresKind&) = delete;
  PostgresKind& operator=(const PostgresKind&) = delete;

  // Appending needs the server text in libpq's keyword=value form, not as a URI.
  [[nodiscard]] std::string conninfo() const { return Server() + " dbname=" + name_; }
  [[nodiscard]] ledger::LedgerPlace place() const { return {ledger::LedgerKind::PostgreSql, conninfo()}; }
  static constexpr ledger::SqlDialect kDialect = ledger::SqlDialect::PostgreSql;
  // Needs the rivo_schema table, so a store must have been opened on this database first.
  void setSchemaVersion(int version) {
    EXPECT_TRUE(ledger::Succeeded(
        Connect(conninfo()).execute("UPDATE rivo_schema SET version = $1", {std::to_string(version)})));
  }

 private:
  // CREATE and DROP DATABASE are sent from the postgres database, because a session cannot drop
  // the one it is connected to.
  [[nodiscard]] static std::string admin() { return Server() + " dbname=postgres"; }
  static inline std::atomic<int> next_ = 0;
  std::string name_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Postgres, StoreBehaviour, PostgresKind);

class PostgresLedger : public testing::Test {
 protected:
  // Each call opens a separate store; `extra` is added to the connection text and so must begin
  // with a space. A failed open is recorded and gives null, which callers check before use.
  [[nodiscard]] std::unique_ptr<ledger::LedgerStore> open(const std::string& extra = "",
                                                          ledger::OpenOptions options = {}) const {
    auto opened = ledger::OpenLedger({ledger::LedgerKind::PostgreSql, kind_.conninfo() + extra}, options);
    EXPECT_TRUE(opened.ok()) << opened.error().message;
    return opened.ok() ? std::move(opened).value() : nullptr;
  }
  [[nodiscard]] std::size_t readingCount() const {
    // Counts through a fresh store with default options, so the answer does not depend on the
    // state of the store under test.
    auto store = open();
    return store ? store->readings("shop/COM3", {}).value().size() : 0;
  }
  PostgresKind kind_;
};

TEST_F(PostgresLedger, ServerDownIsSaidSo) {
  // libpq takes a host that begins with a slash as a socket folder, so this fails without touching
  // the network.
  TempDir nowhere;  // a socket folder where no server listens
  const auto opened = ledger::OpenLedger(
      {ledger::LedgerKind::PostgreSql, "host=" + nowhere.Path().string() + " port=5432 user=rivo dbname=rivo"});
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(opened.error().fault, StoreFault::ServerDown) << opened.error().message;
  EXPECT_NE(opened.error().message.find("does not answer"), std::string::npos) << opened.error().message;
}

struct PasswordRow {
  const char* name;
  const char* conninfoExtra;
  const char* said;
};

// The first row sends a wrong password; the second points libpq at a password file that does not
// exist. Both need a server that asks for a password.
const PasswordRow kPasswordRows[] = {
    {"WrongPassword", " password=not-the-password", "refused the password"},
    {"NoPasswordFound", " passfile=/nonexistent/pgpass", "none was found"},
};

// PostgresLedger is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PasswordRows : public PostgresLedger, public testing::WithParamInterface<PasswordRow> {};

TEST_P(PasswordRows, AreRefusedWithoutTellingThePassword) {
  const auto opened =
      ledger::OpenLedger({ledger::LedgerKind::PostgreSql, kind_.conninfo() + GetParam().conninfoExtra});
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(opened.error().fault, StoreFault::PasswordRefused) << opened.error().message;
  EXPECT_NE(opened.error().message.find(GetParam().said), std::string::npos) << opened.error().message;
  // Matters for the first row, whose connection text holds this password: the message must not
  // repeat it.
  EXPECT_EQ(opened.error().message.find("not-the-password"), std::string::npos) << opened.error().message;
}

INSTANTIATE_TEST_SUITE_P(Faults, PasswordRows, testing::ValuesIn(kPasswordRows), RowName());

TEST_F(PostgresLedger, ReadOnlyServerStoresNothing) {
  // Creates the tables while writing is still allowed; the read-only session below could not.
  ASSERT_TRUE(open());
  // Sets the default for this session alone, so readingCount's own store is not affected. The
  // quotes hold the value together across its space.
  auto store = open(" options='-c default_transaction_read_only=on'");
  ASSERT_TRUE(store);
  const auto stored = store->storeReading(SampleReading("shop/COM3", 1));
  ASSERT_FALSE(stored.ok());
  EXPECT_EQ(stored.error().fault, StoreFault::ReadOnly) << stored.error().message;
  EXPECT_EQ(readingCount(), 0U);
}

TEST_F(PostgresLedger, ConnectionLostStoresNothingAndSaysSo) {
  auto store = open();
  ASSERT_TRUE(store);
  auto other = Connect(kind_.conninfo());
  // Ends every other session on this database, which cuts the store's connection behind its back.
  // Limiting it to the current database spares other tests on the shared server.
  ASSERT_TRUE(ledger::Succeeded(other.execute(
      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() AND pid <> "
      "pg_backend_pid()")));
  const auto stored = store->storeReading(SampleReading("shop/COM3", 1));
  ASSERT_FALSE(stored.ok());
  EXPECT_EQ(stored.error().fault, StoreFault::ServerDown) << stored.error().message;
  EXPECT_EQ(readingCount(), 0U);
}

TEST_F(PostgresLedger, WaitsForAnotherWriterThenSaysItIsBusy) {
  // A wait of 200 ms keeps the test short, as the lock below is held until the store gives up.
  auto store = open("", {ledger::OpenMode::CreateIfMissing, std::chrono::milliseconds(200)});
  ASSERT_TRUE(store);
  auto other = Connect(kind_.conninfo());
  ASSERT_TRUE(ledger::Succeeded(other.execute("BEGIN")));
  // EXCLUSIVE conflicts with the lock an INSERT takes but lets plain reads through. It lasts until
  // the transaction ends, hence the BEGIN before it.
  ASSERT_TRUE(ledger::Succeeded(other.execute("LOCK TABLE readings IN EXCLUSIVE MODE")));
  const auto stored = store->storeReading(SampleReading("shop/COM3", 1));
  ASSERT_FALSE(stored.ok());
  EXPECT_EQ(stored.error().fault, StoreFault::Busy) << stored.error().message;
  ASSERT_TRUE(ledger::Succeeded(other.execute("COMMIT")));
  EXPECT_EQ(readingCount(), 0U);
  // The same store must work again once the lock is gone: being busy does not spoil it.
  EXPECT_EQ(store->storeReading(SampleReading("shop/COM3", 1)).value(), ledger::Stored::Added);
}

TEST_F(PostgresLedger, ABatchWithOneBadReadingStoresNone) {
  auto store = open();
  ASSERT_TRUE(store);
  auto bad = SampleReading("shop/COM3", 3);
  bad.versionText = "RIVO \xff";  // not UTF-8: the server refuses it
  const auto stored = store->storeReadings(
      std::vector<ledger::Reading>{SampleReading("shop/COM3", 1), SampleReading("shop/COM3", 2), bad});
  ASSERT_FALSE(stored.ok());
  EXPECT_EQ(readingCount(), 0U);
}

// The values of a row as the text parameters libpq takes.
[[nodiscard]] std::vector<std::optional<std::string>> TextParameters(const std::vector<ledger::SqlValue>& row) {
  std::vector<std::optional<std::string>> parameters;
  for (const auto& value : row) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
      parameters.emplace_back(std::to_string(*number));
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      parameters.emplace_back(*text);
    } else {
      parameters.emplace_back(std::nullopt);
    }
  }
  return parameters;
}

TEST_F(PostgresLedger, BringsALedgerOfTheFirstLayoutUpToDate) {
  // A ledger as the first layout's program left it, with one reading.
  auto older = Connect(kind_.conninfo());
  // Runs the statements of version 1 only, so the tables lack whatever later versions add.
  for (const auto& statement : ledger::MigrationStatements(ledger::SqlDialect::PostgreSql, 1)) {
    ASSERT_TRUE(ledger::Succeeded(older.execute(statement))) << statement;
  }
  ASSERT_TRUE(ledger::Succeeded(older.execute("CREATE TABLE rivo_schema (version INTEGER NOT NULL)")));
  // The version row is what tells the store on opening which layout it has found.
  ASSERT_TRUE(ledger::Succeeded(older.execute("INSERT INTO rivo_schema (version) VALUES (1)")));
  const auto reading = SampleReading("shop/COM3", 1'704'067'200'000);
  ASSERT_TRUE(ledger::Succeeded(older.execute(ledger::InsertReadingsSql(ledger::SqlDialect::PostgreSql, 1),
                                              TextParameters(ledger::ReadingRow(reading)))));

  // Opening with default options does the upgrade; the old reading must then be found both by
  // listing and by readingBefore.
  auto store = open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->readings("shop/COM3", {}).value(), std::vector<ledger::Reading>{reading});
  EXPECT_EQ(store->readingBefore("shop/COM3", reading.time + 1).value(), reading);
  // Asked over the older connection, so the new version must have been committed to be seen here.
  const auto version = older.execute("SELECT version FROM rivo_schema");
  ASSERT_TRUE(ledger::Succeeded(version));
  EXPECT_EQ(std::string_view(PQgetvalue(version.get(), 0, 0)), "2");
}

// The packed figures a report reads are the server's own work from the named
// columns: a figure an owner corrects by hand is the one the report sees.
TEST_F(PostgresLedger, AFigureCorrectedInItsColumnIsTheOneLoaded) {
  auto store = open();
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->storeReading(SampleReading("shop/COM3", 1)).ok());
  // Column names count from 1 and the arrays from 0: sales_2 is salesCounter()[1] and tube_8 is
  // tubeCount()[7].
  ASSERT_TRUE(ledger::Succeeded(
      Connect(kind_.conninfo()).execute("UPDATE readings SET sales_2 = 65535, tube_8 = -1 WHERE unit = 'shop/COM3'")));
  auto expected = SampleReading("shop/COM3", 1);
  expected.state.salesCounter()[1] = 65535;
  expected.state.tubeCount()[7] = -1;
  EXPECT_EQ(store->readings("shop/COM3", {}).value(), std::vector<ledger::Reading>{expected});
}

}  // namespace
}  // namespace rivo::test
