#include "cli/OutputFile.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#include "cli/PathChecks.h"
#include "cli/Platform.h"
#include "core/text/Utf8Path.h"

namespace rivo::cli {
namespace {

// A name beside `file` that no other run picks: ".shop.json.1a2b3c4d.part".
[[nodiscard]] std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
  std::random_device random;
  char tag[9];
  std::snprintf(tag, sizeof tag, "%08x", static_cast<unsigned>(random()));
  return file.parent_path() / PathFromUtf8("." + Utf8FromPath(file.filename()) + "." + tag + ".part");
}

}  // namespace

std::optional<std::string> WriteWholeFile(const std::filesystem::path& file, std::string_view text) {
  std::error_code error;
  // Through a link, the file it names is replaced (or made, when it is not
  // there yet) and the link stays.
  const std::optional<std::filesystem::path> linked = LinkTarget(file);
  if (!linked) return "the link cannot be followed";
  const std::filesystem::path& target = *linked;
  const std::filesystem::path temporary = TemporaryBeside(target);
  auto fail = [&temporary](std::string why) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return std::optional<std::string>(std::move(why));
  };
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return fail("the folder cannot be written to");
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) return fail("the text could not be written in full");
  }
  // A file replaced keeps who may read it.
  const std::filesystem::file_status old = std::filesystem::status(target, error);
  if (std::filesystem::is_regular_file(old)) {
    std::filesystem::permissions(temporary, old.permissions(), error);
  }
  if (const std::optional<std::string> why = MoveIntoPlace(temporary, target)) return fail(*why);
  return std::nullopt;
}

}  // namespace rivo::cli
