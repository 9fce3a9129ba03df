#include "core/text/Utf8Path.h"

namespace rivo {

std::filesystem::path PathFromUtf8(std::string_view text) {
  // char8_t tells the library the text is UTF-8, whatever the system's
  // narrow encoding.
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace rivo
