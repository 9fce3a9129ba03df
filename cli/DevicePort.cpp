/*
 * Gives each object its own temporary directory, with a random number in the name to keep
 * simultaneous runs apart.
 */
#include "cli/DevicePort.h"

#include <random>
#include <string>

namespace rivo::cli {

DevicePort::DevicePort(const std::filesystem::path& device) {
  std::error_code error;
  std::random_device random;
  directory_ = std::filesystem::temp_directory_path(error) / ("rivo-cli-" + std::to_string(random()));
  std::filesystem::create_directories(directory_, error);
  // A relative target would be resolved from the link's directory, hence the absolute path.
  std::filesystem::create_symlink(std::filesystem::absolute(device, error),
                                  Map().LinkFor(kDevicePortNumber), error);
}

DevicePort::~DevicePort() {
  std::error_code error;
  // Deletes the link without following it to the device.
  std::filesystem::remove_all(directory_, error);
}

}  // namespace rivo::cli
