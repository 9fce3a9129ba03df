/*
 * Checks whether a window can be opened and what the operator is told when it cannot.
 * DisplayAvailable gets the platform name and the X11 and Wayland displays as strings, so the rows
 * do not depend on the environment the tests run in.
 */
#include <gtest/gtest.h>

#include "window/DisplayCheck.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

// An empty string stands for a setting that is absent.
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

// Any one of the three is enough: ":0" alone, "wayland-0" alone, or a named platform such as
// "offscreen" with no display at all. Only the row with all three empty is refused.
INSTANTIATE_TEST_SUITE_P(Table, DisplayAvailableTest,
                         testing::Values(DisplayCase{"Nothing", "", "", "", false},
                                         DisplayCase{"X11", "", ":0", "", true},
                                         DisplayCase{"Wayland", "", "", "wayland-0", true},
                                         DisplayCase{"OffscreenPlatform", "offscreen", "", "", true},
                                         DisplayCase{"PlatformAndDisplay", "xcb", ":1", "", true}),
                         rivo::test::RowName());

// An operator reads it: where to start the window instead, in English and in
// Japanese, and the program that works without a display; no build folder or
// developer's tool.
TEST(NoDisplayMessage, TellsTheOperatorWhereToStartIt) {
  const QString message = NoDisplayMessage(QStringLiteral("/usr/bin/rivo-utility"));
  EXPECT_TRUE(message.startsWith(QStringLiteral("/usr/bin/rivo-utility: there is no display")));
  EXPECT_TRUE(message.contains(QStringLiteral("Start RIVO Column Utility from the desktop's menu")));
  EXPECT_TRUE(message.contains(QStringLiteral("「RIVO コラムユーティリティ」から起動してください")));
  EXPECT_TRUE(message.contains(QStringLiteral("rivo-cli")));
  // The search covers the whole message, including the program path passed in above, so that path
  // must itself be free of these words.
  for (const char* developerWord : {"xvfb", "cmake", "build", "screenshots"}) {
    EXPECT_FALSE(message.contains(QString::fromLatin1(developerWord))) << developerWord;
  }
}

}  // namespace
}  // namespace rivo
