/*
 * Pins the exact Japanese texts an operator reads around a port search: one pair of status texts
 * built from a port number, and one not-found message built from the list of ports that could not
 * be opened. Both are table-driven, and each row supplies an input with its full expected text, so
 * a change of wording, punctuation or line break fails here.
 */
#include "core/connection/ConnectionTexts.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace rivo {
namespace {

struct PortTextCase {
  const char* name;
  int port;
  const char* searching;
  const char* connected;
};

class PortTextTest : public testing::TestWithParam<PortTextCase> {};

TEST_P(PortTextTest, NamesThePortInDecimalWithoutLeadingZeros) {
  EXPECT_EQ(SearchingText(GetParam().port), GetParam().searching);
  EXPECT_EQ(ConnectedText(GetParam().port), GetParam().connected);
}

INSTANTIATE_TEST_SUITE_P(
    PortNumbers, PortTextTest,
    testing::Values(PortTextCase{"Highest", 255, "COM255探索中", "COM255接続中"},
                    PortTextCase{"TwoDigits", 12, "COM12探索中", "COM12接続中"},
                    PortTextCase{"OneDigit", 3, "COM3探索中", "COM3接続中"},
                    PortTextCase{"Lowest", 1, "COM1探索中", "COM1接続中"}),
    rivo::test::RowName());

struct NotFoundCase {
  const char* name;
  std::vector<OpenResult> unusable;
  const char* message;
};

class NotFoundMessageTest : public testing::TestWithParam<NotFoundCase> {};

TEST_P(NotFoundMessageTest, NamesTheFirstUnusablePortAndItsRemedy) {
  EXPECT_EQ(UnitNotFoundMessage(GetParam().unusable), GetParam().message);
}

// The values are the kind of failure, the device path, the errno and the group owning the device.
// The group goes into the usermod advice; a denied port without a known one gets dialout instead.
const OpenResult kDeniedUsb{OpenFailure::Denied, "/dev/ttyUSB0", EACCES, "uucp"};
const OpenResult kDeniedUnknownGroup{OpenFailure::Denied, "/dev/ttyS1", EPERM, ""};
const OpenResult kHeldAcm{OpenFailure::Held, "/dev/ttyACM0", EBUSY, ""};
const OpenResult kMissing{OpenFailure::Missing, "/dev/ttyS4", ENOENT, ""};
const OpenResult kOther{OpenFailure::Other, "/dev/ttyS5", EIO, ""};

// Missing and Other failures leave the bare message as it is, while Denied and Held add a second
// line. In the last row the list is missing, held, denied: the missing port is passed over and the
// held ttyACM0 is named, so list order decides between the two usable reasons.
INSTANTIATE_TEST_SUITE_P(
    Searches, NotFoundMessageTest,
    testing::Values(
        NotFoundCase{"NothingUnusable", {}, "RIVOが見つかりません"},
        NotFoundCase{"OnlyMissingOrOtherFailures", {kMissing, kOther}, "RIVOが見つかりません"},
        NotFoundCase{"DeniedNamesTheOwningGroup", {kDeniedUsb},
                     "RIVOが見つかりません\n/dev/ttyUSB0を開く権限がありません.グループuucpに加えるため,"
                     "sudo usermod -aG uucp $USER を実行し,ログインし直してください."},
        NotFoundCase{"DeniedWithoutAKnownGroupNamesTheSerialPortGroup", {kDeniedUnknownGroup},
                     "RIVOが見つかりません\n/dev/ttyS1を開く権限がありません.グループdialoutに加えるため,"
                     "sudo usermod -aG dialout $USER を実行し,ログインし直してください."},
        NotFoundCase{"Held", {kHeldAcm}, "RIVOが見つかりません\n/dev/ttyACM0は他のプログラムが使用中です."},
        NotFoundCase{"FirstUnusableWins", {kMissing, kHeldAcm, kDeniedUsb},
                     "RIVOが見つかりません\n/dev/ttyACM0は他のプログラムが使用中です."}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo
