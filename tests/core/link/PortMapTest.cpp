#include <gtest/gtest.h>

#include <fstream>

#include "core/link/PortMap.h"
#include "tests/support/PtyPeer.h"

namespace rivo {
namespace {

TEST(PortMapTest, LinkNamedComNInTheDirectoryIsPortN) {
  test::TempDir dir;
  std::filesystem::create_symlink("/dev/null", dir.Path() / "com12");
  const PortMap map(dir.Path(), false);
  EXPECT_EQ(map.DeviceFor(12), (dir.Path() / "com12").string());
  EXPECT_EQ(map.DeviceFor(1), std::nullopt);
  EXPECT_EQ(map.DeviceFor(0), std::nullopt);
  EXPECT_EQ(map.DeviceFor(-3), std::nullopt);
}

// A device path given as it is: the one port of its map is that path, in the
// words it was given, with no link made for it.
TEST(PortMapTest, OneDeviceIsItsOnePortAsGiven) {
  const PortMap map = PortMap::OneDevice("dev/../ttyUSB0");
  EXPECT_EQ(map.DeviceFor(PortMap::kOneDevicePort), "dev/../ttyUSB0");
  EXPECT_EQ(map.DeviceFor(PortMap::kOneDevicePort + 1), std::nullopt);
  EXPECT_EQ(map.DeviceFor(0), std::nullopt);
  EXPECT_EQ(map.DeviceFor(255), std::nullopt);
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
  ASSERT_LT(system.size() + 1, static_cast<std::size_t>(kLinked));
  std::filesystem::create_symlink("/dev/null", dir.Path() / "com200");
  const PortMap map(dir.Path(), true);
  EXPECT_EQ(map.DeviceFor(kLinked), (dir.Path() / "com200").string());
  for (std::size_t i = 0; i < system.size(); ++i) {
    EXPECT_EQ(map.DeviceFor(static_cast<int>(i + 1)), system[i]);
  }
  EXPECT_EQ(map.DeviceFor(static_cast<int>(system.size()) + 1), std::nullopt);
}

TEST(PortMapTest, LinkTakesTheNumberOfASystemPort) {
  test::TempDir dir;
  std::filesystem::create_symlink("/dev/null", dir.Path() / "com1");
  const PortMap map(dir.Path(), true);
  EXPECT_EQ(map.DeviceFor(1), (dir.Path() / "com1").string());
}

// A small sysfs and /dev: ttys with a device behind them and a node, ttys
// without a device (virtual terminals, the console), and one whose node is
// missing.
class FakeSystemTree : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(sys.Path() / "devices");
    for (const char* name : {"ttyUSB0", "ttyS1", "ttyACM0", "ttyS10", "ttyS2"}) AddTty(name, true, true);
    for (const char* name : {"tty0", "console", "ptmx"}) AddTty(name, false, true);
    AddTty("ttyUSB1", true, false);
  }

  void AddTty(const std::string& name, bool withDevice, bool withNode) {
    const std::filesystem::path entry = roots.ttyClass / name;
    std::filesystem::create_directories(entry);
    // sysfs has "device" as a link to the parent device.
    if (withDevice) std::filesystem::create_directory_symlink(sys.Path() / "devices", entry / "device");
    if (withNode) std::ofstream(roots.devices / name).put('\n');
  }

  test::TempDir sys;
  test::TempDir dev;
  test::TempDir ports;
  SerialPortRoots roots{sys.Path() / "class" / "tty", dev.Path()};
};

TEST_F(FakeSystemTree, ListsTtysWithADeviceAndANodeSortedByPath) {
  const std::string d = dev.Path().string();
  EXPECT_EQ(SystemSerialPorts(roots),
            (std::vector<std::string>{d + "/ttyACM0", d + "/ttyS1", d + "/ttyS10", d + "/ttyS2", d + "/ttyUSB0"}));
}

TEST_F(FakeSystemTree, PortNumbersFollowTheListWhereNoLinkStands) {
  std::filesystem::create_symlink("/dev/null", ports.Path() / "com2");
  const PortMap map(ports.Path(), true, roots);
  const std::string d = dev.Path().string();
  EXPECT_EQ(map.DeviceFor(1), d + "/ttyACM0");
  EXPECT_EQ(map.DeviceFor(2), (ports.Path() / "com2").string());
  EXPECT_EQ(map.DeviceFor(3), d + "/ttyS10");
  EXPECT_EQ(map.DeviceFor(5), d + "/ttyUSB0");
  EXPECT_EQ(map.DeviceFor(6), std::nullopt);
}

TEST_F(FakeSystemTree, SearchReusesTheListingItReadAMomentAgo) {
  const PortMap map(ports.Path(), true, roots);
  ASSERT_EQ(map.DeviceFor(6), std::nullopt);
  // A port search asks 255 times in a row; a tty appearing meanwhile waits
  // for the next search.
  AddTty("ttyUSB9", true, true);
  EXPECT_EQ(map.DeviceFor(6), std::nullopt);
  EXPECT_EQ(SystemSerialPorts(roots).size(), 6u);
}

TEST(PortMapTest, MissingTtyClassDirectoryListsNothing) {
  test::TempDir empty;
  EXPECT_TRUE(SystemSerialPorts({empty.Path() / "none", empty.Path()}).empty());
}

TEST(PortMapTest, WindowsNamesUseTheDeviceNamespaceForEveryNumber) {
  EXPECT_EQ(WindowsDeviceName(3), "\\\\.\\COM3");
  EXPECT_EQ(WindowsDeviceName(12), "\\\\.\\COM12");
}

TEST(PortMapTest, DefaultDirectoryIsPerUser) {
  const std::filesystem::path dir = DefaultPortDirectory();
  EXPECT_EQ(dir.filename(), "ports");
  EXPECT_EQ(dir.parent_path().filename(), "rivo");
}

}  // namespace
}  // namespace rivo
