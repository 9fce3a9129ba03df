/*
 * Runs texts as an operator might type them through ParseTypedNumber and compares the optional
 * result. Each row either gives the number the text stands for or expects no number at all. The
 * rows cover signs, hex prefixes, blanks around and inside the digits, and a value too large for
 * 32 bits.
 */
#include "core/operations/TypedNumber.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace rivo {
namespace {

struct TypedNumberCase {
  std::string name;
  std::string text;
  // Empty for text that is not a number, so a typed 0 or -10 cannot be confused with a refusal.
  std::optional<std::int32_t> expected;

  friend void PrintTo(const TypedNumberCase& row, std::ostream* out) { *out << row.name; }
};

class TypedNumberTest : public testing::TestWithParam<TypedNumberCase> {};

TEST_P(TypedNumberTest, ReadsWhatTheOperatorTyped) {
  EXPECT_EQ(ParseTypedNumber(GetParam().text), GetParam().expected);
}

// Blanks and tabs are dropped at the ends only, so a blank between digits is refused. Hex digits
// may be upper or lower case: $1B4E is 4096 + 2816 + 64 + 14 = 6990. A sign or prefix needs digits
// after it, and 99999999999 is refused rather than cut down, as the signed 32-bit maximum is
// 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedNumberTest,
    testing::Values(TypedNumberCase{"PlainDecimal", "1500", 1500},
                    TypedNumberCase{"Zero", "0", 0},
                    // 0 and 1 are the values a two-default check could mistake for "no number".
                    TypedNumberCase{"One", "1", 1},
                    TypedNumberCase{"TheOldStandInValue", "2000", 2000},
                    TypedNumberCase{"LeadingBlanks", "  1500", 1500},
                    TypedNumberCase{"TrailingBlank", "1500 ", 1500},
                    TypedNumberCase{"BlanksBothSides", "  1500  ", 1500},
                    TypedNumberCase{"TabsAround", "\t1500\t", 1500},
                    TypedNumberCase{"Negative", "-10", -10},
                    TypedNumberCase{"PlusSign", "+20", 20},
                    TypedNumberCase{"DollarHex", "$5DC", 1500},
                    TypedNumberCase{"ZeroXHexLowerCase", "0x5dc", 1500},
                    TypedNumberCase{"XHex", "X5DC", 1500},
                    TypedNumberCase{"HexWithTrailingBlank", "$1B4E ", 6990},
                    TypedNumberCase{"Empty", "", std::nullopt},
                    TypedNumberCase{"OnlyBlanks", "   ", std::nullopt},
                    TypedNumberCase{"Letters", "abc", std::nullopt},
                    TypedNumberCase{"BlankInside", "15 00", std::nullopt},
                    TypedNumberCase{"YenSignAfter", "1500円", std::nullopt},
                    TypedNumberCase{"DecimalPoint", "12.5", std::nullopt},
                    TypedNumberCase{"SignAlone", "-", std::nullopt},
                    TypedNumberCase{"HexPrefixAlone", "0x", std::nullopt},
                    TypedNumberCase{"TooLargeFor32Bits", "99999999999", std::nullopt}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo
