/*
 * Turns a port number into a device path by asking its sources in a fixed order. A map made by
 * OneDevice answers from its single path; otherwise Windows builds the name from the number, and
 * other systems prefer an entry in the port directory to the system's list. DeviceFor keeps that
 * list with the time it was read, so a newly plugged adapter can take about two seconds to appear.
 * No device is opened here, so a returned path may still fail to open.
 */
#include "core/link/PortMap.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace rivo {
namespace {

// How long a port search may reuse the system's list of serial ports.
inline constexpr std::chrono::seconds kSystemPortsLifetime{2};

}  // namespace

PortMap::PortMap(std::filesystem::path portDirectory, bool includeSystemPorts, SerialPortRoots roots)
    : directory_(std::move(portDirectory)), includeSystemPorts_(includeSystemPorts), roots_(std::move(roots)) {}

std::filesystem::path PortMap::LinkFor(int portNumber) const {
  return directory_ / ("com" + std::to_string(portNumber));
}

PortMap PortMap::OneDevice(std::string device) {
  PortMap map({}, false);
  map.oneDevice_ = std::move(device);
  return map;
}

std::optional<std::string> PortMap::DeviceFor(int portNumber) const {
  if (portNumber < 1) return std::nullopt;
  if (oneDevice_) return portNumber == kOneDevicePort ? oneDevice_ : std::nullopt;
#ifdef _WIN32
  return WindowsDeviceName(portNumber);
#else
  std::error_code error;
  const std::filesystem::path link = LinkFor(portNumber);
  // exists() follows links, so is_symlink() is asked as well: a dangling link still claims its
  // number instead of letting a system port take it.
  if (std::filesystem::is_symlink(link, error) || std::filesystem::exists(link, error)) return link.string();
  if (!includeSystemPorts_) return std::nullopt;

  const auto now = std::chrono::steady_clock::now();
  // The zero time point marks a list not read yet; age alone could mislead while the clock is
  // still near its epoch.
  if (systemPortsRead_ == std::chrono::steady_clock::time_point{} || now - systemPortsRead_ > kSystemPortsLifetime) {
    systemPorts_ = SystemSerialPorts(roots_);
    systemPortsRead_ = now;
  }
  // Cannot wrap below zero, since numbers under 1 were turned away above.
  const auto index = static_cast<std::size_t>(portNumber - 1);
  if (index < systemPorts_.size()) return systemPorts_[index];
  return std::nullopt;
#endif
}

std::filesystem::path DefaultPortDirectory() {
  std::filesystem::path base;
  // A relative or empty value is passed over and HOME is tried next.
  if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome == '/') {
    base = dataHome;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return base / "rivo" / "ports";
}

std::vector<std::string> SystemSerialPorts(const SerialPortRoots& roots) {
  std::vector<std::string> ports;
  std::error_code error;
  // Virtual terminals and pseudo-terminals have no device behind them; a tty
  // whose node is missing in the device directory cannot be opened.
  for (std::filesystem::directory_iterator entry(roots.ttyClass, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // Kept apart from `error`, which ends the loop: a failed probe skips one entry only.
    std::error_code probe;
    if (!std::filesystem::exists(entry->path() / "device", probe)) continue;
    const std::filesystem::path node = roots.devices / name;
    if (!std::filesystem::exists(node, probe)) continue;
    ports.push_back(node.string());
  }
  // Directory order is unspecified, and positions here become port numbers. The order is textual:
  // "ttyS10" comes before "ttyS2".
  std::sort(ports.begin(), ports.end());
  ports.erase(std::unique(ports.begin(), ports.end()), ports.end());
  return ports;
}

std::string WindowsDeviceName(int portNumber) { return "\\\\.\\COM" + std::to_string(portNumber); }

}  // namespace rivo
