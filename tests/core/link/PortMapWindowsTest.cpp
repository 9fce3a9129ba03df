#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>

#include "core/link/PortMap.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

struct PortNameCase {
  const char* name;
  int port;
  std::optional<std::string> device;

  friend void PrintTo(const PortNameCase& c, std::ostream* out) { *out << c.name; }
};

class PortMapWindowsTest : public testing::TestWithParam<PortNameCase> {};

// On Windows port n is "\\.\COMn" whatever the port directory holds: the
// device-namespace form for every number, also below 10.
TEST_P(PortMapWindowsTest, PortNumberBecomesTheDeviceNamespaceName) {
  const PortMap map(std::filesystem::temp_directory_path());
  EXPECT_EQ(map.DeviceFor(GetParam().port), GetParam().device);
}

INSTANTIATE_TEST_SUITE_P(Table, PortMapWindowsTest,
                         testing::Values(PortNameCase{"First", 1, "\\\\.\\COM1"},
                                         PortNameCase{"BelowTen", 3, "\\\\.\\COM3"},
                                         PortNameCase{"AboveNine", 12, "\\\\.\\COM12"},
                                         PortNameCase{"Highest", 255, "\\\\.\\COM255"},
                                         PortNameCase{"Zero", 0, std::nullopt},
                                         PortNameCase{"Negative", -3, std::nullopt}),
                         rivo::test::RowName());

// A device named on rivo-cli's command line is opened as named, not as COM1.
TEST(PortMapWindowsTest, OneDeviceIsTheNameGiven) {
  const PortMap map = PortMap::OneDevice("\\\\.\\COM7");
  EXPECT_EQ(map.DeviceFor(PortMap::kOneDevicePort), "\\\\.\\COM7");
  EXPECT_EQ(map.DeviceFor(7), std::nullopt);
}

}  // namespace
}  // namespace rivo
