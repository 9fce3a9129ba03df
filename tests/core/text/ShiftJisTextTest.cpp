/*
 * Runs ShiftJisToUtf8 over a table of byte strings and compares the UTF-8 it returns. Besides
 * plain text, the rows fix what happens to bytes that form no character: U+FFFD takes their place
 * and the conversion goes on.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/text/ShiftJisText.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

struct ShiftJisCase {
  const char* name;
  std::string bytes;
  std::string shown;  // UTF-8
};

class ShiftJisTextTest : public testing::TestWithParam<ShiftJisCase> {};

TEST_P(ShiftJisTextTest, ShowsEveryByte) {
  EXPECT_EQ(ShiftJisToUtf8(GetParam().bytes), GetParam().shown);
}

// A lead byte without a valid trail costs one byte: 81 20 gives U+FFFD and keeps the space. A
// well-formed pair without a character, 85 40, gives a single U+FFFD for both bytes. Some literals
// are split, as in "A\x80" "B", because a hex escape would otherwise swallow the B as another
// digit.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ShiftJisTextTest,
    testing::Values(
        ShiftJisCase{"Empty", "", ""},
        ShiftJisCase{"Ascii", "RIVO-COLUMN ver2.00  ", "RIVO-COLUMN ver2.00  "},
        ShiftJisCase{"DoubleByteKatakanaAndKanji", "\x83\x8A\x83\x7B\x8E\x8E\x8C\xB1\x94\xC5 ver2.00",
                     "リボ試験版 ver2.00"},
        ShiftJisCase{"WindowsCodePageForms", "\x81\x60\x87\x40", "\uFF5E\u2460"},
        ShiftJisCase{"HalfWidthKatakana", "\xB1\xB2\xDF", "ｱｲﾟ"},
        ShiftJisCase{"TrailByteInAsciiRange", "\x83\x40\x83\x5C", "ァソ"},
        ShiftJisCase{"UndefinedSingleBytes", "A\x80" "B\xA0" "C\xFD\xFE\xFF", "A\uFFFDB\uFFFDC\uFFFD\uFFFD\uFFFD"},
        ShiftJisCase{"LeadByteWithoutTrailKeepsTheNextByte", "A\x81 B", "A\uFFFD B"},
        ShiftJisCase{"LeadByteAtTheEnd", "ver2.00\x81", "ver2.00\uFFFD"},
        ShiftJisCase{"PairNamingNoCharacter", "A\x85\x40" "B", "A\uFFFDB"},
        ShiftJisCase{"AsciiControlsStayThemselves", "A\x1A\x1C\x7F" "B", "A\x1A\x1C\x7F" "B"},
        ShiftJisCase{"BackslashAndTildeStayAscii", "\\~", "\\~"},
        ShiftJisCase{"NulByteStaysItself", std::string("A\0B", 3), std::string("A\0B", 3)}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo
