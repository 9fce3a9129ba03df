/*
 * Checks the Windows serial settings as plain values, without opening a port: the DCB made from a
 * driver's block, the time-outs for waiting and non-waiting reads, and the reason given for a
 * failed open. The DCB test starts from a block with unsuitable settings and compares the result
 * both with fixed values and with the original. The other tests are tables from an input to the
 * expected result.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "core/link/SerialLineWindows.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

using namespace std::chrono_literals;

// A block as a driver might report it: 9600 bit/s, 7 data bits, two stop
// bits, parity checking, hardware and software flow control, DTR and RTS
// handshaking, DSR sensitivity, aborting on errors, replacing and dropping bytes.
DCB BusyDriverBlock(BYTE parity) {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  dcb.BaudRate = CBR_9600;
  dcb.ByteSize = 7;
  dcb.StopBits = TWOSTOPBITS;
  dcb.Parity = parity;
  dcb.fBinary = TRUE;
  dcb.fParity = TRUE;
  dcb.fOutxCtsFlow = TRUE;
  dcb.fOutxDsrFlow = TRUE;
  dcb.fDtrControl = DTR_CONTROL_HANDSHAKE;
  dcb.fDsrSensitivity = TRUE;
  dcb.fTXContinueOnXoff = TRUE;
  dcb.fOutX = TRUE;
  dcb.fInX = TRUE;
  dcb.fErrorChar = TRUE;
  dcb.fNull = TRUE;
  dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
  dcb.fAbortOnError = TRUE;
  // The two limits differ from each other and from zero, so a field that was swapped or cleared
  // shows in the comparison.
  dcb.XonLim = 11;
  dcb.XoffLim = 12;
  dcb.XonChar = 0x11;
  dcb.XoffChar = 0x13;
  dcb.ErrorChar = '?';
  dcb.EofChar = 0x1A;
  dcb.EvtChar = '\n';
  return dcb;
}

struct ParityCase {
  const char* name;
  BYTE parity;

  // GoogleTest finds this overload by argument type and prints the row's name instead of the raw
  // bytes of the struct.
  friend void PrintTo(const ParityCase& c, std::ostream* out) { *out << c.name; }
};

class UnitCommStateTest : public testing::TestWithParam<ParityCase> {};

TEST_P(UnitCommStateTest, SetsTheUnitsFormatAndKeepsEverythingElse) {
  const DCB driver = BusyDriverBlock(GetParam().parity);
  // The driver's block is kept beside the result, so the untouched fields are compared with what
  // was passed in rather than with repeated constants.
  const DCB dcb = UnitCommState(driver);
  EXPECT_EQ(dcb.DCBlength, sizeof(DCB));
  EXPECT_EQ(dcb.BaudRate, static_cast<DWORD>(CBR_38400));
  EXPECT_EQ(dcb.ByteSize, 8);
  EXPECT_EQ(dcb.StopBits, ONESTOPBIT);
  // fParity switches checking on receive, while Parity names the scheme. The first must be cleared
  // and the second kept.
  EXPECT_EQ(dcb.fParity, 0u) << "no parity checking on receive";
  EXPECT_EQ(dcb.fOutxCtsFlow, 0u);
  EXPECT_EQ(dcb.fOutxDsrFlow, 0u);
  // ENABLE holds the line on while the port is open; the HANDSHAKE value in the starting block
  // would let the driver toggle it. RTS is checked the same way below.
  EXPECT_EQ(dcb.fDtrControl, static_cast<DWORD>(DTR_CONTROL_ENABLE));
  EXPECT_EQ(dcb.fDsrSensitivity, 0u);
  EXPECT_EQ(dcb.fOutX, 0u);
  EXPECT_EQ(dcb.fInX, 0u);
  EXPECT_EQ(dcb.fRtsControl, static_cast<DWORD>(RTS_CONTROL_ENABLE));
  EXPECT_EQ(dcb.fAbortOnError, 0u);
  // The parity scheme and the driver's other fields stay as they were.
  EXPECT_EQ(dcb.Parity, driver.Parity);
  EXPECT_EQ(dcb.fBinary, driver.fBinary);
  EXPECT_EQ(dcb.fTXContinueOnXoff, driver.fTXContinueOnXoff);
  EXPECT_EQ(dcb.fErrorChar, driver.fErrorChar);
  EXPECT_EQ(dcb.fNull, driver.fNull);
  EXPECT_EQ(dcb.XonLim, driver.XonLim);
  EXPECT_EQ(dcb.XoffLim, driver.XoffLim);
  EXPECT_EQ(dcb.XonChar, driver.XonChar);
  EXPECT_EQ(dcb.XoffChar, driver.XoffChar);
  EXPECT_EQ(dcb.ErrorChar, driver.ErrorChar);
  EXPECT_EQ(dcb.EofChar, driver.EofChar);
  EXPECT_EQ(dcb.EvtChar, driver.EvtChar);
}

// All five parity schemes of a DCB are covered, so none can be replaced by a default unnoticed.
INSTANTIATE_TEST_SUITE_P(Table, UnitCommStateTest,
                         testing::Values(ParityCase{"NoParity", NOPARITY}, ParityCase{"EvenParityStays", EVENPARITY},
                                         ParityCase{"OddParityStays", ODDPARITY},
                                         ParityCase{"MarkParityStays", MARKPARITY},
                                         ParityCase{"SpaceParityStays", SPACEPARITY}),
                         rivo::test::RowName());

// The wait is signed and may be negative once a deadline has passed, while the field it ends up in
// is an unsigned 32-bit count of milliseconds.
struct ReadTimeoutCase {
  const char* name;
  std::chrono::milliseconds wait;
  DWORD total;

  friend void PrintTo(const ReadTimeoutCase& c, std::ostream* out) { *out << c.name; }
};

class ReadTimeoutsTest : public testing::TestWithParam<ReadTimeoutCase> {};

TEST_P(ReadTimeoutsTest, EndsOnTheLastByteOrTheTotalAndBoundsWrites) {
  const COMMTIMEOUTS t = ReadTimeouts(GetParam().wait);
  // No interval time-out and no multiplier: the read returns as soon as every
  // requested byte is in, and waits no longer than the total.
  EXPECT_EQ(t.ReadIntervalTimeout, 0u);
  EXPECT_EQ(t.ReadTotalTimeoutMultiplier, 0u);
  EXPECT_EQ(t.ReadTotalTimeoutConstant, GetParam().total);
  EXPECT_EQ(t.WriteTotalTimeoutMultiplier, 0u);
  // The write limit is 750 ms whatever the read wait is, even in the rows where that wait is 1 ms.
  EXPECT_EQ(t.WriteTotalTimeoutConstant, 750u);
}

// Waits of 750 and 37 ms pass through unchanged, and both 0 and -5 are raised to 1. The last row,
// 1 << 40, has only zeros in its low 32 bits, so plain truncation would turn a very long wait into
// 0; it must be cut to MAXDWORD - 1, which is 4,294,967,294.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadTimeoutsTest,
    testing::Values(ReadTimeoutCase{"ExchangeTimeOut", 750ms, 750},
                    ReadTimeoutCase{"WhatIsLeftOfADeadline", 37ms, 37},
                    // All-zero read time-outs mean "wait for ever".
                    ReadTimeoutCase{"ZeroNeverMeansForEver", 0ms, 1},
                    ReadTimeoutCase{"PastTheDeadlineNeverMeansForEver", -5ms, 1},
                    ReadTimeoutCase{"BeyondTheFieldIsCut", std::chrono::milliseconds(1LL << 40), MAXDWORD - 1}),
    rivo::test::RowName());

TEST(NoWaitTimeouts, TakeOnlyWhatIsWaitingAndBoundWrites) {
  const COMMTIMEOUTS t = NoWaitTimeouts();
  // MAXDWORD here, together with zero for both read totals, is the Win32 combination that makes a
  // read return at once with the bytes already received. With 0 in this field the same totals
  // would mean no time-out at all.
  EXPECT_EQ(t.ReadIntervalTimeout, MAXDWORD);
  EXPECT_EQ(t.ReadTotalTimeoutMultiplier, 0u);
  EXPECT_EQ(t.ReadTotalTimeoutConstant, 0u);
  EXPECT_EQ(t.WriteTotalTimeoutMultiplier, 0u);
  EXPECT_EQ(t.WriteTotalTimeoutConstant, 750u);
}

struct OpenErrorCase {
  const char* name;
  DWORD error;
  OpenFailure failure;

  friend void PrintTo(const OpenErrorCase& c, std::ostream* out) { *out << c.name; }
};

class OpenFailureForTest : public testing::TestWithParam<OpenErrorCase> {};

TEST_P(OpenFailureForTest, SaysWhyThePortCouldNotBeUsed) {
  EXPECT_EQ(OpenFailureFor(GetParam().error), GetParam().failure);
}

// Windows opens a serial port for one holder at a time and answers a second open with
// ERROR_ACCESS_DENIED, so that code counts as Held along with a sharing violation. The last two
// rows show that an error in neither group becomes Other instead of being taken for a missing
// port.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenFailureForTest,
    testing::Values(OpenErrorCase{"NoSuchPort", ERROR_FILE_NOT_FOUND, OpenFailure::Missing},
                    OpenErrorCase{"NoSuchPath", ERROR_PATH_NOT_FOUND, OpenFailure::Missing},
                    OpenErrorCase{"HeldByAnotherProgram", ERROR_ACCESS_DENIED, OpenFailure::Held},
                    OpenErrorCase{"SharingViolation", ERROR_SHARING_VIOLATION, OpenFailure::Held},
                    OpenErrorCase{"DeviceNotReady", ERROR_NOT_READY, OpenFailure::Other},
                    OpenErrorCase{"BrokenDriver", ERROR_GEN_FAILURE, OpenFailure::Other}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo
