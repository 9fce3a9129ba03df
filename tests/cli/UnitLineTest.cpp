/*
 * Checks two judgements about the commands sent to the unit: FirstRefusal turns a journal of
 * commands and statuses into a message or nothing, and FailureEndsSeries goes by the command text
 * alone. The journals are written out by hand, so no port or unit takes part.
 */
#include "cli/UnitLine.h"

#include <gtest/gtest.h>

namespace rivo::cli {
namespace {

struct RefusalCase {
  const char* name;
  std::vector<Exchanged> journal;
  // std::nullopt when nothing counts as refused, otherwise the whole message, compared exactly. In
  // FirstOfTwo the journal holds statuses 10 and 12, and only the command with 10 is named.
  std::optional<std::string> expected;
};

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, NameTheFirstWriteTheUnitDidNotActOn) {
  EXPECT_EQ(FirstRefusal(GetParam().journal), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    UnitLine, Refusals,
    testing::Values(
        RefusalCase{"AllAccepted", {{"RVU1", 0}, {"RVSP1=0064", 0}, {"RVU0", 0}}, std::nullopt},
        RefusalCase{"PriceError", {{"RVU1", 0}, {"RVSP1=0064", 12}, {"RVU0", 0}},
                    "the unit refused RVSP1=0064 (status 12)"},
        RefusalCase{"FirstOfTwo", {{"RVSO1=02", 10}, {"RVW", 12}}, "the unit refused RVSO1=02 (status 10)"},
        RefusalCase{"BusyIsARefusal", {{"RVZ0", -1}}, "the unit refused RVZ0 (status -1)"},
        RefusalCase{"RestartIsBusyByNature", {{"RVW", 0}, {"RVF", 1}, {"RVF", 1}, {"RV", 1}}, std::nullopt},
        RefusalCase{"ReadsAreNotWrites", {{"RVRC1", -2}, {"RVMN", 5}, {"RVQ", 1}}, std::nullopt},
        RefusalCase{"NoReplyIsALineFailureNotARefusal", {{"RVER", 100}}, std::nullopt},
        RefusalCase{"ChangeMatchingStart", {{"RVU1", 0}, {"RVER", 14}}, "the unit refused RVER (status 14)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The command has to be matched whole: RV is also the beginning of each command in the loop below,
// and those must give true.
TEST(UnitLine, OnlyTheHandshakeAndTheRestartMayFailWithoutEndingTheSeries) {
  EXPECT_FALSE(FailureEndsSeries("RV"));
  EXPECT_FALSE(FailureEndsSeries("RVF"));
  for (const char* command : {"RVV", "RVQ", "RVMN", "RVSP1=0064", "RVW", "RVU1", "RVP"}) {
    EXPECT_TRUE(FailureEndsSeries(command)) << command;
  }
}

}  // namespace
}  // namespace rivo::cli
