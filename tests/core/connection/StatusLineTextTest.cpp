/*
 * Pins the status-line sentence for a reply status: 0, 1, -1 and -2 have their own texts, 2 to 99
 * are quoted as error numbers, and the tested values beyond them read as a communication error.
 */
#include "core/connection/StatusLineText.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

namespace rivo {
namespace {

struct StatusCase {
  const char* name;
  ReplyStatus status;
  const char* text;
};

class StatusLineTextTest : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusLineTextTest, ShowsTheUnitsState) {
  EXPECT_EQ(StatusLineText(GetParam().status), GetParam().text);
}

// Rows sit on both sides of the limits: 99 is still quoted, 100 is not; -2 has its text, -3 does
// not. The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(
    EveryRange, StatusLineTextTest,
    testing::Values(StatusCase{"Accepted", 0, "通常状態です."}, StatusCase{"Resetting", 1, "リセット中です."},
                    StatusCase{"Settling", -1, "清算(返金・収納)処理中です."},
                    StatusCase{"ChangeMatching", -2, "つり銭合せ処理中です."},
                    StatusCase{"LowestDeviceError", 2, "エラー2発生中です."},
                    StatusCase{"TwoDigitDeviceError", 12, "エラー12発生中です."},
                    StatusCase{"HighestDeviceError", 99, "エラー99発生中です."},
                    StatusCase{"NoValidReply", 100, "通信エラーが起きています."},
                    StatusCase{"JustBelowChangeMatching", -3, "通信エラーが起きています."},
                    StatusCase{"FarNegative", -2147483647 - 1, "通信エラーが起きています."},
                    StatusCase{"AboveNoValidReply", 101, "通信エラーが起きています."},
                    StatusCase{"FarPositive", 2147483647, "通信エラーが起きています."}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo
