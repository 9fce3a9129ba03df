#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <QTimer>
#include <filesystem>

#include "tests/support/WindowFixture.h"

namespace rivo {
namespace {

// A pseudo-terminal published as port 1 of the window's port map: the window
// opens its far end, the test reads what would go to the unit.
class WindowCloseTest : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    std::filesystem::create_symlink(ptsname(master), std::filesystem::path(portDir.path().toStdString()) / "com1");
  }
  void TearDown() override {
    if (master >= 0) close(master);
    WindowTest::TearDown();
  }

  // Bytes the window wrote to the port; EIO once the far end is closed counts
  // as none.
  std::string Written() const {
    std::string bytes;
    char buffer[256];
    pollfd waiting{master, POLLIN, 0};
    while (poll(&waiting, 1, 0) > 0 && (waiting.revents & POLLIN) != 0) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }

  int master = -1;
};

TEST_F(WindowCloseTest, ClosingClosesTheOpenPortAndSendsNothing) {
  View().OpenPort(1);
  ASSERT_TRUE(View().PortOpen());
  mainWindow->close();
  EXPECT_FALSE(View().PortOpen());
  EXPECT_EQ(Written(), "");
}

TEST_F(WindowCloseTest, ClosingFreesTheLampPictures) {
  ASSERT_FALSE(View().Lamps()[Lamp::Dark].isNull());
  mainWindow->close();
  for (const QImage& picture : View().Lamps().picture) EXPECT_TRUE(picture.isNull());
}

// With no port there is nothing to close, but the rest of the tidying up
// still happens, and the port waiting on COM1 is neither opened nor written.
TEST_F(WindowCloseTest, ClosingWithoutPortStillTidiesUpAndOpensNone) {
  View().PollTimer()->start();
  ASSERT_FALSE(View().PortOpen());
  ASSERT_FALSE(View().Lamps()[Lamp::Dark].isNull());
  mainWindow->close();
  EXPECT_FALSE(View().PollTimer()->isActive());
  for (const QImage& picture : View().Lamps().picture) EXPECT_TRUE(picture.isNull());
  EXPECT_FALSE(View().PortOpen());
  EXPECT_EQ(Written(), "");
  EXPECT_FALSE(mainWindow->isVisible());
}

TEST_F(WindowCloseTest, NoPollTickAfterClosing) {
  View().PollTimer()->start();
  mainWindow->close();
  EXPECT_FALSE(View().PollTimer()->isActive());
}

}  // namespace
}  // namespace rivo
