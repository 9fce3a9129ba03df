#include "core/ledger/ReplyCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/device/Fields.h"
#include "tests/support/RowName.h"

namespace rivo::ledger {
namespace {

constexpr std::int32_t kFirmware = 210;
const std::string kCounterOne = "RVRC1";
const std::string kCounterTwo = "RVRC2";
// Differs from Feed's default payload, so a test can tell that this very reply reached the first
// sales counter.
const std::string kCounterOnePayload = "002A";

// The commands a full read of this firmware sends, in order.
[[nodiscard]] std::vector<std::string> FullReadCommands() {
  std::vector<std::string> commands;
  DeviceState state;
  state.firmwareVersion() = kFirmware;
  // Each command gets an answer so that the steps run on to the end; the state they fill is thrown
  // away, as only the list of commands matters.
  static_cast<void>(FullReadSteps(
      [&](const Command& command) -> std::optional<std::string> {
        commands.push_back(command.text);
        return std::string("0000");
      },
      state));
  return commands;
}

void Feed(ReplyCapture& capture, const std::string& command, ReplyStatus status, const std::string& payload = "0001") {
  // The command is seen as sent, with its carriage return, yet the tests ask for it without one.
  const std::string sent = command + "\r";
  Reply reply;
  reply.status = status;
  // For kCounterOne the `payload` argument is ignored.
  reply.payload = command == kCounterOne ? kCounterOnePayload : payload;
  const auto at = std::chrono::steady_clock::now();
  capture.See({sent, "", reply, at, at});
}

// A full read's replies, all accepted but for `status` on `odd` (none when
// empty); `skip` is never sent.
void FeedFullRead(ReplyCapture& capture, const std::string& odd = "", ReplyStatus status = kAccepted,
                  const std::string& skip = "") {
  for (const std::string& command : FullReadCommands()) {
    if (command == skip) continue;
    Feed(capture, command, command == odd ? status : kAccepted);
  }
}

// `whole` says whether the replies must add up to a full read.
struct CaptureRow {
  const char* name;
  std::function<void(ReplyCapture&)> replies;
  bool whole;
};

class ReplyCaptureRows : public testing::TestWithParam<CaptureRow> {};

TEST_P(ReplyCaptureRows, MakesTheFullReadOnlyOfRepliesThatCounted) {
  ReplyCapture capture;
  GetParam().replies(capture);
  const std::optional<DeviceState> read = capture.FullRead(kFirmware);
  ASSERT_EQ(read.has_value(), GetParam().whole);
  if (read) {
    // The expected figure goes through the same parser, so the test does not depend on how a
    // payload is written.
    EXPECT_EQ(read->salesCounter()[0], ParseSingleField(kCounterOnePayload));
    EXPECT_EQ(read->firmwareVersion(), kFirmware);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplyCaptureRows,
    testing::Values(
        CaptureRow{"AllAccepted", [](ReplyCapture& c) { FeedFullRead(c); }, true},
        CaptureRow{"SettlingStillSendsFigures", [](ReplyCapture& c) { FeedFullRead(c, kCounterTwo, kSettling); },
                   true},
        CaptureRow{"ChangeMatchingStillSendsFigures",
                   [](ReplyCapture& c) { FeedFullRead(c, kCounterTwo, kChangeMatching); }, true},
        CaptureRow{"DeviceErrorOnOne", [](ReplyCapture& c) { FeedFullRead(c, kCounterTwo, 12); }, false},
        CaptureRow{"NoValidReplyOnOne", [](ReplyCapture& c) { FeedFullRead(c, kCounterTwo, kNoValidReply); }, false},
        CaptureRow{"ResettingOnOne", [](ReplyCapture& c) { FeedFullRead(c, kCounterTwo, kResetting); }, false},
        CaptureRow{"OneNeverSent", [](ReplyCapture& c) { FeedFullRead(c, "", kAccepted, kCounterTwo); }, false},
        CaptureRow{"RefusedThenReadAgain",
                   [](ReplyCapture& c) {
                     // The later accepted reply replaces the refused one, so the read is whole
                     // again.
                     FeedFullRead(c, kCounterTwo, 12);
                     FeedFullRead(c);
                   },
                   true},
        CaptureRow{"ReadThenRefusedLater",
                   [](ReplyCapture& c) {
                     // The other way round: a later refusal undoes a reply that had counted.
                     FeedFullRead(c);
                     Feed(c, kCounterTwo, kNoValidReply);
                   },
                   false},
        CaptureRow{"ForgottenByBegin",
                   [](ReplyCapture& c) {
                     FeedFullRead(c);
                     c.Begin();
                   },
                   false}),
    rivo::test::RowName());

TEST(ReplyCapture, CounterRefreshKeepsTheOtherSlotsOfItsBase) {
  ReplyCapture capture;
  FeedFullRead(capture);
  const std::optional<DeviceState> full = capture.FullRead(kFirmware);
  ASSERT_TRUE(full.has_value());
  DeviceState base = *full;
  // The replies fed here do not give 150, so finding it after the refresh proves that prices come
  // from the base.
  base.columnPrice()[0] = 150;
  capture.Begin();
  // After Begin just one counter has a reply, which is too little for a refresh even though a full
  // read came before.
  Feed(capture, kCounterOne, kAccepted);
  EXPECT_FALSE(capture.CounterRefresh(base).has_value()) << "a refresh made of one reply";
  FeedFullRead(capture);
  const std::optional<DeviceState> refreshed = capture.CounterRefresh(base);
  ASSERT_TRUE(refreshed.has_value());
  EXPECT_EQ(refreshed->columnPrice()[0], 150);
  EXPECT_EQ(refreshed->salesCounter()[0], ParseSingleField(kCounterOnePayload));
}

TEST(ReplyCapture, AcceptedOnlyForTheLatestAcceptedReply) {
  ReplyCapture capture;
  EXPECT_FALSE(capture.Accepted({"RVZ0", 0}));
  // Stricter than FullRead: a settling reply still brings figures there, but it does not make a
  // command accepted.
  Feed(capture, "RVZ0", kSettling);
  EXPECT_FALSE(capture.Accepted({"RVZ0", 0}));
  Feed(capture, "RVZ0", kAccepted);
  EXPECT_TRUE(capture.Accepted({"RVZ0", 0}));
  EXPECT_FALSE(capture.Accepted({"RVZ1", 0}));
  capture.Begin();
  EXPECT_FALSE(capture.Accepted({"RVZ0", 0}));
}

}  // namespace
}  // namespace rivo::ledger
