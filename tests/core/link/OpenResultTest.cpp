/*
 * Checks what is reported when a port is opened. A table first maps errno values to the reasons a
 * caller sees; the other tests then open ports of a temporary directory, with a pseudo-terminal
 * standing in for the device, and compare the reason, device path and error number. The link also
 * keeps the result of its latest open, which several tests read back after the call.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "core/link/DeviceLink.h"
#include "core/link/OpenResult.h"
#include "core/link/SerialLinePosix.h"
#include "tests/support/DeniedLine.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

struct ErrnoCase {
  const char* name;
  int error;
  OpenFailure failure;
};

class OpenFailureFromErrnoTest : public testing::TestWithParam<ErrnoCase> {};

TEST_P(OpenFailureFromErrnoTest, SaysWhyThePortCouldNotBeUsed) {
  EXPECT_EQ(OpenFailureFromErrno(GetParam().error), GetParam().failure);
}

// Several errors share one reason, since a caller only needs to know whether the port is absent,
// forbidden or in use. EIO stands for an error that fits none of these.
INSTANTIATE_TEST_SUITE_P(
    Errors, OpenFailureFromErrnoTest,
    testing::Values(ErrnoCase{"NoNode", ENOENT, OpenFailure::Missing},
                    ErrnoCase{"NoDeviceBehindTheNode", ENXIO, OpenFailure::Missing},
                    ErrnoCase{"NoSuchDevice", ENODEV, OpenFailure::Missing},
                    ErrnoCase{"AccessDenied", EACCES, OpenFailure::Denied},
                    ErrnoCase{"NotPermitted", EPERM, OpenFailure::Denied},
                    ErrnoCase{"HeldExclusively", EBUSY, OpenFailure::Held},
                    ErrnoCase{"LockedByAnother", EWOULDBLOCK, OpenFailure::Held},
                    ErrnoCase{"SomethingElse", EIO, OpenFailure::Other}),
    rivo::test::RowName());

constexpr int kPort = 3;

// The directory is declared before the peer, which is built from its path, and so also outlives
// it. The name "com3" is spelled out and must change together with kPort.
class OpenOnPty : public testing::Test {
 protected:
  test::TempDir dir;
  test::PtyPeer peer{dir.Path(), kPort};
  const std::string linkPath = (dir.Path() / "com3").string();
};

TEST_F(OpenOnPty, OpenedPortNamesItsDevice) {
  DeviceLink link{PortMap(dir.Path(), false)};
  // The device reported is the link's path in the directory, not the terminal it leads to.
  EXPECT_EQ(link.OpenPort(kPort), (OpenResult{OpenFailure::None, linkPath, 0, {}}));
  EXPECT_TRUE(link.LastOpen().Opened());
  EXPECT_TRUE(link.IsOpen());
}

TEST_F(OpenOnPty, NumberWithoutADeviceIsMissing) {
  DeviceLink link{PortMap(dir.Path(), false)};
  // The map has no path for this number, so the device is empty and the error is 0. The next test
  // has a path that fails to open, and there both are filled in.
  EXPECT_EQ(link.OpenPort(kPort + 1), (OpenResult{OpenFailure::Missing, "", 0, {}}));
  EXPECT_FALSE(link.IsOpen());
}

TEST_F(OpenOnPty, LinkToAVanishedDeviceIsMissingWithItsPath) {
  // A link whose target does not exist still counts as a port in the map, so the failure only
  // appears when the path is opened, as ENOENT.
  std::filesystem::create_symlink(dir.Path() / "gone", dir.Path() / "com7");
  DeviceLink link{PortMap(dir.Path(), false)};
  EXPECT_EQ(link.OpenPort(7), (OpenResult{OpenFailure::Missing, (dir.Path() / "com7").string(), ENOENT, {}}));
}

TEST_F(OpenOnPty, PortHeldByAnotherOpenIsHeld) {
  // The holder has to stay open until the end of the test, or the second open would succeed.
  DeviceLink holder{PortMap(dir.Path(), false)};
  ASSERT_TRUE(holder.OpenPort(kPort).Opened());
  DeviceLink other{PortMap(dir.Path(), false)};
  const OpenResult result = other.OpenPort(kPort);
  EXPECT_EQ(result.failure, OpenFailure::Held);
  EXPECT_EQ(result.device, linkPath);
  // Root passes the exclusive-use ioctl and meets the lock; anyone else
  // meets the ioctl.
  EXPECT_TRUE(result.error == EWOULDBLOCK || result.error == EBUSY) << result.error;
  EXPECT_EQ(other.LastOpen(), result);
  EXPECT_FALSE(other.IsOpen());
}

TEST_F(OpenOnPty, DeniedOpenIsKeptAndLeavesNoPort) {
  // The second argument supplies the line the link will open. A line that refuses is used because
  // file permissions would not stop a test run as root.
  DeviceLink link{PortMap(dir.Path(), false), [] { return std::make_unique<test::DeniedLine>(); }};
  EXPECT_EQ(link.OpenPort(kPort), (OpenResult{OpenFailure::Denied, linkPath, EACCES, {}}));
  EXPECT_FALSE(link.IsOpen());
  EXPECT_EQ(link.Transact({"RV", 0}).status, kNoValidReply);
  // A later open that finds no device replaces what was kept.
  EXPECT_EQ(link.OpenPort(kPort + 1).failure, OpenFailure::Missing);
  EXPECT_EQ(link.LastOpen().failure, OpenFailure::Missing);
}

TEST_F(OpenOnPty, PosixLineReportsTheErrnoOfAMissingNode) {
  // Here the line is opened by path with no map in between, so the errno comes straight from the
  // failed open.
  SerialLinePosix line;
  const std::string missing = (dir.Path() / "nothing").string();
  EXPECT_EQ(line.Open(missing), (OpenResult{OpenFailure::Missing, missing, ENOENT, {}}));
  EXPECT_FALSE(line.IsOpen());
}

}  // namespace
}  // namespace rivo
