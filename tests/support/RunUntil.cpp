#include "tests/support/RunUntil.h"

#include <QTest>

namespace rivo::test {

namespace {

// How long the event loop runs between two looks at the condition.
constexpr std::chrono::milliseconds kRunUntilStep{5};

}  // namespace

bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QTest::qWait(static_cast<int>(kRunUntilStep.count()));
  }
  return true;
}

}  // namespace rivo::test
