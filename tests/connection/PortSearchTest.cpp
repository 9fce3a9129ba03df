/*
 * Checks how JudgeHandshake turns the status of a handshake into the next step of the search: 0
 * connects, 100 goes on to the next port, and the other statuses in the table refuse.
 */
#include "connection/PortSearch.h"

#include <gtest/gtest.h>

namespace rivo {
namespace {

struct HandshakeCase {
  const char* name;
  // The neighbours of the special values matter: 99 refuses while 100 tries the next port, and
  // both -1 and 1 refuse, so judging by sign would fail.
  ReplyStatus status;
  HandshakeOutcome outcome;
};

class JudgeHandshakeTest : public testing::TestWithParam<HandshakeCase> {};

TEST_P(JudgeHandshakeTest, DecidesHowTheSearchGoesOn) {
  EXPECT_EQ(JudgeHandshake(GetParam().status), GetParam().outcome);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStatus, JudgeHandshakeTest,
    testing::Values(HandshakeCase{"AcceptedConnects", 0, HandshakeOutcome::Connect},
                    HandshakeCase{"NoValidReplyTriesTheNextPort", 100, HandshakeOutcome::TryNext},
                    HandshakeCase{"ResettingRefuses", 1, HandshakeOutcome::Refuse},
                    HandshakeCase{"SettlingRefuses", -1, HandshakeOutcome::Refuse},
                    HandshakeCase{"ChangeMatchingRefuses", -2, HandshakeOutcome::Refuse},
                    HandshakeCase{"DeviceErrorRefuses", 2, HandshakeOutcome::Refuse},
                    HandshakeCase{"HighestDeviceErrorRefuses", 99, HandshakeOutcome::Refuse}),
    [](const testing::TestParamInfo<HandshakeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rivo
