/*
 * Puts a symbolic link to a device in place and takes it away again. PublishLink first looks at
 * what already stands at the path, then swaps the new link in, and returns any refusal as text for
 * the user. RemoveLink compares the target before it deletes and drops errors silently.
 */
#include "sim/PortLink.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

namespace rivo::sim {

std::optional<std::string> PublishLink(const std::filesystem::path& link, const std::string& device) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(link.parent_path(), error);
  if (error) return "the folder " + link.parent_path().string() + " cannot be made (" + error.message() + ")";
  // Does not follow the link, so a dangling one still shows up as a symlink; the fs::status call
  // below does follow it and tells stale from live.
  const fs::file_status status = fs::symlink_status(link, error);
  if (fs::exists(status) && !fs::is_symlink(status)) {
    return link.string() + " is there and is no link; it is left alone";
  }
  if (fs::is_symlink(status) && fs::exists(fs::status(link, error))) {
    return link.string() + " already leads to " + fs::read_symlink(link, error).string() +
           ", which is there (a serial adapter or another simulator); it is left alone. Choose another --port";
  }

  // A new link under a private name, then renamed over the old one, so that
  // the port is never missing while a stale link is replaced.
  static std::atomic<unsigned> serial{0};
  // The process id and serial keep concurrent publishers apart; staying in the same folder lets
  // the rename work within one file system.
  const fs::path temporary = link.parent_path() / ("." + link.filename().string() + ".new" +
                                                   std::to_string(::getpid()) + "-" + std::to_string(++serial));
  fs::remove(temporary, error);
  fs::create_symlink(device, temporary, error);
  if (error) return "the link " + link.string() + " cannot be made (" + error.message() + ")";
  fs::rename(temporary, link, error);
  if (error) {
    const std::string why = "the link " + link.string() + " cannot be made (" + error.message() + ")";
    fs::remove(temporary, error);
    return why;
  }
  return std::nullopt;
}

void RemoveLink(const std::filesystem::path& link, const std::string& device) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(link, error))) return;
  // A failed read also ends here, leaving the link alone.
  if (fs::read_symlink(link, error) != fs::path(device) || error) return;
  fs::remove(link, error);
}

}  // namespace rivo::sim
