/*
 * Checks the panel's layout arithmetic at the window's width: which input lamp a point hits, and
 * where lamps, bus lines and names are placed.
 */
#include "window/iopanel/PanelGeometry.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

namespace rivo {
namespace {

inline constexpr int kWidth = 251;  // the window's panel; w / 2 is 125

struct HitCase {
  const char* name;
  int x;
  int y;
  int lamp;  // -1: none
};

class InputLampAtTest : public testing::TestWithParam<HitCase> {};

TEST_P(InputLampAtTest, FindsTheLampUnderThePoint) {
  EXPECT_EQ(InputLampAt(GetParam().x, GetParam().y, kWidth), GetParam().lamp);
}

// Lamp 0 takes hits from x 125 to 137 and y 50 to 62, both ends included, one pixel more than the
// 12 of its picture. The lamps are 30 lines apart, so lamp 3 ends at 62 + 90 = 152 and 153 already
// misses.
INSTANTIATE_TEST_SUITE_P(
    HitArea, InputLampAtTest,
    testing::Values(HitCase{"TopLeftCornerOfLamp0", 125, 50, 0}, HitCase{"BottomRightCornerOfLamp0", 137, 62, 0},
                    HitCase{"RightOfLamp0", 138, 56, -1}, HitCase{"LeftOfLamp0", 124, 56, -1},
                    HitCase{"AboveLamp0", 130, 49, -1}, HitCase{"BelowLamp0", 130, 63, -1},
                    HitCase{"FarAboveThePanelTop", 130, -100, -1},
                    HitCase{"LastLineOfLamp3", 130, 62 + 30 * 3, 3}, HitCase{"FirstLineAfterLamp3", 130, 63 + 30 * 3, -1},
                    HitCase{"FirstLineOfLamp5", 125, 200, 5}, HitCase{"LastLineOfLamp7", 137, 272, 7},
                    HitCase{"FirstLineBelowLamp7", 130, 273, -1}, HitCase{"WhereLamp8WouldBe", 130, 290, -1},
                    HitCase{"OutputLampIgnored", 110, 56, -1}, HitCase{"UpperSquareLampIgnored", 238, 205, -1}),
    rivo::test::RowName());

TEST(PanelGeometryTest, PlacesFollowTheWindowsPanelWidth) {
  EXPECT_EQ(OutputLampPlace(0, kWidth), QPoint(105, 50));
  // Half of 251 rounds down to 125, the left edge of the input lamps; row 7 starts at 50 + 7 * 30
  // = 260.
  EXPECT_EQ(InputLampPlace(7, kWidth), QPoint(125, 260));
  EXPECT_EQ(OutputBusX(kWidth), 111);
  EXPECT_EQ(InputBusX(kWidth), 131);
  EXPECT_EQ(InputNameLeft(kWidth), 140);
  EXPECT_EQ(UpperSquareLampPlace(kWidth), QPoint(233, 200));
  EXPECT_EQ(LowerSquareLampPlace(kWidth), QPoint(233, 230));
}

}  // namespace
}  // namespace rivo
