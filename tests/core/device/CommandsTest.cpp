/*
 * Pins the text of the commands sent to the unit together with the payload length expected in the
 * reply. One table covers the command builders, a second the eight-character patterns that switch
 * the unit's inputs, and a final test passes such a pattern through DriveInputs. The builders run
 * while the tables are set up, so the test bodies merely compare finished values.
 */
#include "core/device/Commands.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace rivo {
namespace {

struct CommandCase {
  const char* name;
  // GoogleTest finds this friend by argument-dependent lookup and prints the row's name; without
  // it a failure would show the struct as raw bytes.
  friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
  Command built;
  std::string text;
  int payloadLength;
};

class CommandText : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandText, HasItsWireTextAndPayloadLength) {
  const CommandCase& c = GetParam();
  EXPECT_EQ(c.built.text, c.text);
  EXPECT_EQ(c.built.payloadLength, c.payloadLength);
}

// Numbers go out in hexadecimal with a minimum width, not a fixed one: 1500 becomes 05DC, but
// 0x12345 keeps its five digits and -1 becomes eight Fs even in a two-digit field. Reference
// counts take two digits for tubes 1 to 4 (20 is 14) and four for tubes 5 to 8 (300 is 012C). The
// payload length describes the reply, so a longer number does not change it. The report grows from
// 45 to 54 characters at firmware 200: one separator plus an eight-digit refund total.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, CommandText,
    testing::Values(
        CommandCase{"Handshake", cmd::Handshake(), "RV", 0},
        CommandCase{"Version", cmd::Version(), "RVV", 100},
        CommandCase{"ConfigFlags", cmd::ConfigFlags(), "RVQ", 2},
        CommandCase{"PriceOfColumn1", cmd::ReadPrice(1), "RVRP1", 4},
        CommandCase{"PriceOfColumn4", cmd::ReadPrice(4), "RVRP4", 4},
        CommandCase{"SalesCounterOfColumn3", cmd::ReadSalesCounter(3), "RVRC3", 4},
        CommandCase{"SalesOption2", cmd::ReadSalesOption(2), "RVRO2", 2},
        CommandCase{"TotalSales", cmd::TotalSales(), "RVREA", 8},
        CommandCase{"TotalRefunds", cmd::TotalRefunds(), "RVREB", 8},
        CommandCase{"ChangeMatchCount", cmd::ChangeMatchCount(), "RVREC", 4},
        CommandCase{"TubeCounts", cmd::TubeCounts(), "RVMN", 31},
        CommandCase{"ReferenceCounts", cmd::ReferenceCounts(), "RVMS", 31},
        CommandCase{"MaximumCounts", cmd::MaximumCounts(), "RVMX", 31},
        CommandCase{"InsertedAmount", cmd::InsertedAmount(), "RVC", 4},
        CommandCase{"LampFlags", cmd::LampFlags(), "RVY", 2},
        CommandCase{"PortSignals", cmd::PortSignals(), "RVP", 4},
        CommandCase{"EnterHostControl", cmd::EnterHostControl(), "RVU1", 2},
        CommandCase{"LeaveHostControl", cmd::LeaveHostControl(), "RVU0", 2},
        CommandCase{"Price1500ForColumn2InFourHexDigits", cmd::SetPrice(2, 1500), "RVSP2=05DC", 4},
        CommandCase{"PriceZeroPadded", cmd::SetPrice(1, 10), "RVSP1=000A", 4},
        CommandCase{"PriceNeedingMoreThanFourDigits", cmd::SetPrice(3, 0x12345), "RVSP3=12345", 4},
        CommandCase{"NegativePriceAsTwosComplement", cmd::SetPrice(4, -1), "RVSP4=FFFFFFFF", 4},
        CommandCase{"SalesOptionInTwoHexDigits", cmd::SetSalesOption(1, 10), "RVSO1=0A", 2},
        CommandCase{"UnselectedOptionAsEightFs", cmd::SetSalesOption(3, -1), "RVSO3=FFFFFFFF", 2},
        CommandCase{"ReferenceCount20ForTube2", cmd::SetReferenceCount(2, 20), "RVSM2=14", 2},
        CommandCase{"ReferenceCountLastAutoTube", cmd::SetReferenceCount(4, 255), "RVSM4=FF", 2},
        CommandCase{"ReferenceCount300ForTube5", cmd::SetReferenceCount(5, 300), "RVSM5=012C", 4},
        CommandCase{"ReferenceCountLastManualTube", cmd::SetReferenceCount(8, 0), "RVSM8=0000", 4},
        CommandCase{"Store", cmd::Store(), "RVW", 3},
        CommandCase{"FirstRestartWaitsForItsReply", cmd::Restart(true), "RVF", 3},
        CommandCase{"SecondRestartExpectsNothing", cmd::Restart(false), "RVF", 0},
        CommandCase{"ClearCounters", cmd::ClearCounters(), "RVZ0", 3},
        CommandCase{"ShortReportBelowFirmware200", cmd::StartChangeMatching(199), "RVER", 45},
        CommandCase{"LongReportFromFirmware200", cmd::StartChangeMatching(200), "RVER", 54},
        CommandCase{"ShortReportWithoutVersion", cmd::StartChangeMatching(0), "RVER", 45},
        CommandCase{"RefillDone", cmd::RefillDone(), "RVEJ", 45},
        CommandCase{"EndChangeMatching", cmd::EndChangeMatching(), "RVEQ", 45},
        CommandCase{"DriveInput0On", cmd::DriveInputs("*******1"), "RVX*******1", 2}),
    rivo::test::RowName());

struct PatternCase {
  const char* name;
  friend void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }
  std::string built;
  std::string expected;
};

class InputPattern : public testing::TestWithParam<PatternCase> {};

TEST_P(InputPattern, PutsInput7FirstAndInput0Last) { EXPECT_EQ(GetParam().built, GetParam().expected); }

// The array index is the input number, so this list reads in the opposite direction to the pattern
// text: inputs 0 and 5 end up at the last and the third character, 00100001.
constexpr std::array<bool, kInputCount> kInputs0And5On{true, false, false, false, false, true, false, false};
constexpr std::array<bool, kInputCount> kAllOff{};

// A star leaves its input as it is, so a single switch cannot disturb the other seven. Input i
// sits at character 7 - i counted from 0: input 5 lands at 2, giving **1*****. A number outside 0
// to 7 yields eight stars, a pattern that changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Patterns, InputPattern,
    testing::Values(PatternCase{"SwitchOnInput0", OneInputPattern(0, true), "*******1"},
                    PatternCase{"SwitchOffInput7", OneInputPattern(7, false), "0*******"},
                    PatternCase{"SwitchOnInput5", OneInputPattern(5, true), "**1*****"},
                    PatternCase{"InputOutOfRangeChangesNothing", OneInputPattern(8, true), "********"},
                    PatternCase{"NegativeInputChangesNothing", OneInputPattern(-1, true), "********"},
                    PatternCase{"ManualModeWithInputs0And5On", AllInputsPattern(kInputs0And5On), "00100001"},
                    PatternCase{"ManualModeWithEveryInputOff", AllInputsPattern(kAllOff), "00000000"}),
    rivo::test::RowName());

// Joins the two halves, prefix and full pattern, where no star remains because manual mode states
// all eight inputs. A plain TEST can share this name, as the parameterized suite is registered
// under Patterns/InputPattern.
TEST(InputPattern, ManualModeCommandCarriesEveryInputState) {
  EXPECT_EQ(cmd::DriveInputs(AllInputsPattern(kInputs0And5On)), (Command{"RVX00100001", 2}));
}

}  // namespace
}  // namespace rivo
