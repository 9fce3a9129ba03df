#include <gtest/gtest.h>

#include <string>

#include "window/look/ShiftJisText.h"

namespace rivo {
namespace {

struct ShiftJisCase {
  const char* name;
  std::string bytes;
  std::u16string shown;
};

class ShiftJisTextTest : public testing::TestWithParam<ShiftJisCase> {};

TEST_P(ShiftJisTextTest, ShowsEveryByte) {
  EXPECT_EQ(ShiftJisToText(GetParam().bytes), QString::fromStdU16String(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ShiftJisTextTest,
    testing::Values(
        ShiftJisCase{"Empty", "", u""},
        ShiftJisCase{"Ascii", "RIVO-COLUMN ver2.00  ", u"RIVO-COLUMN ver2.00  "},
        ShiftJisCase{"DoubleByteKatakanaAndKanji", "\x83\x8A\x83\x7B\x8E\x8E\x8C\xB1\x94\xC5 ver2.00",
                     u"リボ試験版 ver2.00"},
        ShiftJisCase{"WindowsCodePageForms", "\x81\x60\x87\x40", u"\uFF5E\u2460"},
        ShiftJisCase{"HalfWidthKatakana", "\xB1\xB2\xDF", u"ｱｲﾟ"},
        ShiftJisCase{"TrailByteInAsciiRange", "\x83\x40\x83\x5C", u"ァソ"},
        ShiftJisCase{"UndefinedSingleBytes", "A\x80" "B\xA0" "C\xFD\xFE\xFF", u"A\uFFFDB\uFFFDC\uFFFD\uFFFD\uFFFD"},
        ShiftJisCase{"LeadByteWithoutTrailKeepsTheNextByte", "A\x81 B", u"A\uFFFD B"},
        ShiftJisCase{"LeadByteAtTheEnd", "ver2.00\x81", u"ver2.00\uFFFD"},
        ShiftJisCase{"PairNamingNoCharacter", "A\x85\x40" "B", u"A\uFFFDB"},
        ShiftJisCase{"AsciiControlsStayThemselves", "A\x1A\x1C\x7F" "B", u"A\x1A\x1C\x7F" "B"},
        ShiftJisCase{"BackslashAndTildeStayAscii", "\\~", u"\\~"},
        ShiftJisCase{"NulByteStaysItself", std::string("A\0B", 3), std::u16string(u"A\0B", 3)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rivo
