/*
 * Checks how PortMap turns a port number into a device path, from links in a directory and, when
 * the second argument is true, from the system's serial ports. Each mapping test builds its links
 * in a temporary directory before it makes the map. The last two tests cover the Windows device
 * names and the default directory.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "link/PortMap.h"
#include "tests/support/PtyPeer.h"

namespace rivo {
namespace {

TEST(PortMapTest, LinkNamedComNInTheDirectoryIsPortN) {
  test::TempDir dir;
  std::filesystem::create_symlink("/dev/null", dir.Path() / "com12");
  const PortMap map(dir.Path(), false);
  // The answer is the path of the link itself, not the /dev/null it points to.
  EXPECT_EQ(map.DeviceFor(12), (dir.Path() / "com12").string());
  // A name must match as a whole: com12 does not also stand for port 1. Zero and negative numbers
  // give no port rather than an error.
  EXPECT_EQ(map.DeviceFor(1), std::nullopt);
  EXPECT_EQ(map.DeviceFor(0), std::nullopt);
  EXPECT_EQ(map.DeviceFor(-3), std::nullopt);
}

TEST(PortMapTest, UpperCaseOrPaddedNamesAreNotPorts) {
  test::TempDir dir;
  std::filesystem::create_symlink("/dev/null", dir.Path() / "COM4");
  std::filesystem::create_symlink("/dev/null", dir.Path() / "com05");
  const PortMap map(dir.Path(), false);
  EXPECT_EQ(map.DeviceFor(4), std::nullopt);
  EXPECT_EQ(map.DeviceFor(5), std::nullopt);
}

TEST(PortMapTest, SystemPortsFollowInOrderWhereNoLinkStands) {
  test::TempDir dir;
  const std::vector<std::string> system = SystemSerialPorts();
  // A link far above the system's ports takes its number; every number without
  // a link falls to the system's list, COM1 its first port.
  constexpr int kLinked = 200;
  // The last check asks for number size + 1, which must stay below 200 or it would find the link
  // instead of nothing.
  ASSERT_LT(system.size() + 1, static_cast<std::size_t>(kLinked));
  std::filesystem::create_symlink("/dev/null", dir.Path() / "com200");
  const PortMap map(dir.Path(), true);
  EXPECT_EQ(map.DeviceFor(kLinked), (dir.Path() / "com200").string());
  for (std::size_t i = 0; i < system.size(); ++i) {
    // Numbers start at 1 and the list at 0, so system[0] is COM1.
    EXPECT_EQ(map.DeviceFor(static_cast<int>(i + 1)), system[i]);
  }
  EXPECT_EQ(map.DeviceFor(static_cast<int>(system.size()) + 1), std::nullopt);
}

// Holds on a machine without serial ports too, since the link alone is enough to give number 1 a
// device.
TEST(PortMapTest, LinkTakesTheNumberOfASystemPort) {
  test::TempDir dir;
  std::filesystem::create_symlink("/dev/null", dir.Path() / "com1");
  const PortMap map(dir.Path(), true);
  EXPECT_EQ(map.DeviceFor(1), (dir.Path() / "com1").string());
}

// Windows opens COM10 and above only with this prefix, and it works for the lower numbers as well,
// so 3 and 12 take the same form.
TEST(PortMapTest, WindowsNamesUseTheDeviceNamespaceForEveryNumber) {
  EXPECT_EQ(WindowsDeviceName(3), "\\\\.\\COM3");
  EXPECT_EQ(WindowsDeviceName(12), "\\\\.\\COM12");
}

TEST(PortMapTest, DefaultDirectoryIsPerUser) {
  const std::filesystem::path dir = DefaultPortDirectory();
  // Only the last two parts of the path are compared, so the test holds whatever folder stands
  // above them.
  EXPECT_EQ(dir.filename(), "ports");
  EXPECT_EQ(dir.parent_path().filename(), "rivo");
}

}  // namespace
}  // namespace rivo
