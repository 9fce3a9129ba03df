/*
 * Pins the decoding of reply payloads, from one hexadecimal field up to the complete
 * change-matching report. Fields are found by fixed positions counted from 1, and separators are
 * skipped without being examined. Damaged input raises no error: a malformed or absent field reads
 * as zero while its neighbours keep their values. The tables build on each other, with the rules
 * for a single field and its place coming first and the layouts composed of such fields after
 * them.
 */
#include "core/device/Fields.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

namespace rivo {
namespace {

// ---- single fields ----

struct SingleFieldCase {
  const char* name;
  friend void PrintTo(const SingleFieldCase& c, std::ostream* os) { *os << c.name; }
  std::string payload;
  std::int32_t value;
};

class SingleField : public testing::TestWithParam<SingleFieldCase> {};

TEST_P(SingleField, ReadsAsHexadecimalWithDefaultZero) {
  EXPECT_EQ(ParseSingleField(GetParam().payload), GetParam().value);
}

// 05DC is 5 * 256 + 13 * 16 + 12 = 1500. One bad character voids the whole field, so a trailing
// blank gives 0 and not the 0x5D before it, whereas a short field of valid digits is read as it
// stands. Eight digits fill all 32 bits, which is why 80000000 and above come out negative.
INSTANTIATE_TEST_SUITE_P(
    FieldRule, SingleField,
    testing::Values(SingleFieldCase{"PriceOf1500", "05DC", 1500},
                    SingleFieldCase{"LowerCaseDigits", "05dc", 1500},
                    SingleFieldCase{"ConfigFlagsWithAutoChangeMatchOff", "02", 2},
                    SingleFieldCase{"LargestFourDigitCounter", "FFFF", 65535},
                    SingleFieldCase{"EightDigitTotal", "0001E240", 123456},
                    SingleFieldCase{"EightDigitsFrom80000000AreNegative", "80000000", INT32_MIN},
                    SingleFieldCase{"EightFsAreMinusOne", "FFFFFFFF", -1},
                    SingleFieldCase{"EmptyFieldIsZero", "", 0},
                    SingleFieldCase{"BlankInsideIsZero", "05 C", 0},
                    SingleFieldCase{"TrailingBlankIsZero", "05D ", 0},
                    SingleFieldCase{"LeadingBlankIsZero", " 5DC", 0},
                    SingleFieldCase{"LetterBeyondFIsZero", "05G0", 0},
                    SingleFieldCase{"SignIsZero", "-1", 0},
                    SingleFieldCase{"FieldCutShortReadsWhatIsThere", "05", 5}),
    rivo::test::RowName());

// ---- field places ----

struct PlaceCase {
  const char* name;
  friend void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }
  std::string payload;
  // The first character's position, counted from 1, followed by the width.
  FieldPlace place;
  std::string text;
};

class FieldPlacement : public testing::TestWithParam<PlaceCase> {};

TEST_P(FieldPlacement, TakesTheCharactersThatAreThere) {
  EXPECT_EQ(FieldText(GetParam().payload, GetParam().place), GetParam().text);
}

// In 0180 the place {3, 2} gives 80; with the last character lost it gives 8, and with both lost
// it gives empty text. Position 0 lies before the first character and is treated as empty too, not
// as the start.
INSTANTIATE_TEST_SUITE_P(
    Places, FieldPlacement,
    testing::Values(PlaceCase{"AtTheStart", "0180", {1, 2}, "01"},
                    PlaceCase{"InTheMiddle", "0180", {3, 2}, "80"},
                    PlaceCase{"CutShortAtTheEnd", "018", {3, 2}, "8"},
                    PlaceCase{"BeyondTheEndIsEmpty", "01", {3, 2}, ""},
                    PlaceCase{"EmptyPayload", "", {1, 4}, ""},
                    PlaceCase{"PositionZeroIsEmpty", "0180", {0, 2}, ""}),
    rivo::test::RowName());

// ---- tube layout ----

struct TubeCase {
  const char* name;
  friend void PrintTo(const TubeCase& c, std::ostream* os) { *os << c.name; }
  std::string payload;
  TubeLayout tubes;
};

class Tubes : public testing::TestWithParam<TubeCase> {};

TEST_P(Tubes, ReadsEightFieldsByTubeIndex) { EXPECT_EQ(ParseTubes(GetParam().payload), GetParam().tubes); }

// The four two-digit fields start at 1, 4, 7 and 10, the four-digit ones at 13, 18, 23 and 28. Any
// character may stand between them, as the X row shows. A cut field is not padded on the right:
// 012 reads as 0x12, that is 18, and not as 0x0120. In the last row g2 and the blank inside 00 6
// zero tubes 1 and 5 alone.
INSTANTIATE_TEST_SUITE_P(
    Layout, Tubes,
    testing::Values(
        TubeCase{"FullLayout", "01,02,03,04,0005,0006,0007,0008", {1, 2, 3, 4, 5, 6, 7, 8}},
        TubeCase{"SeparatorsAreNeverRead", "0AX0BX0CX0DX000EX000FX0010X0011", {10, 11, 12, 13, 14, 15, 16, 17}},
        TubeCase{"LargestValues", "FF FF FF FF FFFF FFFF FFFF FFFF",
                 {255, 255, 255, 255, 65535, 65535, 65535, 65535}},
        TubeCase{"ManualTubeCutShort", "01,02,03,04,0005,0006,0007,00", {1, 2, 3, 4, 5, 6, 7, 0}},
        TubeCase{"ManualTubeCutToThreeDigits", "01,02,03,04,0005,0006,0007,012", {1, 2, 3, 4, 5, 6, 7, 0x12}},
        TubeCase{"StopsAfterTheAutoTubes", "14,28,3C,50", {20, 40, 60, 80, 0, 0, 0, 0}},
        TubeCase{"EmptyPayloadIsAllZero", "", {0, 0, 0, 0, 0, 0, 0, 0}},
        TubeCase{"MalformedFieldReadsZeroAlone", "01,g2,03,04,0005,00 6,0007,0008", {1, 0, 3, 4, 5, 0, 7, 8}}),
    rivo::test::RowName());

// ---- I/O port signals ----

struct SignalCase {
  const char* name;
  friend void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }
  std::string payload;
  unsigned inputMask;
  unsigned outputMask;
};

class Signals : public testing::TestWithParam<SignalCase> {};

// Shift binds tighter than the bitwise and, so each expression takes bit i of the expected mask.
// Checking all eight signals on both sides also catches ones that are on by mistake.
TEST_P(Signals, SetsSignalIFromBitI) {
  const PortSignals signals = ParsePortSignals(GetParam().payload);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(signals.inputs[i], (GetParam().inputMask >> i & 1U) != 0) << "input " << i;
    EXPECT_EQ(signals.outputs[i], (GetParam().outputMask >> i & 1U) != 0) << "output " << i;
  }
}

// The first two digits are the inputs and the next two the outputs: 0180 is 0x01 and 0x80, hence
// input 0 and output 7. The halves fail separately. 013 still yields outputs 0 and 1 from its lone
// 3, and G180 turns off the inputs but keeps output 7.
INSTANTIATE_TEST_SUITE_P(Port, Signals,
                         testing::Values(SignalCase{"Input0AndOutput7", "0180", 0x01, 0x80},
                                         SignalCase{"EverySignalOn", "FFFF", 0xFF, 0xFF},
                                         SignalCase{"Inputs5And6", "6000", 0x60, 0x00},
                                         SignalCase{"LowerCaseHex", "a05c", 0xA0, 0x5C},
                                         SignalCase{"EmptyPayloadAllOff", "", 0x00, 0x00},
                                         SignalCase{"OnlyInputsArrived", "81", 0x81, 0x00},
                                         SignalCase{"OutputsCutShort", "013", 0x01, 0x03},
                                         SignalCase{"MalformedInputsOff", "G180", 0x00, 0x80}),
                         rivo::test::RowName());

// ---- square-lamp flags ----

struct LampCase {
  const char* name;
  friend void PrintTo(const LampCase& c, std::ostream* os) { *os << c.name; }
  std::string payload;
  LampFlags flags;
};

class Lamps : public testing::TestWithParam<LampCase> {};

TEST_P(Lamps, FirstCharacterIsTheLowerLamp) { EXPECT_EQ(ParseLampFlags(GetParam().payload), GetParam().flags); }

// Unlike the hexadecimal fields, a payload of the wrong length is rejected as a whole: 1 and 111
// light nothing, although their first character would light the lower lamp. Within two characters
// only the digit 1 means lit, so 2A is dark.
INSTANTIATE_TEST_SUITE_P(Square, Lamps,
                         testing::Values(LampCase{"FirstOnlyLightsLower", "10", {.lower = true, .upper = false}},
                                         LampCase{"SecondOnlyLightsUpper", "01", {.lower = false, .upper = true}},
                                         LampCase{"BothLit", "11", {.lower = true, .upper = true}},
                                         LampCase{"BothDark", "00", {}},
                                         LampCase{"OtherCharactersAreDark", "2A", {}},
                                         LampCase{"SingleOneLightsNeither", "1", {}},
                                         LampCase{"ThreeCharactersLightNeither", "111", {}},
                                         LampCase{"EmptyLightsNeither", "", {}}),
                         rivo::test::RowName());

// ---- firmware version ----

struct VersionCase {
  const char* name;
  friend void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }
  std::string payload;
  std::int32_t version;
};

class Version : public testing::TestWithParam<VersionCase> {};

TEST_P(Version, ReadsDigitsAfterTheFirstVer) {
  EXPECT_EQ(ParseFirmwareVersion(GetParam().payload), GetParam().version);
}

// The digits are taken at 3, 5 and 6 places past the start of the first ver, skipping whatever
// separates them: ver2.05 gives 205, and a missing or non-digit character counts as 0. Without a
// lower-case ver the start counts as 0, leaving positions 3, 5 and 6 of the payload itself.
// VER1.23 therefore reads R, the dot and 2, which makes 002.
INSTANTIATE_TEST_SUITE_P(
    Rvv, Version,
    testing::Values(VersionCase{"Version123", "ver1.23", 123},
                    VersionCase{"Version200", "ver2.00", 200},
                    VersionCase{"Version199", "ver1.99", 199},
                    VersionCase{"TextBeforeVer", "RIVO CONTROLLER ver2.05 2004/04/01", 205},
                    VersionCase{"FirstVerCounts", "ver1.10 ver2.20", 110},
                    VersionCase{"SeparatorIsNotRead", "ver3x45", 345},
                    VersionCase{"NonDigitCountsZero", "ver1.2a", 120},
                    VersionCase{"CutShortAfterVer", "ver1.", 100},
                    VersionCase{"UpperCaseIsNotVerSoPositions3And5And6", "VER1.23", 2},
                    VersionCase{"WithoutVerReadsPositions3And5And6", "AB1C23", 123},
                    VersionCase{"WithoutVerAndNoDigits", "unit", 0},
                    VersionCase{"Empty", "", 0}),
    rivo::test::RowName());

// ---- change-matching report ----

struct ReportCase {
  const char* name;
  friend void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }
  std::string payload;
  ChangeMatchReport report;
};

class Report : public testing::TestWithParam<ReportCase> {};

TEST_P(Report, ReadsEveryFieldAtItsPlace) { EXPECT_EQ(ParseChangeMatchReport(GetParam().payload), GetParam().report); }

// The counter is at 1 to 4, the total at 6 to 13, the 31-character tube layout at 15 to 45 and the
// refunds at 47 to 54. The short form ends at 45, so its refunds read as zero. FFFF is 65535
// because four digits cannot reach the sign bit, while eight Fs give -1. Refunds cut to 03E8 read
// as 1000, since the digits present are taken as the whole number.
INSTANTIATE_TEST_SUITE_P(
    Rver, Report,
    testing::Values(
        ReportCase{"ShortFormHasNoRefunds",
                   "0007,00002710,01,02,03,04,0005,0006,0007,0008",
                   {7, 10000, {1, 2, 3, 4, 5, 6, 7, 8}, 0}},
        ReportCase{"LongFormAddsRefunds",
                   "0012,000186A0,0A,00,00,FF,0000,0010,0100,1000,000003E8",
                   {18, 100000, {10, 0, 0, 255, 0, 16, 256, 4096}, 1000}},
        ReportCase{"NegativeTotals",
                   "FFFF,FFFFFFFF,00,00,00,00,0000,0000,0000,0000,80000000",
                   {65535, -1, {}, INT32_MIN}},
        ReportCase{"CutShortInTheTubes", "0001,00000064,05,06", {1, 100, {5, 6, 0, 0, 0, 0, 0, 0}, 0}},
        ReportCase{"RefundsCutShort",
                   "0001,00000064,00,00,00,00,0000,0000,0000,0000,03E8",
                   {1, 100, {}, 1000}},
        ReportCase{"EmptyIsAllZero", "", {}}),
    rivo::test::RowName());

// Checks the places themselves, without a payload. Tube 3 starts at 10 and is 2 wide, so 12 is the
// separator after it; tube 7 starts at 28 and is 4 wide, so its last character, 31, closes the
// layout.
TEST(TubePlaces, FollowTheLayoutOfThirtyOneCharacters) {
  EXPECT_EQ(TubeFieldPlace(0).first, 1);
  EXPECT_EQ(TubeFieldPlace(3).first + TubeFieldPlace(3).width, 12);
  EXPECT_EQ(TubeFieldPlace(7).first + TubeFieldPlace(7).width - 1, kTubeLayoutLength);
}

}  // namespace
}  // namespace rivo
