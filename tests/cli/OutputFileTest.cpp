// A file written whole or not at all: the old file stays as it was until the
// new one takes its place, and nothing is left beside it.
#include "cli/OutputFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/cli/support/ChildProcess.h"
#include "tests/support/PtyPeer.h"

namespace rivo::cli {
namespace {

class OutputFile : public testing::Test {
 protected:
  // Joins the name to the test's own folder and creates nothing, so a test may ask for a path that
  // is not there.
  [[nodiscard]] std::filesystem::path Path(const std::string& name) const { return dir_.Path() / name; }
  // The names in the folder: no temporary file may stay behind.
  [[nodiscard]] std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      names.push_back(entry.path().filename().string());
    }
    // The iterator gives the names in no set order, so they are sorted before they are compared
    // with the lists in the tests, which are written in sorted order.
    std::ranges::sort(names);
    return names;
  }
  test::TempDir dir_;
};

TEST_F(OutputFile, ANewFileHoldsTheText) {
  EXPECT_EQ(WriteWholeFile(Path("shop.json"), "{}\n"), std::nullopt);
  EXPECT_EQ(test::ReadWholeFile(Path("shop.json")), "{}\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"shop.json"});
}

TEST_F(OutputFile, AnOldFileIsReplacedWholeAndKeepsItsPermissions) {
  // The unnamed stream is closed at the end of this statement, so the text is on the file before
  // the write under test starts. It is longer than the new text, so a tail left over from an
  // overwrite in place would show.
  std::ofstream(Path("shop.json")) << "an older and longer text than the new one\n";
  // Under a common umask such as 022 a new file gets 0644. Setting 0600 here makes a replacement
  // that did not take over the old permissions fail below.
  std::filesystem::permissions(Path("shop.json"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(WriteWholeFile(Path("shop.json"), "new\n"), std::nullopt);
  EXPECT_EQ(test::ReadWholeFile(Path("shop.json")), "new\n");
  EXPECT_EQ(std::filesystem::status(Path("shop.json")).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(Names(), std::vector<std::string>{"shop.json"});
}

TEST_F(OutputFile, ThroughALinkTheFileItNamesIsReplacedAndTheLinkStays) {
  std::filesystem::create_directory(Path("kept"));
  std::ofstream(Path("kept") / "shop.json") << "old\n";
  std::filesystem::create_symlink(Path("kept") / "shop.json", Path("current.json"));
  EXPECT_EQ(WriteWholeFile(Path("current.json"), "new\n"), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_symlink(Path("current.json")));
  EXPECT_EQ(test::ReadWholeFile(Path("kept") / "shop.json"), "new\n");
}

TEST_F(OutputFile, ThroughALinkToAFileNotThereYetTheFileIsMadeAndTheLinkStays) {
  std::filesystem::create_directory(Path("kept"));
  // A relative target counts from the folder of the link, not from the working directory. The
  // folder kept exists and shop.json in it does not, so the write has to work out the target
  // itself.
  std::filesystem::create_symlink("kept/shop.json", Path("current.json"));
  EXPECT_EQ(WriteWholeFile(Path("current.json"), "new\n"), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_symlink(Path("current.json")));
  EXPECT_EQ(std::filesystem::read_symlink(Path("current.json")), std::filesystem::path("kept/shop.json"));
  EXPECT_EQ(test::ReadWholeFile(Path("kept") / "shop.json"), "new\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"current.json", "kept"}));
}

TEST_F(OutputFile, AFailedWriteLeavesTheOldFileAndNothingElse) {
  std::ofstream(Path("shop.json")) << "old\n";
  // A directory in the file's place cannot be replaced by a file.
  std::filesystem::create_directory(Path("folder"));
  // Any value but nullopt means failure. The two ways tried are a target that is a directory and a
  // target whose parent folder does not exist.
  EXPECT_NE(WriteWholeFile(Path("folder"), "new\n"), std::nullopt);
  EXPECT_NE(WriteWholeFile(Path("missing") / "shop.json", "new\n"), std::nullopt);
  EXPECT_EQ(test::ReadWholeFile(Path("shop.json")), "old\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "shop.json"}));
  // Names() looks only at the top level, so a temporary file put inside the folder would show only
  // here.
  EXPECT_TRUE(std::filesystem::is_empty(Path("folder")));
}

}  // namespace
}  // namespace rivo::cli
