/*
 * Checks, table by table, the functions that decide how grid cells and page tabs look: reading a
 * number from a cell's text, writing a signed difference, choosing fill, text and alignment, and
 * placing a tab's vertical caption. These build on one another, as a coin cell's shade and
 * difference come from two texts read as numbers. The functions are called with plain values, so
 * no window or painter is involved. Each row's name becomes part of its test's name through
 * RowName.
 */
#include <gtest/gtest.h>

#include "window/look/CellLook.h"
#include "window/look/Colours.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

struct NumberCase {
  const char* name;
  const char16_t* text;
  std::int32_t expected;
};

class CellNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(CellNumberTest, ReadsDecimalOrZero) {
  EXPECT_EQ(CellNumber(QString::fromUtf16(GetParam().text)), GetParam().expected);
}

// Blanks are accepted before the number but not after it, and one stray character makes the whole
// text 0: "12a" gives 0, not 12. Numbers outside 32 bits also give 0 rather than the nearest
// limit, so 2147483648 does not become 2147483647. The smallest value is written as a subtraction
// because 2147483648 by itself does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(
    Table, CellNumberTest,
    testing::Values(NumberCase{"Plain", u"52", 52}, NumberCase{"Zero", u"0", 0},
                    NumberCase{"LeadingZeros", u"0050", 50}, NumberCase{"LeadingBlanks", u"  7", 7},
                    NumberCase{"Negative", u"-3", -3}, NumberCase{"ExplicitPlus", u"+4", 4},
                    NumberCase{"Empty", u"", 0}, NumberCase{"OnlyBlanks", u"   ", 0},
                    NumberCase{"OnlySign", u"-", 0}, NumberCase{"TrailingBlank", u"12 ", 0},
                    NumberCase{"Letters", u"abc", 0}, NumberCase{"DigitsThenLetter", u"12a", 0},
                    NumberCase{"HexPrefixIsNotDecimal", u"0x10", 0}, NumberCase{"DollarHexIsNotDecimal", u"$10", 0},
                    NumberCase{"FullWidthDigits", u"１２", 0},
                    NumberCase{"LargestInt32", u"2147483647", 2147483647},
                    NumberCase{"SmallestInt32", u"-2147483648", -2147483647 - 1},
                    NumberCase{"BeyondInt32", u"2147483648", 0}, NumberCase{"BelowInt32", u"-2147483649", 0},
                    NumberCase{"FarBeyond", u"99999999999999999999", 0}),
    rivo::test::RowName());

struct DifferenceCase {
  const char* name;
  // 64 bits, because the difference of two 32-bit counts can need 33: 2147483647 - (-2147483648)
  // is 4294967295.
  std::int64_t difference;
  const char* expected;
};

class SignedDifferenceTest : public testing::TestWithParam<DifferenceCase> {};

TEST_P(SignedDifferenceTest, WritesSignOnlyForSurplusAndMinus) {
  EXPECT_EQ(SignedDifferenceText(GetParam().difference), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Table, SignedDifferenceTest,
                         testing::Values(DifferenceCase{"Surplus", 2, "+2"}, DifferenceCase{"Shortage", -3, "-3"},
                                         DifferenceCase{"Even", 0, "0"},
                                         DifferenceCase{"BeyondInt32", 4294967295LL, "+4294967295"},
                                         DifferenceCase{"BelowInt32", -4294967295LL, "-4294967295"}),
                         rivo::test::RowName());

// One cell of the coin grid together with the two texts of its row that decide the shade. The rows
// use column 1 for the largest count, 2 for the reference, 3 for the current count and 4 for the
// difference.
struct CoinCase {
  const char* name;
  int column;
  bool fixed;
  const char* cell;
  const char* current;
  const char* reference;
  CellLook expected;
};

class CoinCellLookTest : public testing::TestWithParam<CoinCase> {};

TEST_P(CoinCellLookTest, ShadesByCurrentAgainstReference) {
  const CoinCase& c = GetParam();
  EXPECT_EQ(CoinCellLook(c.column, c.fixed, QString::fromUtf8(c.cell), QString::fromUtf8(c.current),
                         QString::fromUtf8(c.reference)),
            c.expected);
}

// The shade follows current minus reference: 10 against 8 is a surplus shown as "+2", 5 against 8
// a shortage shown as "-3", and equal counts leave the window colour. Columns 2 to 4 take the
// shade while column 1 stays plain. Column 4 shows the computed difference whatever its own text
// says, so "99" still gives "+2". A text that is no number counts as 0, so "ten" against 8 gives
// "-8", yet the cell itself still shows its text as it stands. A fixed cell keeps its caption,
// centred, and is not shaded even where the counts differ.
INSTANTIATE_TEST_SUITE_P(
    Table, CoinCellLookTest,
    testing::Values(
        CoinCase{"SurplusLargestCountUnshaded", 1, false, "80", "10", "8", {CellFill::Window, "80", false}},
        CoinCase{"SurplusReferenceShaded", 2, false, "8", "10", "8", {CellFill::Surplus, "8", false}},
        CoinCase{"SurplusCurrentShaded", 3, false, "10", "10", "8", {CellFill::Surplus, "10", false}},
        CoinCase{"SurplusDifferenceWithPlus", 4, false, "", "10", "8", {CellFill::Surplus, "+2", false}},
        CoinCase{"ShortageReferenceShaded", 2, false, "8", "5", "8", {CellFill::Shortage, "8", false}},
        CoinCase{"ShortageDifferenceWithMinus", 4, false, "", "5", "8", {CellFill::Shortage, "-3", false}},
        CoinCase{"ShortageLargestCountUnshaded", 1, false, "80", "5", "8", {CellFill::Window, "80", false}},
        CoinCase{"EvenUnshaded", 3, false, "8", "8", "8", {CellFill::Window, "8", false}},
        CoinCase{"EvenDifferenceZero", 4, false, "", "8", "8", {CellFill::Window, "0", false}},
        CoinCase{"EmptyRowDifferenceZero", 4, false, "", "", "", {CellFill::Window, "0", false}},
        CoinCase{"EmptyRowCurrentUnshaded", 3, false, "", "", "", {CellFill::Window, "", false}},
        CoinCase{"DifferenceCellOwnTextNeverShown", 4, false, "99", "10", "8", {CellFill::Surplus, "+2", false}},
        CoinCase{"CurrentNotANumberCountsZero", 4, false, "", "ten", "8", {CellFill::Shortage, "-8", false}},
        CoinCase{"ReferenceNotANumberCountsZero", 2, false, "x", "3", "x", {CellFill::Surplus, "x", false}},
        CoinCase{"FixedHeaderCentred", 4, true, "過不足", "10", "8", {CellFill::Fixed, "過不足", true}},
        CoinCase{"FixedRowCaptionCentred", 0, true, "自動補充チューブ10円硬貨", "", "",
                 {CellFill::Fixed, "自動補充チューブ10円硬貨", true}},
        CoinCase{"ExtremeCountsDoNotOverflow", 4, false, "", "2147483647", "-2147483648",
                 {CellFill::Surplus, "+4294967295", false}}),
    rivo::test::RowName());

struct PlainCase {
  const char* name;
  bool fixed;
  CellLook expected;
};

class PlainCellLookTest : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainCellLookTest, FixedCentredValuesRightAligned) {
  // The input text is taken from the expected look, so each row also requires that the text comes
  // through unchanged.
  EXPECT_EQ(PlainCellLook(GetParam().fixed, GetParam().expected.text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PlainCellLookTest,
                         testing::Values(PlainCase{"Fixed", true, {CellFill::Fixed, "コラム１", true}},
                                         PlainCase{"Value", false, {CellFill::Window, "1500", false}},
                                         PlainCase{"EmptyValue", false, {CellFill::Window, "", false}}),
                         rivo::test::RowName());

struct FillCase {
  const char* name;
  CellFill fill;
  QRgb expected;
};

class FillColourTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillColourTest, PicksGridOrShadeOrWindowColour) {
  // A colour unlike the shades and the grid's fixed colour, so that the Window row passes only if
  // the caller's own colour is returned.
  const QColor window(0x12, 0x34, 0x56);
  EXPECT_EQ(FillColour(GetParam().fill, kCoinFixedColour, window).rgb(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FillColourTest,
                         testing::Values(FillCase{"Fixed", CellFill::Fixed, qRgb(0xDC, 0xCA, 0x5D)},
                                         FillCase{"Window", CellFill::Window, qRgb(0x12, 0x34, 0x56)},
                                         FillCase{"Surplus", CellFill::Surplus, qRgb(0xFF, 0xE8, 0xE8)},
                                         FillCase{"Shortage", CellFill::Shortage, qRgb(0xE8, 0xE8, 0xFF)}),
                         rivo::test::RowName());

// The flags are compared as a whole, so an added flag, such as one for word wrap, would fail as
// well as a missing one.
TEST(CellTextFlags, OneLineCentredVerticallyCentredOrRight) {
  EXPECT_EQ(CellTextFlags(true), Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignHCenter);
  EXPECT_EQ(CellTextFlags(false), Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignRight);
}

struct TabCase {
  const char* name;
  int index;
  QRgb colour;
  const char* caption;
};

class PageTabLookTest : public testing::TestWithParam<TabCase> {};

TEST_P(PageTabLookTest, PageColourAndDrawnCaption) {
  const std::optional<TabLook> look = PageTabLook(GetParam().index);
  // ASSERT, because the lines below read through the optional, which must hold a value.
  ASSERT_TRUE(look.has_value());
  EXPECT_EQ(look->colour, GetParam().colour);
  EXPECT_EQ(look->caption, QString::fromUtf8(GetParam().caption));
}

INSTANTIATE_TEST_SUITE_P(Table, PageTabLookTest,
                         testing::Values(TabCase{"SalesTabSaysUriageNotHanbai", 0, qRgb(0xB1, 0xD8, 0xAA), "売上管理"},
                                         TabCase{"ChangeTab", 1, qRgb(0xEF, 0xE0, 0x90), "つり銭管理"},
                                         TabCase{"SettingsTab", 2, qRgb(0xCD, 0xD1, 0xEA), "設定・保守"}),
                         rivo::test::RowName());

// The indexes just outside 0 to 2 on either side get no look of their own, so a caller must check
// the result before using it.
TEST(PageTabLook, NothingForOtherTabs) {
  EXPECT_FALSE(PageTabLook(3).has_value());
  EXPECT_FALSE(PageTabLook(-1).has_value());
}

struct CharactersCase {
  const char* name;
  const char16_t* caption;
  // One entry for each line drawn, from top to bottom.
  std::vector<const char16_t*> lines;
};

class CaptionCharactersTest : public testing::TestWithParam<CharactersCase> {};

TEST_P(CaptionCharactersTest, OneCharacterEachLine) {
  QStringList expected;
  for (const char16_t* line : GetParam().lines) expected << QString::fromUtf16(line);
  EXPECT_EQ(CaptionCharacters(QString::fromUtf16(GetParam().caption)), expected);
}

// A line holds one whole character, not one UTF-16 unit. The first character of the last row takes
// two units, so its caption has three units but gives two lines; splitting it by unit would leave
// halves that cannot be drawn. An empty caption gives an empty list, not a list with one empty
// line.
INSTANTIATE_TEST_SUITE_P(Table, CaptionCharactersTest,
                         testing::Values(CharactersCase{"Uriage", u"売上管理", {u"売", u"上", u"管", u"理"}},
                                         CharactersCase{"WithMiddleDot", u"設定・保守", {u"設", u"定", u"・", u"保", u"守"}},
                                         CharactersCase{"Empty", u"", {}},
                                         CharactersCase{"OutsideBasicPlaneStaysWhole", u"𠀋上", {u"𠀋", u"上"}}),
                         rivo::test::RowName());

struct LeftCase {
  const char* name;
  int left;
  int right;
  int height;
  int expected;
};

class VerticalCaptionLeftTest : public testing::TestWithParam<LeftCase> {};

TEST_P(VerticalCaptionLeftTest, CentresInTabTruncating) {
  EXPECT_EQ(VerticalCaptionLeft(GetParam().left, GetParam().right, GetParam().height), GetParam().expected);
}

// The expected values fit left + (right - left - height) / 2 in whole numbers. For the first row
// that is 2 + (28 - 13) / 2 = 2 + 7 = 9. In the last row the tab is 5 wide and the text needs 8,
// so -3 / 2 gives -1 and the caption starts at 9, just left of the tab; rounding down instead
// would give 8.
INSTANTIATE_TEST_SUITE_P(Table, VerticalCaptionLeftTest,
                         testing::Values(LeftCase{"TabOf28WithWindowFont", 2, 30, 13, 9},
                                         LeftCase{"EvenRemainder", 0, 28, 12, 8},
                                         LeftCase{"NarrowerThanTextTruncatesTowardsZero", 10, 15, 8, 9}),
                         rivo::test::RowName());

}  // namespace
}  // namespace rivo
