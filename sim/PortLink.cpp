#include "sim/PortLink.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

namespace rivo::sim {

bool PublishLink(const std::filesystem::path& link, const std::string& device) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(link.parent_path(), error);
  if (error) return false;
  const fs::file_status status = fs::symlink_status(link, error);
  if (fs::exists(status) && !fs::is_symlink(status)) return false;

  // A new link under a private name, then renamed over the old one, so that
  // the port is never missing while a stale link is replaced.
  static std::atomic<unsigned> serial{0};
  const fs::path temporary = link.parent_path() / ("." + link.filename().string() + ".new" +
                                                   std::to_string(::getpid()) + "-" + std::to_string(++serial));
  fs::remove(temporary, error);
  fs::create_symlink(device, temporary, error);
  if (error) return false;
  fs::rename(temporary, link, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

void RemoveLink(const std::filesystem::path& link, const std::string& device) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(link, error))) return;
  if (fs::read_symlink(link, error) != fs::path(device) || error) return;
  fs::remove(link, error);
}

}  // namespace rivo::sim
