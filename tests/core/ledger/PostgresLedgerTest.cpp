#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>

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
  return conninfo != nullptr ? conninfo : "";
}

[[nodiscard]] PgConnection Connect(const std::string& conninfo) {
  PgConnection connection(PQconnectdb(conninfo.c_str()));
  EXPECT_TRUE(connection.connected()) << PQerrorMessage(connection.get());
  return connection;
}

// A database of the test's own on the shared server, dropped at the end.
class PostgresKind {
 public:
  PostgresKind() : name_("ledger_" + std::to_string(::getpid()) + "_" + std::to_string(next_++)) {
    if (Server().empty()) {
      ADD_FAILURE() << "RIVO_TEST_POSTGRES is not set: run this test through scripts/postgres-for-tests.sh";
      return;
    }
    // Names cannot be parameters; this one is the test's own number.
    EXPECT_TRUE(ledger::Succeeded(Connect(admin()).execute("CREATE DATABASE " + name_)));
  }
  ~PostgresKind() {
    if (!Server().empty()) (void)Connect(admin()).execute("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
  }
  PostgresKind(const PostgresKind&) = delete;
  PostgresKind& operator=(const PostgresKind&) = delete;

  [[nodiscard]] std::string conninfo() const { return Server() + " dbname=" + name_; }
  [[nodiscard]] ledger::LedgerPlace place() const { return {ledger::LedgerKind::PostgreSql, conninfo()}; }
  void setSchemaVersion(int version) {
    EXPECT_TRUE(ledger::Succeeded(
        Connect(conninfo()).execute("UPDATE rivo_schema SET version = $1", {std::to_string(version)})));
  }

 private:
  [[nodiscard]] static std::string admin() { return Server() + " dbname=postgres"; }
  static inline std::atomic<int> next_ = 0;
  std::string name_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Postgres, StoreBehaviour, PostgresKind);

class PostgresLedger : public testing::Test {
 protected:
  [[nodiscard]] std::unique_ptr<ledger::LedgerStore> open(const std::string& extra = "",
                                                          ledger::OpenOptions options = {}) const {
    auto opened = ledger::OpenLedger({ledger::LedgerKind::PostgreSql, kind_.conninfo() + extra}, options);
    EXPECT_TRUE(opened.ok()) << opened.error().message;
    return opened.ok() ? std::move(opened).value() : nullptr;
  }
  [[nodiscard]] std::size_t readingCount() const {
    auto store = open();
    return store ? store->readings("shop/COM3", {}).value().size() : 0;
  }
  PostgresKind kind_;
};

TEST_F(PostgresLedger, ServerDownIsSaidSo) {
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

const PasswordRow kPasswordRows[] = {
    {"WrongPassword", " password=not-the-password", "refused the password"},
    {"NoPasswordFound", " passfile=/nonexistent/pgpass", "none was found"},
};

class PasswordRows : public PostgresLedger, public testing::WithParamInterface<PasswordRow> {};

TEST_P(PasswordRows, AreRefusedWithoutTellingThePassword) {
  const auto opened =
      ledger::OpenLedger({ledger::LedgerKind::PostgreSql, kind_.conninfo() + GetParam().conninfoExtra});
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(opened.error().fault, StoreFault::PasswordRefused) << opened.error().message;
  EXPECT_NE(opened.error().message.find(GetParam().said), std::string::npos) << opened.error().message;
  EXPECT_EQ(opened.error().message.find("not-the-password"), std::string::npos) << opened.error().message;
}

INSTANTIATE_TEST_SUITE_P(Faults, PasswordRows, testing::ValuesIn(kPasswordRows), RowName());

TEST_F(PostgresLedger, ReadOnlyServerStoresNothing) {
  ASSERT_TRUE(open());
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
  ASSERT_TRUE(ledger::Succeeded(other.execute(
      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() AND pid <> "
      "pg_backend_pid()")));
  const auto stored = store->storeReading(SampleReading("shop/COM3", 1));
  ASSERT_FALSE(stored.ok());
  EXPECT_EQ(stored.error().fault, StoreFault::ServerDown) << stored.error().message;
  EXPECT_EQ(readingCount(), 0U);
}

TEST_F(PostgresLedger, WaitsForAnotherWriterThenSaysItIsBusy) {
  auto store = open("", {ledger::OpenMode::CreateIfMissing, std::chrono::milliseconds(200)});
  ASSERT_TRUE(store);
  auto other = Connect(kind_.conninfo());
  ASSERT_TRUE(ledger::Succeeded(other.execute("BEGIN")));
  ASSERT_TRUE(ledger::Succeeded(other.execute("LOCK TABLE readings IN EXCLUSIVE MODE")));
  const auto stored = store->storeReading(SampleReading("shop/COM3", 1));
  ASSERT_FALSE(stored.ok());
  EXPECT_EQ(stored.error().fault, StoreFault::Busy) << stored.error().message;
  ASSERT_TRUE(ledger::Succeeded(other.execute("COMMIT")));
  EXPECT_EQ(readingCount(), 0U);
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

}  // namespace
}  // namespace rivo::test
