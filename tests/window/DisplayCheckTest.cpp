#include <gtest/gtest.h>

#include "window/DisplayCheck.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

struct DisplayCase {
  const char* name;
  const char* platform;
  const char* x11;
  const char* wayland;
  bool expected;
};

class DisplayAvailableTest : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayAvailableTest, NeedsPlatformOrDisplay) {
  const DisplayCase& c = GetParam();
  EXPECT_EQ(DisplayAvailable(QString::fromLatin1(c.platform), QString::fromLatin1(c.x11),
                             QString::fromLatin1(c.wayland)),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DisplayAvailableTest,
                         testing::Values(DisplayCase{"Nothing", "", "", "", false},
                                         DisplayCase{"X11", "", ":0", "", true},
                                         DisplayCase{"Wayland", "", "", "wayland-0", true},
                                         DisplayCase{"OffscreenPlatform", "offscreen", "", "", true},
                                         DisplayCase{"PlatformAndDisplay", "xcb", ":1", "", true}),
                         rivo::test::RowName());

TEST(NoDisplayMessage, NamesTheProgramAndHowToLookAtIt) {
  const QString message = NoDisplayMessage(QStringLiteral("build/window/rivo-utility"));
  EXPECT_TRUE(message.contains(QStringLiteral("no display")));
  EXPECT_TRUE(message.contains(QStringLiteral("xvfb-run -a build/window/rivo-utility")));
  EXPECT_TRUE(message.contains(QStringLiteral("screenshots")));
}

}  // namespace
}  // namespace rivo
