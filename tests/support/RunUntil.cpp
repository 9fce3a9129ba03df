#include "tests/support/RunUntil.h"

#include <QTest>

namespace rivo::test {

namespace {

constexpr std::chrono::milliseconds k5ms{5};

}  // namespace

bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QTest::qWait(static_cast<int>(k5ms.count()));
  }
  return true;
}

}  // namespace rivo::test
