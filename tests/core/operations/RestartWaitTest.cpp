/*
 * Drives the restart wait with scripted handshake answers instead of a device, and checks how it
 * ends and how often it tries.
 */
#include "core/operations/RestartWait.h"

#include <gtest/gtest.h>

#include <vector>

namespace rivo {
namespace {

using namespace std::chrono_literals;

// The handshake's answers in turn; the last one repeats.
HandshakeTry Answers(std::vector<ReplyStatus> statuses, int& tries) {
  // The list is copied, but tries belongs to the caller and must outlive the returned function.
  // The list needs at least one status, or size() - 1 wraps around.
  return [statuses, &tries]() {
    const auto index = std::min<std::size_t>(static_cast<std::size_t>(tries), statuses.size() - 1);
    ++tries;
    return statuses[index];
  };
}

TEST(RestartWait, EndsAtTheFirstNormalAnswerAfterBusyAndSilence) {
  int tries = 0;
  EXPECT_EQ(WaitForRestart(Answers({kResetting, kNoValidReply, kResetting, kAccepted, kResetting}, tries), {}, 5s, 1ms),
            RestartOutcome::Back);
  // The fourth answer is the accepted one, so the fifth must not be asked for.
  EXPECT_EQ(tries, 4);
}

TEST(RestartWait, GivesUpOnAUnitThatStaysBusy) {
  int tries = 0;
  EXPECT_EQ(WaitForRestart(Answers({kResetting}, tries), {}, 50ms, 5ms), RestartOutcome::NotBack);
  EXPECT_GE(tries, 2);
}

TEST(RestartWait, AnErrorAnswerIsNotBack) {
  int tries = 0;
  // An error status such as 12 does not end the wait early; it runs until its time is up.
  EXPECT_EQ(WaitForRestart(Answers({12}, tries), {}, 20ms, 5ms), RestartOutcome::NotBack);
}

TEST(RestartWait, AStopRequestEndsItBeforeTheNextTry) {
  int tries = 0;
  auto stopAfterTwoTries = [&tries] { return tries >= 2; };
  EXPECT_EQ(WaitForRestart(Answers({kResetting}, tries), stopAfterTwoTries, 5s, 1ms), RestartOutcome::Stopped);
  EXPECT_EQ(tries, 2);
}

}  // namespace
}  // namespace rivo
