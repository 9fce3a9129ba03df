#include "core/text/Utf8Path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/FreshFolder.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

namespace fs = std::filesystem;

// UTF-8 text spelt out in bytes, and the same text as UTF-16: what Windows
// keeps in the path.
struct PathRow {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

const PathRow kPathRows[] = {
    {"Ascii", "C:\\rivo\\ledger.sqlite", u"C:\\rivo\\ledger.sqlite"},
    {"JapaneseFolder", "C:\\\xE5\xA3\xB2\xE4\xB8\x8A\\ledger.sqlite", u"C:\\売上\\ledger.sqlite"},
    {"JapaneseUserName", "C:\\Users\\\xE7\x94\xB0\xE4\xB8\xAD\\AppData\\Local",
     u"C:\\Users\\田中\\AppData\\Local"},
    {"PathWithSpaces", "shop data/a b.json", u"shop data/a b.json"},
    {"LatinOutsideAscii", "caf\xC3\xA9.json", u"caf\u00E9.json"},
    {"EmojiOutsideTheBmp", "\xF0\x9F\x98\x80.csv", u"\U0001F600.csv"},
    {"Empty", "", u""},
};

class PathRows : public testing::TestWithParam<PathRow> {};

TEST_P(PathRows, NameWhatTheTextSays) {
  const fs::path path = PathFromUtf8(GetParam().utf8);
#ifdef _WIN32
  const std::u16string native(path.native().begin(), path.native().end());
  EXPECT_EQ(native, GetParam().utf16);
#else
  // POSIX names files by bytes: the text's own.
  EXPECT_EQ(path.native(), GetParam().utf8);
#endif
}

TEST_P(PathRows, GiveTheTextOfAPathTheSystemMade) {
  // A path as the system gives it: from UTF-16 on Windows, bytes on POSIX.
#ifdef _WIN32
  const fs::path path(std::wstring(GetParam().utf16.begin(), GetParam().utf16.end()));
#else
  const fs::path path(GetParam().utf8);
#endif
  EXPECT_EQ(Utf8FromPath(path), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Utf8Path, PathRows, testing::ValuesIn(kPathRows), test::RowName());

#ifndef _WIN32
// A POSIX name need not be UTF-8 (a Latin-1 name from an old system): its
// bytes still name the same file, both ways.
TEST(Utf8Path, KeepsBytesThatAreNoUtf8OnPosix) {
  const std::string latin1 = "caf\xE9.json";
  EXPECT_EQ(PathFromUtf8(latin1).native(), latin1);
  EXPECT_EQ(Utf8FromPath(fs::path(latin1)), latin1);
}
#endif

struct FileRow {
  const char* name;
  std::string fileName;  // UTF-8
};

const FileRow kFileRows[] = {
    {"Ascii", "ledger.sqlite"},
    {"Japanese", "\xE5\xA3\xB2\xE4\xB8\x8A.json"},
    {"WithSpaces", "shop data 1.json"},
    {"EmojiOutsideTheBmp", "\xF0\x9F\x98\x80.csv"},
};

class FileRows : public testing::TestWithParam<FileRow> {};

// The file made from the text is the one the system lists under that name:
// the characters reached the file system, not a code page's stand-ins.
TEST_P(FileRows, AreMadeUnderTheirOwnName) {
  const test::FreshFolder folder("rivo-utf8-path");
  const std::string file = Utf8FromPath(folder.Path()) + "/" + GetParam().fileName;
  std::ofstream(PathFromUtf8(file)) << "made";
  std::vector<std::string> listed;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
    listed.push_back(Utf8FromPath(entry.path().filename()));
  }
  EXPECT_EQ(listed, std::vector<std::string>{GetParam().fileName});
  std::string text;
  std::ifstream(PathFromUtf8(file)) >> text;
  EXPECT_EQ(text, "made");
}

INSTANTIATE_TEST_SUITE_P(Utf8Path, FileRows, testing::ValuesIn(kFileRows), test::RowName());

}  // namespace
}  // namespace rivo
