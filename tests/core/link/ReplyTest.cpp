/*
 * Checks the decoding of a received reply into payload and status, and the framing of a command,
 * on strings alone with no line open. The decoder takes the text up to a NUL, wants a last
 * character that can pass for a carriage return, then reads a six-character header, and what lies
 * between the two is the payload.
 */
#include <gtest/gtest.h>

#include "core/link/Reply.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

using namespace std::string_literals;

// The received text is a std::string, so that a row written with the s suffix keeps the bytes
// after an embedded NUL.
struct DecodeCase {
  const char* name;
  std::string received;
  std::string payload;
  ReplyStatus status;
};

class DecodeReplyTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeReplyTest, GivesPayloadAndStatus) {
  const Reply reply = DecodeReply(GetParam().received);
  EXPECT_EQ(reply.payload, GetParam().payload);
  EXPECT_EQ(reply.status, GetParam().status);
}

// A last character below '0' or a high byte passes for the carriage return, so '/' is dropped
// while a digit or 'G' stays and the reply is invalid with its whole text as payload. With an
// unknown header the payload is the header itself: "HELLO!world" gives "HELLO!". Error numbers
// count from 2 up; ERR00 and ERR01 are invalid, so that neither is taken for another status. A NUL
// cuts first: "OK   :01/" before a NUL is accepted with payload 01.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeReplyTest,
    testing::Values(
        DecodeCase{"HandshakeAccepted", "OK   :\r", "", kAccepted},
        DecodeCase{"WellFormedPayload", "OK   :05DC\r", "05DC", kAccepted},
        DecodeCase{"Resetting", "RBUSY:12\r", "12", kResetting},
        DecodeCase{"Settling", "BBUSY:0180\r", "0180", kSettling},
        DecodeCase{"ChangeMatching", "EBUSY:0180\r", "0180", kChangeMatching},
        DecodeCase{"DeviceError", "ERR05:\r", "", 5},
        DecodeCase{"DeviceErrorWithPayload", "ERR12:AB\r", "AB", 12},
        DecodeCase{"LargestDeviceError", "ERR99:\r", "", 99},
        DecodeCase{"ErrorZeroIsNoSuccess", "ERR00:\r", "", kNoValidReply},
        DecodeCase{"ErrorOneIsNoReset", "ERR01:\r", "", kNoValidReply},
        DecodeCase{"NegativeErrorNumber", "ERR-1:\r", "", kNoValidReply},
        DecodeCase{"NegativeErrorTwo", "ERR-2:\r", "", kNoValidReply},
        DecodeCase{"LetterErrorDigits", "ERRAB:xy\r", "xy", kNoValidReply},
        DecodeCase{"ErrorTwoIsDeviceError", "ERR02:\r", "", 2},
        DecodeCase{"MissingCrWithDigitLast", "OK   :0123", "OK   :0123", kNoValidReply},
        DecodeCase{"LineFeedLastStandsForCr", "OK   :0123\n", "0123", kAccepted},
        DecodeCase{"BlankLastStandsForCr", "OK   :0123 ", "0123", kAccepted},
        DecodeCase{"HighByteLastStandsForCr", "OK   :0123\x80", "0123", kAccepted},
        DecodeCase{"SlashLastStandsForCr", "OK   :0123/", "0123", kAccepted},
        DecodeCase{"LetterLastStays", "OK   :012G", "OK   :012G", kNoValidReply},
        DecodeCase{"LastOfSeveralCrs", "OK   :01\r23\r", "01\r23", kAccepted},
        DecodeCase{"LowerCaseHeader", "ok   :0123\r", "ok   :", kNoValidReply},
        DecodeCase{"UnknownHeader", "HELLO!world\r", "HELLO!", kNoValidReply},
        DecodeCase{"Empty", "", "", kNoValidReply},
        DecodeCase{"ShortReply", "OK   :", "OK   :", kNoValidReply},
        DecodeCase{"NulEndsTheText", "OK   :01\0" "23\r"s, "OK   :01", kNoValidReply},
        DecodeCase{"NulAfterLowCharacter", "OK   :01/\0" "3\r"s, "01", kAccepted},
        DecodeCase{"NulInsideTheHeader", "OK \0  :0123\r"s, "OK ", kNoValidReply},
        DecodeCase{"BusyWithoutCrAndDigitLast", "RBUSY:7", "RBUSY:7", kNoValidReply}),
    rivo::test::RowName());

// The sender adds the same terminator that the decoder looks for at the end of a reply.
TEST(FrameCommandTest, AppendsCarriageReturn) { EXPECT_EQ(FrameCommand("RVQ"), "RVQ\r"); }

}  // namespace
}  // namespace rivo
