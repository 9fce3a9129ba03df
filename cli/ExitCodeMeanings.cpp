#include "cli/ExitCodeMeanings.h"

namespace rivo::cli {
namespace {

constexpr std::size_t kHelpWidth = 79;
constexpr std::string_view kCodeIndent = "  ";
constexpr std::string_view kMeaningIndent = "      ";  // room for a three-digit code and a blank

// `words` after `start`, broken at blanks so that no line is wider than the
// help's width (a single longer word stays whole); later lines indented.
[[nodiscard]] std::string Wrapped(std::string_view start, std::string_view words) {
  std::string text(start);
  std::size_t lineStart = 0;
  bool lineHasWord = false;
  while (!words.empty()) {
    const std::size_t blank = words.find(' ');
    const std::string_view word = words.substr(0, blank);
    words = blank == std::string_view::npos ? std::string_view{} : words.substr(blank + 1);
    if (lineHasWord && text.size() - lineStart + 1 + word.size() > kHelpWidth) {
      text += '\n';
      lineStart = text.size();
      text += kMeaningIndent;
      lineHasWord = false;
    }
    if (lineHasWord) text += ' ';
    text += word;
    lineHasWord = true;
  }
  return text + '\n';
}

}  // namespace

std::string ExitCodeHelp() {
  std::string text = "Exit codes:\n";
  for (const ExitCodeMeaning& entry : kExitCodeMeanings) {
    std::string code = std::to_string(ToInt(entry.code));
    code.resize(kMeaningIndent.size() - kCodeIndent.size(), ' ');
    text += Wrapped(std::string(kCodeIndent) + code, entry.meaning);
  }
  return text;
}

}  // namespace rivo::cli
