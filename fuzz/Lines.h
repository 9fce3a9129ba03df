#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// The pieces of a fuzz input between any of the separator characters, empty
// ones included: "a\n\nb" is "a", "", "b".
[[nodiscard]] inline std::vector<std::string_view> Lines(std::string_view text, std::string_view separators = "\n") {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
    lines.push_back(text.substr(start, end - start));
    if (end == text.size()) return lines;
    start = end + 1;
  }
}

// A command line, one argument a line; an empty input has no arguments.
[[nodiscard]] inline std::vector<std::string> Arguments(std::string_view text) {
  if (text.empty()) return {};
  const std::vector<std::string_view> lines = Lines(text);
  return {lines.begin(), lines.end()};
}
