/*
 * Feeds UnitLineSettings a termios block in which nearly everything is set differently from what
 * the unit needs, and checks the block it returns. No port is opened. Each row varies only the
 * parity bits, which must come through unchanged while the other checked settings are replaced.
 */
#include <gtest/gtest.h>

#include "core/link/SerialLinePosix.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

// Parity is given as c_cflag bits: PARENB turns it on, and PARODD added to it makes it odd.
struct ParityCase {
  const char* name;
  tcflag_t driverParity;
  tcflag_t expectedParity;
};

// A driver block as a port might report it: 9600 bit/s, 7 data bits, two stop
// bits, hardware and software flow control, parity checking and stripping,
// canonical input with echo.
termios BusyDriverSettings(tcflag_t parity) {
  termios tio{};
  tio.c_cflag = CS7 | CSTOPB | CRTSCTS | parity;
  tio.c_iflag = INPCK | ISTRIP | IXON | IXOFF | IXANY | ICRNL;
  tio.c_lflag = ICANON | ECHO | ISIG;
  tio.c_oflag = OPOST | ONLCR;
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 5;
  ::cfsetispeed(&tio, B9600);
  ::cfsetospeed(&tio, B9600);
  return tio;
}

class UnitLineSettingsTest : public testing::TestWithParam<ParityCase> {};

TEST_P(UnitLineSettingsTest, KeepsTheParitySchemeAndSetsTheRest) {
  const termios tio = UnitLineSettings(BusyDriverSettings(GetParam().driverParity));
  EXPECT_EQ(tio.c_cflag & (PARENB | PARODD), GetParam().expectedParity);
  // INPCK concerns received bytes only, so it can be off while PARENB still adds a parity bit to
  // what is sent.
  EXPECT_EQ(tio.c_iflag & INPCK, 0u) << "parity checking stays off";
  EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(tio.c_cflag & CSTOPB, 0u) << "one stop bit";
  EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u) << "no hardware flow control";
  EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | IXANY), 0u) << "no XON/XOFF";
  // The starting block has neither flag, so both must be added: CLOCAL ignores the modem control
  // lines and CREAD enables the receiver.
  EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
  EXPECT_EQ(tio.c_iflag & (ISTRIP | ICRNL), 0u) << "bytes arrive as sent";
  EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(tio.c_oflag & OPOST, 0u);
  // With VMIN and VTIME both 0, read() returns at once with whatever has arrived, even nothing.
  EXPECT_EQ(tio.c_cc[VMIN], 0);
  EXPECT_EQ(tio.c_cc[VTIME], 0);
  EXPECT_EQ(::cfgetispeed(&tio), static_cast<speed_t>(B38400));
  EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B38400));
}

INSTANTIATE_TEST_SUITE_P(Table, UnitLineSettingsTest,
                         testing::Values(ParityCase{"NoParity", 0, 0},
                                         ParityCase{"EvenParityStays", PARENB, PARENB},
                                         ParityCase{"OddParityStays", PARENB | PARODD, PARENB | PARODD}),
                         rivo::test::RowName());

}  // namespace
}  // namespace rivo
