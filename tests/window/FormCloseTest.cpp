#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <QTimer>
#include <filesystem>

#include "tests/support/WindowFixture.h"

namespace rivo {
namespace {

// A pseudo-terminal published as port 1 of the form's port map: the form
// opens its far end, the test reads what would go to the unit.
class FormCloseTest : public test::WindowTest {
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

  // Bytes the form wrote to the port; EIO once the far end is closed counts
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

TEST_F(FormCloseTest, ClosingClosesTheOpenPortAndSendsNothing) {
  form->OpenPort(1);
  ASSERT_TRUE(form->PortOpen());
  form->close();
  EXPECT_FALSE(form->PortOpen());
  EXPECT_EQ(Written(), "");
}

TEST_F(FormCloseTest, ClosingFreesTheLampPictures) {
  ASSERT_FALSE(form->LampSet[Lamp::LOFF].isNull());
  form->close();
  for (const QImage& picture : form->LampSet.picture) EXPECT_TRUE(picture.isNull());
}

// With no port there is nothing to close, but the rest of the tidying up
// still happens, and the port waiting on COM1 is neither opened nor written.
TEST_F(FormCloseTest, ClosingWithoutPortStillTidiesUpAndOpensNone) {
  form->Timer->start();
  ASSERT_FALSE(form->PortOpen());
  ASSERT_FALSE(form->LampSet[Lamp::LOFF].isNull());
  form->close();
  EXPECT_FALSE(form->Timer->isActive());
  for (const QImage& picture : form->LampSet.picture) EXPECT_TRUE(picture.isNull());
  EXPECT_FALSE(form->PortOpen());
  EXPECT_EQ(Written(), "");
  EXPECT_FALSE(form->isVisible());
}

TEST_F(FormCloseTest, NoPollTickAfterClosing) {
  form->Timer->start();
  form->close();
  EXPECT_FALSE(form->Timer->isActive());
}

}  // namespace
}  // namespace rivo
