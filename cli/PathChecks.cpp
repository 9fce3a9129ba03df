/*
 * Judges a path by the kind of thing the file system finds there and words each objection as the
 * tail of a sentence. The append and serial checks let the system follow links; the replace check
 * first walks them itself, because a link to a file not there yet is judged by the folder of its
 * final target. Nothing is opened or changed, so an answer holds only for the moment of the check.
 */
#include "cli/PathChecks.h"

#include "core/text/Utf8Path.h"

namespace rivo::cli {
namespace {

// The error code overload keeps a failed query from throwing: a missing path comes back as
// not_found, another failure as a kind that no case below names.
[[nodiscard]] std::filesystem::file_type KindOf(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::status(path, error).type();
}

[[nodiscard]] std::optional<std::string> KindText(std::filesystem::file_type kind) {
  using std::filesystem::file_type;
  switch (kind) {
    case file_type::regular: return "is a regular file";
    case file_type::directory: return "is a directory";
    case file_type::fifo: return "is a FIFO";
    case file_type::socket: return "is a socket";
    case file_type::block: return "is a block device";
    default: return std::nullopt;
  }
}

// More links in a row than any file system follows.
constexpr int kMostLinks = 40;

}  // namespace

std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& path) {
  std::filesystem::path at = path;
  // Forty links are followed and the 41st pass only looks at where the last one led; a chain of 41
  // links gives no value.
  for (int hop = 0; hop <= kMostLinks; ++hop) {
    std::error_code error;
    // A path that does not exist is no link either, so a dangling link yields its missing target
    // here, not a failure.
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, error))) return at;
    const std::filesystem::path next = std::filesystem::read_symlink(at, error);
    if (error) return std::nullopt;
    // For example, /a/link holding "b/c" leads to /a/b/c.
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return std::nullopt;
}

std::optional<std::string> NotAFileToReplace(const std::filesystem::path& given) {
  using std::filesystem::file_type;
  const std::optional<std::filesystem::path> target = LinkTarget(given);
  if (!target) return "is a link that leads nowhere (a loop of links)";
  const std::filesystem::path& path = *target;
  const file_type kind = KindOf(path);
  if (kind == file_type::regular) return std::nullopt;
  if (kind == file_type::not_found) {
    // A bare name such as "out.json" has no parent part; its folder is the current one.
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    if (KindOf(folder) == file_type::directory) return std::nullopt;
    return path == given ? "is not in an existing folder"
                         : "is a link to " + Utf8FromPath(path) + ", which is not in an existing folder";
  }
  // Named here because KindText gives character devices no text, which lets the other two checks
  // pass them.
  if (kind == file_type::character) return "is a character device, not a file";
  return KindText(kind).value_or("is not a regular file");
}

std::optional<std::string> NotASerialDevice(const std::filesystem::path& path) {
  const std::optional<std::string> kind = KindText(KindOf(path));
  if (!kind) return std::nullopt;
  return *kind + ", not a serial device";
}

std::optional<std::string> NotAFileToAppendTo(const std::filesystem::path& path) {
  const std::filesystem::file_type kind = KindOf(path);
  if (kind == std::filesystem::file_type::regular) return std::nullopt;
  return KindText(kind);
}

}  // namespace rivo::cli
