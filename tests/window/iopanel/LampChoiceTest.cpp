#include "window/iopanel/LampChoice.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

namespace rivo {
namespace {

struct InputLampCase {
  const char* name;
  bool on;
  bool hovered;
  Lamp lamp;
};

class InputLampTest : public testing::TestWithParam<InputLampCase> {};

TEST_P(InputLampTest, ShowsStateAndRing) { EXPECT_EQ(InputLamp(GetParam().on, GetParam().hovered), GetParam().lamp); }

INSTANTIATE_TEST_SUITE_P(
    States, InputLampTest,
    testing::Values(InputLampCase{"OffPlain", false, false, Lamp::LOFF},
                    InputLampCase{"OffHovered", false, true, Lamp::LOFF3},
                    InputLampCase{"OnPlain", true, false, Lamp::LONG1},
                    InputLampCase{"OnHovered", true, true, Lamp::LONG3}),
    rivo::test::RowName());

TEST(LampChoiceTest, OutputsLightRedAndSquaresGreen) {
  EXPECT_EQ(OutputLamp(false), Lamp::LOFF);
  EXPECT_EQ(OutputLamp(true), Lamp::LONR1);
  EXPECT_EQ(SquareLamp(false), Lamp::LOFF4);
  EXPECT_EQ(SquareLamp(true), Lamp::LON4);
}

}  // namespace
}  // namespace rivo
