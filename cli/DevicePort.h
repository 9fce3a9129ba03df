#pragma once

#include <filesystem>

#include "core/link/PortMap.h"

namespace rivo::cli {

// The number a device path given by --device goes by in its own port map.
inline constexpr int kDevicePortNumber = 1;

// A device path as a port map: a private directory whose one link,
// com1, points at the device, removed with the object.
class DevicePort {
 public:
  explicit DevicePort(const std::filesystem::path& device);
  ~DevicePort();
  DevicePort(const DevicePort&) = delete;
  DevicePort& operator=(const DevicePort&) = delete;

  [[nodiscard]] PortMap Map() const { return PortMap(directory_, false); }

 private:
  std::filesystem::path directory_;
};

}  // namespace rivo::cli
