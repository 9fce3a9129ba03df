/*
 * Runs the shared store tests against a SQLite file, then adds the faults that only a file can
 * meet: wrong permissions, a lock held by another connection, read-only files, a file size limit,
 * a killed writer and files that are not ledgers. SqliteKind keeps one path for a whole test, and
 * the SqliteLedger fixture opens that path through OpenLedger. Tests of failed writes store one
 * reading first, provoke the fault and then count the readings through a newly opened store, so a
 * count of 1 shows that the failed write left nothing behind.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/ledger/OpenLedger.h"
#include "tests/core/ledger/InChild.h"
#include "tests/core/ledger/SampleReadings.h"
#include "tests/core/ledger/StoreBehaviour.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/RowName.h"

namespace rivo::test {
namespace {

namespace fs = std::filesystem;
using ledger::StoreFault;

// A connection of another program, straight through SQLite's C API.
class OtherProgram {
 public:
  // SQLite normally hands back a handle even when opening fails, so the destructor closes it in
  // either case, and a failed open shows as an error code from run().
  explicit OtherProgram(const fs::path& file) { sqlite3_open(file.c_str(), &database_); }
  ~OtherProgram() { sqlite3_close(database_); }
  // A copy would close the same handle a second time.
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;
  [[nodiscard]] int run(const std::string& sql) { return sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, nullptr); }

 private:
  sqlite3* database_ = nullptr;
};

// A new ledger file in a folder that does not exist yet.
class SqliteKind {
 public:
  [[nodiscard]] ledger::LedgerPlace place() const { return {ledger::LedgerKind::SqliteFile, file().string()}; }
  // The "rivo" folder is not there until a ledger is made, so a test that writes this file by
  // itself has to create the folder first.
  [[nodiscard]] fs::path file() const { return dir_.Path() / "rivo" / "ledger.sqlite"; }
  [[nodiscard]] const fs::path& dir() const { return dir_.Path(); }
  static constexpr ledger::SqlDialect kDialect = ledger::SqlDialect::Sqlite;
  // user_version is an integer in the database header that SQLite leaves to the application. A
  // failed ASSERT here ends this function only, not the test that called it.
  void setSchemaVersion(int version) {
    OtherProgram other(file());
    ASSERT_EQ(other.run("PRAGMA user_version = " + std::to_string(version)), SQLITE_OK);
  }

 private:
  TempDir dir_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Sqlite, StoreBehaviour, SqliteKind);

class SqliteLedger : public testing::Test {
 protected:
  // makeWithOneReading relies on the default options making a missing ledger.
  [[nodiscard]] ledger::StoreResult<std::unique_ptr<ledger::LedgerStore>> open(ledger::OpenOptions options = {}) const {
    return ledger::OpenLedger(kind_.place(), options);
  }
  // The ledger made and holding one reading at time 1.
  void makeWithOneReading() {
    // The store is local, so this connection is gone before the test changes permissions, takes
    // locks or forks.
    auto store = open();
    ASSERT_TRUE(store.ok()) << store.error().message;
    ASSERT_TRUE(store.value()->storeReading(SampleReading("shop/COM3", 1)).ok());
  }
  [[nodiscard]] std::size_t readingCount() const {
    // A store of its own makes the count come from the file, not from what another open store
    // remembers. A failed open is recorded as a test failure and counts as 0.
    auto store = open();
    EXPECT_TRUE(store.ok()) << store.error().message;
    return store.ok() ? store.value()->readings("shop/COM3", {}).value().size() : 0;
  }
  SqliteKind kind_;
};

// The mask drops the file type: a regular file's mode 0100600 becomes 0600. When stat fails, the
// result 0xffff has bits outside 07777, so it can equal no real set of permissions.
[[nodiscard]] unsigned PermissionsOf(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777U : 0xffffU;
}

TEST_F(SqliteLedger, IsTheOwnersAlone) {
  // The store stays open until the end of the test, because SQLite normally deletes the
  // write-ahead log when the last connection closes.
  auto store = open();
  ASSERT_TRUE(store.ok()) << store.error().message;
  ASSERT_TRUE(store.value()->storeReading(SampleReading("shop/COM3", 1)).ok());
  EXPECT_EQ(PermissionsOf(kind_.file()), 0600U);
  EXPECT_EQ(PermissionsOf(kind_.file().parent_path()), 0700U);
  // SQLite gives its write-ahead log the database's permissions.
  ASSERT_TRUE(fs::exists(kind_.file().string() + "-wal"));
  EXPECT_EQ(PermissionsOf(kind_.file().string() + "-wal"), 0600U);
}

TEST_F(SqliteLedger, WaitsForAnotherWriterThenSaysItIsBusy) {
  makeWithOneReading();
  OtherProgram other(kind_.file());
  // BEGIN IMMEDIATE takes the write lock at once, without anything having been written.
  ASSERT_EQ(other.run("BEGIN IMMEDIATE"), SQLITE_OK);
  // The short wait of 200 ms keeps the test quick; the lock is certain to outlast it, since it is
  // released only further down.
  auto store = open({ledger::OpenMode::CreateIfMissing, std::chrono::milliseconds(200)});
  ASSERT_TRUE(store.ok()) << store.error().message;  // readers never wait in WAL
  const auto stored = store.value()->storeReading(SampleReading("shop/COM3", 2));
  ASSERT_FALSE(stored.ok());
  EXPECT_EQ(stored.error().fault, StoreFault::Busy);
  EXPECT_NE(stored.error().message.find("locked by another program"), std::string::npos) << stored.error().message;
  // This transaction wrote nothing, so the single reading counted next is the one stored at the
  // start.
  ASSERT_EQ(other.run("COMMIT"), SQLITE_OK);
  EXPECT_EQ(readingCount(), 1U);
  // Once the other program is done, the same store writes.
  EXPECT_EQ(store.value()->storeReading(SampleReading("shop/COM3", 2)).value(), ledger::Stored::Added);
}

struct ReadOnlyRow {
  const char* name;
  fs::perms file;
  fs::perms folder;
};

// The modes are 0444 for the file in both rows, with the folder at 0777 and then 0555. The second
// row also keeps SQLite from creating side files next to the ledger.
const ReadOnlyRow kReadOnlyRows[] = {
    {"ReadOnlyFile", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, fs::perms::all},
    {"ReadOnlyFileAndFolder", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
     fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec},
};

// SqliteLedger already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ReadOnlyRows : public SqliteLedger, public testing::WithParamInterface<ReadOnlyRow> {};

TEST_P(ReadOnlyRows, StoreNothingAndSaySo) {
  makeWithOneReading();
  // Others get search permission only: they can reach the ledger by its full path but cannot list
  // this folder.
  fs::permissions(kind_.dir(), fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(kind_.file(), GetParam().file);
  fs::permissions(kind_.file().parent_path(), GetParam().folder);
  // The refusal may come from opening or from storing, and both count. An empty result means that
  // the reading was stored.
  const auto refused = InChild({true, std::nullopt}, [&]() -> std::optional<ledger::StoreError> {
    auto store = open();
    if (!store.ok()) return store.error();
    const auto stored = store.value()->storeReading(SampleReading("shop/COM3", 2));
    return stored.ok() ? std::nullopt : std::optional(stored.error());
  });
  // Permissions are given back before the first ASSERT, which could leave the test early. Files in
  // a folder without write permission cannot be deleted, and readingCount opens the ledger again.
  fs::permissions(kind_.file().parent_path(), fs::perms::owner_all);
  fs::permissions(kind_.file(), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(refused.has_value()) << "a reading was stored in a read-only ledger";
  EXPECT_EQ(refused->fault, StoreFault::ReadOnly) << refused->message;
  EXPECT_NE(refused->message.find(kind_.file().string()), std::string::npos) << refused->message;
  EXPECT_EQ(readingCount(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Faults, ReadOnlyRows, testing::ValuesIn(kReadOnlyRows), RowName());

struct DiskFullRow {
  const char* name;
  rlim_t fileSizeLimit;
  int readings;
};

// The limits are 65,536 bytes for 600 readings, about 109 bytes each, and 2,048 bytes for a single
// one.
const DiskFullRow kDiskFullRows[] = {
    {"BatchOutgrowsTheRoom", 64 * 1024, 600},
    {"NoRoomForOneReading", 2 * 1024, 1},
};

class DiskFullRows : public SqliteLedger, public testing::WithParamInterface<DiskFullRow> {};

TEST_P(DiskFullRows, StoreNothingAndSaySo) {
  makeWithOneReading();
  std::vector<ledger::Reading> batch;
  // Times run from 100 up, so none repeats or meets the reading at time 1. That is why the later
  // retry must report the full batch size as added.
  for (int n = 0; n < GetParam().readings; ++n) batch.push_back(SampleReading("shop/COM3", 100 + n, n));
  const auto refused = InChild({false, GetParam().fileSizeLimit}, [&]() -> std::optional<ledger::StoreError> {
    auto store = open();
    if (!store.ok()) return store.error();
    const auto stored = store.value()->storeReadings(batch);
    return stored.ok() ? std::nullopt : std::optional(stored.error());
  });
  ASSERT_TRUE(refused.has_value()) << "the readings were stored past the file size limit";
  EXPECT_EQ(refused->fault, StoreFault::DiskFull) << refused->message;
  EXPECT_EQ(readingCount(), 1U);
  // The ledger is whole: with room again, the same batch lands.
  auto store = open();
  ASSERT_TRUE(store.ok()) << store.error().message;
  EXPECT_EQ(store.value()->storeReadings(batch).value(), batch.size());
}

INSTANTIATE_TEST_SUITE_P(Faults, DiskFullRows, testing::ValuesIn(kDiskFullRows), RowName());

TEST_F(SqliteLedger, KilledWhileWritingLeavesOnlyWholeWrites) {
  makeWithOneReading();
  constexpr int kBatch = 50;
  const pid_t writer = ::fork();
  if (writer == 0) {
    // The child opens its own store after the fork, as a SQLite connection must not be carried
    // across one.
    auto store = open();
    for (int batch = 1; store.ok(); ++batch) {
      std::vector<ledger::Reading> readings;
      // Batch 1 takes times 1000 to 1049 and batch 2 takes 2000 to 2049, so no reading is a
      // duplicate and each whole write adds exactly 50.
      for (int n = 0; n < kBatch; ++n) readings.push_back(SampleReading("shop/COM3", batch * 1000 + n, n));
      if (!store.value()->storeReadings(readings).ok()) break;
    }
    ::_exit(1);
  }
  // Wait for a few whole writes, then pull the plug mid-way through another.
  while (readingCount() < 1 + 3 * kBatch) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ::kill(writer, SIGKILL);
  int status = 0;
  ::waitpid(writer, &status, 0);
  // A child that left through _exit(1) was not ended by a signal, and then the test would not have
  // interrupted anything.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
  const auto count = readingCount();
  EXPECT_GE(count, 1U + 3 * kBatch);
  // The first reading is taken off before dividing: 201 readings give 200 % 50 = 0, while a torn
  // batch at 223 would give 222 % 50 = 22.
  EXPECT_EQ((count - 1) % kBatch, 0U) << count << " readings: a write was cut in half";
}

struct ForeignRow {
  const char* name;
  const char* textContent;  // a plain file's content, or empty for
  const char* sql;          // an SQLite database made by these statements
};

const ForeignRow kForeignRows[] = {
    {"TextFile", "date,unit\n2026-01-01,shop\n", nullptr},
    {"OtherDatabase", nullptr, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('x')"},
};

class ForeignRows : public SqliteLedger, public testing::WithParamInterface<ForeignRow> {};

TEST_P(ForeignRows, AreNotTakenForALedger) {
  // Neither ofstream nor SQLite creates missing folders.
  fs::create_directories(kind_.file().parent_path());
  if (GetParam().textContent != nullptr) {
    std::ofstream(kind_.file()) << GetParam().textContent;
  } else {
    // The connection closes at the end of this block, before the file size is taken.
    OtherProgram other(kind_.file());
    ASSERT_EQ(other.run(GetParam().sql), SQLITE_OK);
  }
  const auto before = fs::file_size(kind_.file());
  const auto opened = open();
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(opened.error().fault, StoreFault::NotALedger) << opened.error().message;
  EXPECT_NE(opened.error().message.find("not a ledger"), std::string::npos) << opened.error().message;
  // An unchanged size shows that the refused open added no tables to somebody else's file.
  EXPECT_EQ(fs::file_size(kind_.file()), before);
}

INSTANTIATE_TEST_SUITE_P(Faults, ForeignRows, testing::ValuesIn(kForeignRows), RowName());

}  // namespace
}  // namespace rivo::test
