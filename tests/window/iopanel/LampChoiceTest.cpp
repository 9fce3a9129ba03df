/*
 * Checks which lamp picture is chosen for a signal's state: for inputs from on and hovered
 * together, for outputs and square lamps from on alone.
 */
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

// All four combinations: the state picks dark or green and hovering adds the ring, neither
// affecting the other.
INSTANTIATE_TEST_SUITE_P(
    States, InputLampTest,
    testing::Values(InputLampCase{"OffPlain", false, false, Lamp::Dark},
                    InputLampCase{"OffHovered", false, true, Lamp::DarkRinged},
                    InputLampCase{"OnPlain", true, false, Lamp::Green},
                    InputLampCase{"OnHovered", true, true, Lamp::GreenRinged}),
    rivo::test::RowName());

TEST(LampChoiceTest, OutputsLightRedAndSquaresGreen) {
  EXPECT_EQ(OutputLamp(false), Lamp::Dark);
  EXPECT_EQ(OutputLamp(true), Lamp::Red);
  EXPECT_EQ(SquareLamp(false), Lamp::SquareDark);
  EXPECT_EQ(SquareLamp(true), Lamp::SquareGreen);
}

}  // namespace
}  // namespace rivo
