#pragma once

#include <filesystem>
#include <string>

namespace rivo::sim {

// Publishes `device` as `link` (a symbolic link), replacing whatever link a
// run that ended without cleaning up may have left. Creates the directory.
// False when the link cannot be made or a file that is no link is in the way.
[[nodiscard]] bool PublishLink(const std::filesystem::path& link, const std::string& device);

// Removes `link`, but only while it still points at `device`: a link that
// someone published since belongs to them.
void RemoveLink(const std::filesystem::path& link, const std::string& device);

}  // namespace rivo::sim
