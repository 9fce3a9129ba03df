#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace rivo::sim {

// Publishes `device` as `link` (a symbolic link). Creates the directory. A
// link that a run which ended without cleaning up left behind (one that leads
// nowhere) is replaced; a link that leads to a device or a pseudo-terminal
// that is there (an operator's adapter, another simulator) is never touched,
// nor is a file that is no link. Why it was not published, or no value.
[[nodiscard]] std::optional<std::string> PublishLink(const std::filesystem::path& link, const std::string& device);

// Removes `link`, but only while it still points at `device`: a link that
// someone published since belongs to them. Called only for a link that this
// run published.
void RemoveLink(const std::filesystem::path& link, const std::string& device);

}  // namespace rivo::sim
