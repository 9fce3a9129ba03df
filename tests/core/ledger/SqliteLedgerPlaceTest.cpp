// The SQLite ledger in a folder named in any language: the folder and the
// file are made under the names given, and SQLite opens that same file. On
// Windows (under Wine) too, where the file system takes UTF-16 and SQLite
// takes UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ledger/OpenLedger.h"
#include "core/text/Utf8Path.h"
#include "tests/core/ledger/SampleReadings.h"
#include "tests/support/FreshFolder.h"
#include "tests/support/RowName.h"

namespace rivo::ledger {
namespace {

namespace fs = std::filesystem;

[[nodiscard]] std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.push_back(Utf8FromPath(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct FolderRow {
  const char* name;
  std::string folder;  // UTF-8, spelt out in bytes
};

const FolderRow kFolderRows[] = {
    {"Ascii", "sales"},
    {"Japanese", "\xE5\xA3\xB2\xE4\xB8\x8A"},                      // 売上
    {"JapaneseWithSpace", "\xE7\x94\xB0\xE4\xB8\xAD \xE5\xBA\x97"},  // 田中 店
    {"EmojiOutsideTheBmp", "\xF0\x9F\x98\x80"},
};

class FolderRows : public testing::TestWithParam<FolderRow> {};

TEST_P(FolderRows, HoldTheLedgerUnderTheirOwnName) {
  const test::FreshFolder base("rivo-ledger-place");
  const std::string folder = Utf8FromPath(base.Path()) + "/" + GetParam().folder;
  const LedgerPlace place{LedgerKind::SqliteFile, folder + "/ledger.sqlite"};
  {
    auto made = OpenLedger(place, {OpenMode::CreateIfMissing});
    ASSERT_TRUE(made.ok()) << made.error().message;
    ASSERT_TRUE(made.value()->storeReading(test::SampleReading("shop", 1'000)).ok());
  }
  // The system lists the folder and the file under the names given.
  EXPECT_EQ(NamesIn(base.Path()), std::vector<std::string>{GetParam().folder});
  const std::vector<std::string> files = NamesIn(PathFromUtf8(folder));
  EXPECT_NE(std::find(files.begin(), files.end(), "ledger.sqlite"), files.end()) << testing::PrintToString(files);

  // Opened again as an existing ledger, it is the file written before.
  auto again = OpenLedger(place, {OpenMode::ExistingOnly});
  ASSERT_TRUE(again.ok()) << again.error().message;
  const auto readings = again.value()->readings("shop", {});
  ASSERT_TRUE(readings.ok()) << readings.error().message;
  EXPECT_EQ(readings.value().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(SqliteLedger, FolderRows, testing::ValuesIn(kFolderRows), test::RowName());

}  // namespace
}  // namespace rivo::ledger
