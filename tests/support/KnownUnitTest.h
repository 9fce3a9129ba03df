#pragma once

#include "tests/support/KnownUnit.h"
#include "tests/support/WindowFixture.h"

namespace rivo::test {

// The window against a unit on COM3 whose every value differs from the others
// and from the defaults, the port open and the firmware version set as the
// connect step leaves them, but no poll timer running.
class KnownUnitTest : public WindowTest {
 protected:
  void Connect(int firmwareVersion) {
    ASSERT_TRUE(AddUnit(kUnitPort, KnownUnit(firmwareVersion)).Running());
    OpenPortOnly(firmwareVersion);
  }
};

}  // namespace rivo::test
