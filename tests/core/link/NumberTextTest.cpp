/*
 * Checks the conversions between numbers and text from tables of rows, one table for each
 * function. The three parsing suites share one row type, and each makes a failed conversion
 * visible as a plain number, so a row needs no separate flag for failure: the first passes -777 as
 * the fallback, the second puts -777 in place of a missing value, and the third expects the
 * function's own answer of zero. The last two suites go the other way, from a number to
 * hexadecimal or to four decimal digits.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/link/NumberText.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

// A row states the result for one suite only. The same text may convert differently elsewhere: ""
// is expected as -777 by the first two tables and as 0 by the third.
struct ConversionCase {
  const char* name;
  const char* text;
  std::int32_t expected;
};

class ParseIntegerOrTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ParseIntegerOrTest, ConvertsOrFallsBack) {
  // No row holds a text that reads as -777, so an expected -777 proves that the fallback came back
  // and not a parsed number. Keep it so when adding rows.
  EXPECT_EQ(ParseIntegerOr(GetParam().text, -777), GetParam().expected);
}

// Hexadecimal is read as a 32-bit pattern, decimal as a signed value. So 0x80000000 becomes
// INT32_MIN, while 2147483648, the same magnitude in decimal, overflows and falls back. The limit
// of eight hex digits counts significant ones: 0x000000012C has ten digits but only 12C counts,
// 256 + 32 + 12 = 300. A sign before a hex prefix is accepted without effect. Blanks may only
// lead, and a tab is not one of them.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseIntegerOrTest,
    testing::Values(
        ConversionCase{"Decimal", "1500", 1500},
        ConversionCase{"LeadingBlanksSkipped", "   42", 42},
        ConversionCase{"PlusSign", "+7", 7},
        ConversionCase{"MinusSign", "-25", -25},
        ConversionCase{"Zero", "0", 0},
        ConversionCase{"DollarHex", "$1F", 31},
        ConversionCase{"LowerXHex", "x1f", 31},
        ConversionCase{"UpperXHex", "X10", 16},
        ConversionCase{"ZeroXHex", "0x05DC", 1500},
        ConversionCase{"ZeroUpperXHex", "0XFF", 255},
        ConversionCase{"SignIgnoredBeforeHex", "-$10", 16},
        ConversionCase{"EightHexDigitsAreTwosComplement", "0x80000000", INT32_MIN},
        ConversionCase{"AllFsIsMinusOne", "0xFFFFFFFF", -1},
        ConversionCase{"LeadingZerosBeyondEightDigits", "0x000000012C", 300},
        ConversionCase{"NineSignificantHexDigits", "0x100000000", -777},
        ConversionCase{"LargestDecimal", "2147483647", INT32_MAX},
        ConversionCase{"SmallestDecimal", "-2147483648", INT32_MIN},
        ConversionCase{"DecimalOverflow", "2147483648", -777},
        ConversionCase{"Empty", "", -777},
        ConversionCase{"OnlyBlanks", "   ", -777},
        ConversionCase{"TrailingBlank", "1500 ", -777},
        ConversionCase{"Letters", "abc", -777},
        ConversionCase{"DigitsThenLetter", "12a", -777},
        ConversionCase{"PrefixWithoutDigits", "0x", -777},
        ConversionCase{"SignAlone", "-", -777},
        ConversionCase{"BlankAfterPrefix", "0x 5", -777},
        ConversionCase{"DecimalPoint", "1.5", -777},
        ConversionCase{"LeadingTabIsNoBlank", "\t42", -777}),
    rivo::test::RowName());

class ParseDecimalIntegerTest : public testing::TestWithParam<ConversionCase> {};

// Decimal only: what the conversion reads as hexadecimal has no value here.
TEST_P(ParseDecimalIntegerTest, ReadsDecimalOrNothing) {
  // An empty result and a wrong number both show up in this one comparison, because value_or turns
  // the missing value into -777.
  EXPECT_EQ(ParseDecimalInteger(GetParam().text).value_or(-777), GetParam().expected);
}

// Leading blanks, the minus sign and the 32-bit range behave as in the conversion above. The
// difference is the prefix: "$5" and "0x5" have no value here, though the other function would
// read 5 from them.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseDecimalIntegerTest,
    testing::Values(ConversionCase{"Digits", "05", 5},
                    ConversionCase{"LeadingBlank", " 5", 5},
                    ConversionCase{"Negative", "-1", -1},
                    ConversionCase{"SmallestDecimal", "-2147483648", INT32_MIN},
                    ConversionCase{"Overflow", "2147483648", -777},
                    ConversionCase{"DollarHexHasNoValue", "$5", -777},
                    ConversionCase{"ZeroXHexHasNoValue", "0x5", -777},
                    ConversionCase{"Letters", "AB", -777},
                    ConversionCase{"SignAlone", "-", -777},
                    ConversionCase{"Empty", "", -777}),
    rivo::test::RowName());

class FieldValueTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(FieldValueTest, ReadsHexFieldWithZeroDefault) {
  // There is no fallback to pass in, so a caller cannot tell a malformed field from a field that
  // really holds zero.
  EXPECT_EQ(FieldValue(GetParam().text), GetParam().expected);
}

// The whole text must be hex digits without a prefix: 05DC is 5*256 + 13*16 + 12 = 1500. A leading
// blank or sign, which ParseIntegerOr accepts, makes the field 0 here. Eight digits again fill all
// 32 bits, so FFFFFFFF is -1.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldValueTest,
    testing::Values(ConversionCase{"FourDigits", "05DC", 1500},
                    ConversionCase{"LowerCaseDigits", "0a", 10},
                    ConversionCase{"EmptyIsZero", "", 0},
                    ConversionCase{"BlankIsZero", " 5", 0},
                    ConversionCase{"SignIsZero", "-5", 0},
                    ConversionCase{"LetterBeyondFIsZero", "0G", 0},
                    ConversionCase{"HighEightDigitsNegative", "80000000", INT32_MIN},
                    ConversionCase{"EightDigitsAllF", "FFFFFFFF", -1}),
    rivo::test::RowName());

// The width is a minimum: it adds leading zeros and never cuts digits off.
struct HexCase {
  const char* name;
  std::int32_t value;
  int width;
  const char* expected;
};

class ToHexTest : public testing::TestWithParam<HexCase> {};

TEST_P(ToHexTest, RendersUpperCasePadded) { EXPECT_EQ(ToHex(GetParam().value, GetParam().width), GetParam().expected); }

// 300 at width 2 needs three digits and comes out as 12C. A negative number is shown as its 32-bit
// pattern, so -1 gives eight digits even where two were asked for.
INSTANTIATE_TEST_SUITE_P(Table, ToHexTest,
                         testing::Values(HexCase{"PriceFourDigits", 1500, 4, "05DC"},
                                         HexCase{"LargestPrice", 6990, 4, "1B4E"},
                                         HexCase{"ZeroFourDigits", 0, 4, "0000"},
                                         HexCase{"TwoDigits", 20, 2, "14"},
                                         HexCase{"TenAsTwoDigits", 10, 2, "0A"},
                                         HexCase{"WiderThanMinimum", 300, 2, "12C"},
                                         HexCase{"MinusOneIsEightFs", -1, 2, "FFFFFFFF"},
                                         HexCase{"MostNegative", INT32_MIN, 4, "80000000"}),
                         rivo::test::RowName());

struct FourDigitCase {
  const char* name;
  std::int32_t value;
  const char* expected;
};

class FourDigitFormTest : public testing::TestWithParam<FourDigitCase> {};

TEST_P(FourDigitFormTest, ShowsLastFourDigits) { EXPECT_EQ(FourDigitForm(GetParam().value), GetParam().expected); }

// The form is decimal, padded with zeros to four digits, and higher digits are dropped: 12345
// gives 2345. Distinct values can therefore look alike, as 0 and 10000 both give 0000.
INSTANTIATE_TEST_SUITE_P(Table, FourDigitFormTest,
                         testing::Values(FourDigitCase{"Zero", 0, "0000"},
                                         FourDigitCase{"Seven", 7, "0007"},
                                         FourDigitCase{"Twelve", 12, "0012"},
                                         FourDigitCase{"FourDigits", 9999, "9999"},
                                         FourDigitCase{"TenThousand", 10000, "0000"},
                                         FourDigitCase{"FiveDigits", 12345, "2345"},
                                         FourDigitCase{"LargestFourHexDigits", 65535, "5535"}),
                         rivo::test::RowName());

}  // namespace
}  // namespace rivo
