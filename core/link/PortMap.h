#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rivo {

// How port number n becomes a device.
// On Windows: "\\.\COMn". Elsewhere: first a symbolic link named "comN" (lower
// case, N in decimal) in the port directory; without one, the system's serial
// ports in a stable order (sorted by device path), COM1 the first.
// Where the system's serial ports are listed from: the tty class directory of
// sysfs and the directory of device nodes. Tests point both at a small tree.
struct SerialPortRoots {
  std::filesystem::path ttyClass = "/sys/class/tty";
  std::filesystem::path devices = "/dev";
};

class PortMap {
 public:
  // includeSystemPorts false keeps a map to its own directory (tests, simulator).
  explicit PortMap(std::filesystem::path portDirectory, bool includeSystemPorts = true,
                   SerialPortRoots roots = {});

  // A map of one device path, given as it is (a command line's device):
  // port kOneDevicePort is that path on every platform, no other number is
  // anything. Messages about the port then name the path as given.
  static constexpr int kOneDevicePort = 1;
  [[nodiscard]] static PortMap OneDevice(std::string device);

  [[nodiscard]] std::optional<std::string> DeviceFor(int portNumber) const;
  [[nodiscard]] const std::filesystem::path& Directory() const { return directory_; }

  // The link's path for port n in this map's directory ("<dir>/comN").
  [[nodiscard]] std::filesystem::path LinkFor(int portNumber) const;

 private:
  std::filesystem::path directory_;
  bool includeSystemPorts_ = true;
  SerialPortRoots roots_;
  std::optional<std::string> oneDevice_;
  // The system's list, kept for a moment: a port search asks 255 times in a row.
  mutable std::vector<std::string> systemPorts_;
  mutable std::chrono::steady_clock::time_point systemPortsRead_{};
};

// The directory the program uses: "$HOME/.local/share/rivo/ports"
// ($XDG_DATA_HOME/rivo/ports when that is set).
[[nodiscard]] std::filesystem::path DefaultPortDirectory();

// The system's serial ports, sorted by device path: every tty in the class
// directory with a device behind it (a "device" entry) and a node of its name
// in the device directory, listed as "<devices>/<name>".
[[nodiscard]] std::vector<std::string> SystemSerialPorts(const SerialPortRoots& roots = {});

// The Windows device name of port n: "\\.\COMn", the device-namespace form
// for every number, also below 10.
[[nodiscard]] std::string WindowsDeviceName(int portNumber);

}  // namespace rivo
