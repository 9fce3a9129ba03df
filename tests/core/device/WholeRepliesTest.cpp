// The strict reading of reply payloads: a reading counts only when its
// payload has its full length and every field holds its own digits.
#include <gtest/gtest.h>

#include <string>

#include "core/device/WholeReplies.h"

namespace rivo {
namespace {

// A version text as the unit sends it: blanks up to 100 characters.
[[nodiscard]] std::string Padded(std::string text) {
  // Fills with blanks up to 100 and would cut a longer text, so the result has the full length
  // whatever is passed in.
  text.resize(100, ' ');
  return text;
}
// The shared good version text. The row VersionOneShort drops its last blank and must fail,
// although the number itself is untouched.
const std::string kVersion = Padded("RIVO ver2.00");

// Pairs each command with a payload and says whether it is whole. Hex digits may be in either
// case, as in 05dC, while a sign, a blank or a letter beyond F spoils a field. Separators are not
// looked at, just their places.
TEST(WholePayloads, EachLayoutNeedsItsFullLengthAndItsOwnDigits) {
  const struct {
    const char* name;
    // Decides the layout, arguments included: the same report is whole for
    // StartChangeMatching(123) and too short for 200, where the refund field is expected as well.
    Command command;
    std::string payload;
    // True also for a write with an empty payload, since there are no figures in it to check.
    bool whole;
  } rows[] = {
      {"FourHexDigits", cmd::ReadPrice(1), "05dC", true},
      {"ShortField", cmd::ReadSalesCounter(1), "12", false},
      {"LongField", cmd::ReadSalesCounter(1), "12345", false},
      {"LetterBeyondF", cmd::ReadPrice(1), "05G0", false},
      {"BlankInside", cmd::InsertedAmount(), "0 10", false},
      {"Sign", cmd::ConfigFlags(), "-1", false},
      {"EightDigits", cmd::TotalSales(), "8000000A", true},
      {"Tubes", cmd::TubeCounts(), "01,02,03,04,0005,0006,0007,0008", true},
      {"TubesSeparatorsAnything", cmd::TubeCounts(), "01x02x03x04x0005x0006x0007x0008", true},
      {"TubesOneFieldBad", cmd::TubeCounts(), "01,02,03,04,0005,00 6,0007,0008", false},
      {"TubesShort", cmd::TubeCounts(), "01,02,03,04,0005,0006,0007,000", false},
      {"Signals", cmd::PortSignals(), "0180", true},
      {"SignalsBad", cmd::PortSignals(), "01+0", false},
      {"Lamps", cmd::LampFlags(), "10", true},
      {"LampsNotAFlag", cmd::LampFlags(), "12", false},
      {"LampsShort", cmd::LampFlags(), "1", false},
      {"Version", cmd::Version(), kVersion, true},
      {"VersionOneShort", cmd::Version(), kVersion.substr(0, 99), false},
      {"VersionWithoutVer", cmd::Version(), Padded("RIVO 2.00"), false},
      {"VersionNumberNotDecimal", cmd::Version(), Padded("RIVO ver2.0A"), false},
      {"VersionCut", cmd::Version(), Padded("RIVO ver2.0"), false},
      {"ReportShortForm", cmd::StartChangeMatching(123), "0001,00001234,01,02,03,04,0005,0006,0007,0008", true},
      {"ReportLongFormWithoutRefunds", cmd::StartChangeMatching(200), "0001,00001234,01,02,03,04,0005,0006,0007,0008",
       false},
      {"ReportGarbledShortage", cmd::StartChangeMatching(123), "0001,00001234,01,02,03,04,0005,0006,00G7,0008",
       false},
      {"WriteRepliesAreNotRead", cmd::SetPrice(1, 100), "", true},
  };
  // EXPECT lets the loop go on after a failure, and the row's name in the message tells which
  // payload it was.
  for (const auto& row : rows) EXPECT_EQ(PayloadWhole(row.command, row.payload), row.whole) << row.name;
}

}  // namespace
}  // namespace rivo
