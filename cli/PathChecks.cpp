#include "cli/PathChecks.h"

namespace rivo::cli {
namespace {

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

}  // namespace

std::optional<std::string> NotAFileToReplace(const std::filesystem::path& path) {
  using std::filesystem::file_type;
  const file_type kind = KindOf(path);
  if (kind == file_type::regular) return std::nullopt;
  if (kind == file_type::not_found) {
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    if (KindOf(folder) == file_type::directory) return std::nullopt;
    return "is not in an existing folder";
  }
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
