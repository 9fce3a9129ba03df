#include <gtest/gtest.h>

#include <regex>

#include "ProgramVersion.h"
#include "window/CommandLine.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

enum class Answer { Window, Version, Usage };

struct CommandLineCase {
  const char* name;
  std::vector<std::string> args;
  Answer expected;
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, AnswersVersionAndHelpAndLeavesTheRestToTheWindow) {
  const std::optional<std::string> answer = CommandLineAnswer(GetParam().args);
  switch (GetParam().expected) {
    case Answer::Window:
      EXPECT_FALSE(answer.has_value()) << *answer;
      break;
    case Answer::Version:
      ASSERT_TRUE(answer.has_value());
      EXPECT_EQ(*answer, std::string("rivo-utility ") + kProgramVersion + "\n");
      break;
    case Answer::Usage:
      ASSERT_TRUE(answer.has_value());
      EXPECT_EQ(answer->rfind("usage: rivo-utility", 0), 0u) << *answer;
      EXPECT_NE(answer->find("--version"), std::string::npos) << *answer;
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    testing::Values(CommandLineCase{"Nothing", {}, Answer::Window},
                    CommandLineCase{"ToolkitOption", {"-platform", "offscreen"}, Answer::Window},
                    CommandLineCase{"UnknownOptionGoesToTheToolkit", {"--port", "3"}, Answer::Window},
                    CommandLineCase{"VersionAlone", {"--version"}, Answer::Version},
                    CommandLineCase{"VersionAfterToolkitOption", {"-platform", "offscreen", "--version"},
                                    Answer::Version},
                    CommandLineCase{"SingleDashVersionIsNotOurs", {"-version"}, Answer::Window},
                    CommandLineCase{"Help", {"--help"}, Answer::Usage},
                    CommandLineCase{"ShortHelp", {"-h"}, Answer::Usage},
                    CommandLineCase{"HelpBeforeVersion", {"--version", "--help"}, Answer::Usage}),
    rivo::test::RowName());

struct TraceCase {
  const char* name;
  std::vector<std::string> args;
  std::optional<std::string> traceFile;
  bool error;
};

class TraceOption : public testing::TestWithParam<TraceCase> {};

TEST_P(TraceOption, NamesTheFileOrRefusesAnEmptyOne) {
  const WindowOptions options = WindowOptionsFrom(GetParam().args);
  EXPECT_EQ(options.traceFile, GetParam().traceFile);
  EXPECT_EQ(options.error.has_value(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TraceOption,
    testing::Values(TraceCase{"None", {"-platform", "offscreen"}, std::nullopt, false},
                    TraceCase{"Separate", {"--trace", "wire.txt"}, "wire.txt", false},
                    TraceCase{"Joined", {"--trace=wire.txt"}, "wire.txt", false},
                    TraceCase{"AmongToolkitOptions", {"-platform", "offscreen", "--trace", "a b.txt"}, "a b.txt", false},
                    TraceCase{"Missing", {"--trace"}, std::nullopt, true},
                    TraceCase{"Empty", {"--trace", ""}, std::nullopt, true},
                    TraceCase{"JoinedEmpty", {"--trace="}, std::nullopt, true}),
    rivo::test::RowName());

TEST(CommandLineUsage, NamesTheTraceOption) {
  EXPECT_NE(CommandLineAnswer({"--help"})->find("--trace FILE"), std::string::npos);
}

TEST(ProgramVersion, IsTheProjectsDottedNumber) {
  EXPECT_TRUE(std::regex_match(kProgramVersion, std::regex(R"(\d+\.\d+(\.\d+)?)"))) << kProgramVersion;
}

}  // namespace
}  // namespace rivo
