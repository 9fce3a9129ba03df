/*
 * Tests the checks that judge a path before it is used as a serial device, as a log to append to
 * or as a file to replace. Each check gives nullopt for a path that will do, or a phrase that says
 * why it will not. The fixture lays out one path of each kind and the tests pass them to each
 * check, links included. The last two tests turn to CsvLog: when it removes its file and when it
 * writes a header.
 */
#include "cli/PathChecks.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "cli/CsvLog.h"
#include "cli/ReadOutput.h"
#include "tests/cli/support/ChildProcess.h"

namespace rivo::cli {
namespace {

// A scratch directory holding one path of each kind.
class PathChecks : public testing::Test {
 protected:
  // The process id keeps test programs running at the same time apart. Tests within one process
  // share the name, so TearDown has to clear the folder: mkfifo fails on a path that already
  // exists.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("rivo-path-checks-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "folder");
    std::ofstream(dir_ / "file") << "x";
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    // The null device is a character device found on any POSIX system, so it can stand in for a
    // serial port without hardware.
    std::filesystem::create_symlink("/dev/null", dir_ / "link-to-null");
    std::filesystem::create_symlink(dir_ / "folder", dir_ / "link-to-folder");
  }
  // remove_all deletes a link itself and does not follow it, so the null device is not touched.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

TEST_F(PathChecks, ASerialDeviceIsACharacterDevice) {
  EXPECT_EQ(NotASerialDevice("/dev/null"), std::nullopt);
  EXPECT_EQ(NotASerialDevice(dir_ / "link-to-null"), std::nullopt) << "a link to one is followed";
  EXPECT_EQ(NotASerialDevice(dir_ / "missing"), std::nullopt) << "the open says it is missing";
  EXPECT_EQ(NotASerialDevice(dir_ / "file"), "is a regular file, not a serial device");
  EXPECT_EQ(NotASerialDevice(dir_ / "folder"), "is a directory, not a serial device");
  EXPECT_EQ(NotASerialDevice(dir_ / "link-to-folder"), "is a directory, not a serial device");
  EXPECT_EQ(NotASerialDevice(dir_ / "fifo"), "is a FIFO, not a serial device");
}

TEST_F(PathChecks, AFileToAppendToIsARegularFileANewOneOrACharacterDevice) {
  EXPECT_EQ(NotAFileToAppendTo(dir_ / "file"), std::nullopt);
  EXPECT_EQ(NotAFileToAppendTo(dir_ / "new.csv"), std::nullopt);
  EXPECT_EQ(NotAFileToAppendTo("/dev/null"), std::nullopt);
  EXPECT_EQ(NotAFileToAppendTo(dir_ / "folder"), "is a directory");
  EXPECT_EQ(NotAFileToAppendTo(dir_ / "fifo"), "is a FIFO");
}

TEST_F(PathChecks, AFileToReplaceIsARegularFileOrANewOneInAnExistingFolder) {
  EXPECT_EQ(NotAFileToReplace(dir_ / "file"), std::nullopt);
  EXPECT_EQ(NotAFileToReplace(dir_ / "new.json"), std::nullopt);
  EXPECT_EQ(NotAFileToReplace(dir_ / "folder" / "new.json"), std::nullopt);
  EXPECT_EQ(NotAFileToReplace(dir_ / "no-folder" / "new.json"), "is not in an existing folder");
  // The parent here exists but is a regular file, so a check that only asked whether the parent
  // exists would wrongly pass it.
  EXPECT_EQ(NotAFileToReplace(dir_ / "file" / "new.json"), "is not in an existing folder");
  EXPECT_EQ(NotAFileToReplace("/dev/null"), "is a character device, not a file");
  EXPECT_EQ(NotAFileToReplace(dir_ / "link-to-null"), "is a character device, not a file");
  EXPECT_EQ(NotAFileToReplace(dir_ / "folder"), "is a directory");
  EXPECT_EQ(NotAFileToReplace(dir_ / "fifo"), "is a FIFO");
  // Links that lead to no file yet: the folder of the file they name counts.
  std::filesystem::create_symlink(dir_ / "folder" / "shop.json", dir_ / "link-to-new");
  std::filesystem::create_symlink("no-folder/shop.json", dir_ / "dangling");
  // This makes a chain of two links. The message expected below names the file at its end, as a
  // full path worked out from the link's folder, and not the link in between.
  std::filesystem::create_symlink("dangling", dir_ / "link-to-dangling");
  // A link can be made before its target exists, so the two can name each other. Following them
  // never ends, and the check has to notice that.
  std::filesystem::create_symlink("loop-b", dir_ / "loop-a");
  std::filesystem::create_symlink("loop-a", dir_ / "loop-b");
  EXPECT_EQ(NotAFileToReplace(dir_ / "link-to-new"), std::nullopt);
  EXPECT_EQ(NotAFileToReplace(dir_ / "dangling"),
            "is a link to " + (dir_ / "no-folder/shop.json").string() + ", which is not in an existing folder");
  EXPECT_EQ(NotAFileToReplace(dir_ / "link-to-dangling"),
            "is a link to " + (dir_ / "no-folder/shop.json").string() + ", which is not in an existing folder");
  EXPECT_EQ(NotAFileToReplace(dir_ / "loop-a"), "is a link that leads nowhere (a loop of links)");
}

TEST_F(PathChecks, ALogNeverWrittenToIsRemovedOnlyIfThisRunMadeIt) {
  const std::filesystem::path fresh = dir_ / "fresh.csv";
  {
    // The block sets the life of the log: the file exists while the log is open, and it is the
    // destructor that takes it away again when nothing was appended.
    CsvLog log(fresh);
    ASSERT_TRUE(log.Opened());
    EXPECT_TRUE(std::filesystem::exists(fresh));
  }
  EXPECT_FALSE(std::filesystem::exists(fresh));
  {
    // The same life over a file that was there before. It has to keep its one character, with no
    // header added.
    CsvLog log(dir_ / "file");
    ASSERT_TRUE(log.Opened());
  }
  EXPECT_EQ(test::ReadWholeFile(dir_ / "file"), "x");
}

TEST_F(PathChecks, ALogGetsItsHeaderOnlyWhenNewOrEmpty) {
  UnitReading reading{"2024-05-01T09:05:07+09:00", "COM3", "RIVO-COLUMN ver2.00", {}};
  const std::filesystem::path path = dir_ / "log.csv";
  // Each round opens the log anew. The first finds no file and writes header and row; the second
  // finds text and writes the row only, which gives one header and two rows.
  for (int run = 0; run < 2; ++run) {
    CsvLog log(path);
    ASSERT_TRUE(log.Append(reading));
  }
  EXPECT_EQ(test::ReadWholeFile(path), CsvHeader() + CsvRow(reading) + CsvRow(reading));
  CsvLog folder(dir_ / "folder");
  EXPECT_FALSE(folder.Opened());
}

}  // namespace
}  // namespace rivo::cli
