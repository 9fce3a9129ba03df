#include <gtest/gtest.h>

// Tests of the core: no Qt, no application object.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
