/*
 * Checks the exit code help text against the kExitCodeMeanings table: one test bounds line width,
 * the other undoes the wrapping and compares the rebuilt entries with the table.
 */
#include "cli/ExitCodeMeanings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace rivo::cli {
namespace {

[[nodiscard]] std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ExitCodeHelp, NoLineIsWiderThanATerminal) {
  for (const std::string& line : Lines(ExitCodeHelp())) EXPECT_LE(line.size(), 79U) << line;
}

// Read back as the document checks read it: a code starts an entry, deeper
// indented lines continue its meaning.
TEST(ExitCodeHelp, EachCodeOnceWithItsWholeMeaningInOrder) {
  const std::vector<std::string> lines = Lines(ExitCodeHelp());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Exit codes:");
  std::vector<std::string> entries;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    ASSERT_GT(line.size(), 6U) << line;
    if (line.compare(0, 6, "      ") == 0) {
      // Stops before back() on an empty vector, which is undefined, if a continuation comes first.
      ASSERT_FALSE(entries.empty()) << line;
      entries.back() += " " + line.substr(6);
    } else {
      entries.push_back(line.substr(2));
    }
  }
  // Fatal, because the loop below uses the same index for both sequences.
  ASSERT_EQ(entries.size(), kExitCodeMeanings.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::string code = std::to_string(ToInt(kExitCodeMeanings[i].code));
    // Pads to the four-column code field, so code 2 becomes "2" plus three spaces before its
    // meaning.
    code.resize(4, ' ');
    EXPECT_EQ(entries[i], code + std::string(kExitCodeMeanings[i].meaning));
  }
}

}  // namespace
}  // namespace rivo::cli
