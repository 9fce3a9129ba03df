/*
 * Feeds argument lists to the program's command line functions and checks what comes back.
 * CommandLineAnswer yields a text to print, or nothing when the window is to open;
 * WindowOptionsFrom picks out the trace file and the ledger place, or sets an error when an option
 * has no value. Three tables hold the rows for these two functions, and two plain tests check the
 * usage text and the form of the version number.
 */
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
      // The streamed part runs only when the expectation fails, which is when there is an answer,
      // so the dereference never meets an empty optional.
      EXPECT_FALSE(answer.has_value()) << *answer;
      break;
    case Answer::Version:
      // ASSERT leaves the test here if there is no answer; an EXPECT would go on and dereference
      // an empty optional below.
      ASSERT_TRUE(answer.has_value());
      EXPECT_EQ(*answer, std::string("rivo-utility ") + kProgramVersion + "\n");
      break;
    case Answer::Usage:
      ASSERT_TRUE(answer.has_value());
      // A backward search from position 0 can match only there, so 0 means that the answer starts
      // with this text; found further on, it would give npos.
      EXPECT_EQ(answer->rfind("usage: rivo-utility", 0), 0u) << *answer;
      EXPECT_NE(answer->find("--version"), std::string::npos) << *answer;
      break;
  }
}

// Order matters in neither direction: --version is found behind "-platform offscreen", and --help
// wins although it follows --version.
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
  // Only the presence of an error is compared, so its wording can change without touching the
  // table.
  EXPECT_EQ(options.error.has_value(), GetParam().error);
}

// A bare --trace, a --trace followed by an empty argument and a --trace= all set the error and
// leave the file unset. "a b.txt" is one argument, so its space is kept.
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

struct LedgerCase {
  const char* name;
  std::vector<std::string> args;
  std::optional<std::string> ledgerPlace;
  std::optional<std::string> traceFile;
  bool error;
};

class LedgerOption : public testing::TestWithParam<LedgerCase> {};

TEST_P(LedgerOption, NamesThePlaceBesideTheTraceOrRefusesAnEmptyOne) {
  const WindowOptions options = WindowOptionsFrom(GetParam().args);
  EXPECT_EQ(options.ledgerPlace, GetParam().ledgerPlace);
  EXPECT_EQ(options.traceFile, GetParam().traceFile);
  ASSERT_EQ(options.error.has_value(), GetParam().error);
  // Rows that expect no error have no message to search. For the others the message must name the
  // option at fault.
  if (options.error) {
    EXPECT_NE(options.error->find("--ledger"), std::string::npos) << *options.error;
  }
}

// The argument after --ledger is its value whatever it looks like: {"--ledger", "--trace"} gives
// the place "--trace" and leaves the trace file unset, with no error.
INSTANTIATE_TEST_SUITE_P(
    Table, LedgerOption,
    testing::Values(
        LedgerCase{"None", {"--trace", "wire.txt"}, std::nullopt, "wire.txt", false},
        LedgerCase{"Separate", {"--ledger", "shop.sqlite"}, "shop.sqlite", std::nullopt, false},
        LedgerCase{"Joined", {"--ledger=shop.sqlite"}, "shop.sqlite", std::nullopt, false},
        LedgerCase{"PostgreSqlAddress", {"--ledger", "postgresql://ledger@fleet/rivo"}, "postgresql://ledger@fleet/rivo",
                   std::nullopt, false},
        LedgerCase{"WithTrace", {"--trace=wire.txt", "--ledger", "a b.sqlite"}, "a b.sqlite", "wire.txt", false},
        LedgerCase{"ValueLooksLikeTheTraceOption", {"--ledger", "--trace"}, "--trace", std::nullopt, false},
        LedgerCase{"Missing", {"--ledger"}, std::nullopt, std::nullopt, true},
        LedgerCase{"JoinedEmpty", {"--ledger="}, std::nullopt, std::nullopt, true}),
    rivo::test::RowName());

TEST(CommandLineUsage, NamesTheTraceAndLedgerOptions) {
  const std::string usage = *CommandLineAnswer({"--help"});
  // The placeholder belongs to the searched text, so the usage must also show that the option
  // takes a value.
  EXPECT_NE(usage.find("--trace FILE"), std::string::npos);
  EXPECT_NE(usage.find("--ledger PLACE"), std::string::npos);
}

TEST(ProgramVersion, IsTheProjectsDottedNumber) {
  EXPECT_TRUE(std::regex_match(kProgramVersion, std::regex(R"(\d+\.\d+(\.\d+)?)"))) << kProgramVersion;
}

}  // namespace
}  // namespace rivo
