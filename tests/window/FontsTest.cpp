#include <gtest/gtest.h>

#include "window/look/Fonts.h"
#include "tests/support/RowName.h"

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

// In the last row IPAGothic is also among the Japanese families but appears once: the two IPA
// faces lead, then the others follow in their given order.
INSTANTIATE_TEST_SUITE_P(
    Table, FontSubstitutesTest,
    testing::Values(
        SubstituteCase{"FixedPitch", kGothicFace, {}, {"IPAGothic", "IPAPGothic"}},
        SubstituteCase{"Proportional", kProportionalGothicFace, {}, {"IPAPGothic", "IPAGothic"}},
        SubstituteCase{"OtherJapaneseFamiliesAfter", kGothicFace, {"Noto Sans CJK JP", "IPAGothic", "VL Gothic"},
                       {"IPAGothic", "IPAPGothic", "Noto Sans CJK JP", "VL Gothic"}}),
    rivo::test::RowName());

struct InstalledCase {
  const char* name;
  QStringList candidates;
  QStringList installed;
  // Names the system would accept although they are not in the installed list; the test's callback
  // answers from this list.
  QStringList aliases;
  QString expected;
};

class FirstInstalledFamilyTest : public testing::TestWithParam<InstalledCase> {};

TEST_P(FirstInstalledFamilyTest, FirstCandidateTheSystemHas) {
  const QStringList aliases = GetParam().aliases;
  // Keeps each name the callback was asked about, for the check on needless queries at the end.
  QStringList asked;
  const QString family =
      FirstInstalledFamily(GetParam().candidates, GetParam().installed, [&](const QString& candidate) {
        asked << candidate;
        return aliases.contains(candidate);
      });
  EXPECT_EQ(family, GetParam().expected);
  // Installed names are found without the costly alias query.
  for (const QString& candidate : asked) EXPECT_FALSE(GetParam().installed.contains(candidate, Qt::CaseInsensitive));
}

// "ipagothic" matches the installed "IPAGothic" regardless of case, and the installed spelling is
// returned. A face known only by an alias still beats a later candidate that is installed. If
// nothing matches, the first candidate comes back, and with no candidates the result is empty.
INSTANTIATE_TEST_SUITE_P(
    Table, FirstInstalledFamilyTest,
    testing::Values(
        InstalledCase{"FaceItself", {kGothicFace, "ipagothic"}, {"DejaVu Sans", "IPAGothic", kGothicFace}, {},
                      kGothicFace},
        InstalledCase{"StandInSpeltAsInstalled", {kGothicFace, "ipagothic"}, {"DejaVu Sans", "IPAGothic"}, {},
                      "IPAGothic"},
        InstalledCase{"FaceKnownByAnotherName", {kGothicFace, "ipagothic"}, {"MS Gothic", "IPAGothic"}, {kGothicFace},
                      kGothicFace},
        InstalledCase{"CandidatesOrderNotTheSystems",
                      {kProportionalGothicFace, "ipapgothic", "ipagothic"},
                      {"IPAGothic", "IPAPGothic"},
                      {},
                      "IPAPGothic"},
        InstalledCase{"NoneInstalledKeepsTheFace", {kGothicFace, "ipagothic"}, {"DejaVu Sans"}, {}, kGothicFace},
        InstalledCase{"NoCandidates", {}, {"DejaVu Sans"}, {}, ""}),
    rivo::test::RowName());

TEST(PixelFont, SizeInPixels) {
  const QFont font = PixelFont(kGothicFace, 13, true);
  EXPECT_EQ(font.family(), kGothicFace);
  // pixelSize() gives -1 for a font sized in points, so 13 also shows which unit was set.
  EXPECT_EQ(font.pixelSize(), 13);
  EXPECT_TRUE(font.bold());
}

}  // namespace
}  // namespace rivo
