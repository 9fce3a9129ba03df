/*
 * Checks which font families stand in for a Japanese face, and that a font is sized in pixels.
 */
#include <gtest/gtest.h>

#include "ui/Fonts.h"

namespace rivo {
namespace {

struct SubstituteCase {
  const char* name;
  QString face;
  QStringList japanese;
  QStringList expected;
};

class FontSubstitutesTest : public testing::TestWithParam<SubstituteCase> {};

TEST_P(FontSubstitutesTest, IpaFaceOfSamePitchFirstThenAnyJapanese) {
  EXPECT_EQ(FontSubstitutes(GetParam().face, GetParam().japanese), GetParam().expected);
}

// The IPA family of the same pitch leads and the other pitch follows, even when no family is
// given. In the last row IPAGothic is also in the given list but appears once, and the rest keep
// their order.
INSTANTIATE_TEST_SUITE_P(
    Table, FontSubstitutesTest,
    testing::Values(
        SubstituteCase{"FixedPitch", kGothicFace, {}, {"IPAGothic", "IPAPGothic"}},
        SubstituteCase{"Proportional", kProportionalGothicFace, {}, {"IPAPGothic", "IPAGothic"}},
        SubstituteCase{"OtherJapaneseFamiliesAfter", kGothicFace, {"Noto Sans CJK JP", "IPAGothic", "VL Gothic"},
                       {"IPAGothic", "IPAPGothic", "Noto Sans CJK JP", "VL Gothic"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PixelFont, SizeInPixels) {
  const QFont font = PixelFont(kGothicFace, 13, true);
  EXPECT_EQ(font.family(), kGothicFace);
  // A font sized in points would report -1 here.
  EXPECT_EQ(font.pixelSize(), 13);
  EXPECT_TRUE(font.bold());
}

}  // namespace
}  // namespace rivo
