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
