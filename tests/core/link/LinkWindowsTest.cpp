// The Windows serial line and Transact against a simulated unit that a script
// started outside this program, on COMn (under Wine: the port's entry in the
// prefix's device folder points at the simulator's pseudo-terminal).
//
// Wine on a pseudo-terminal differs from a real COM port in ways these tests
// step around rather than the line's code bending to them:
// - the port is not held exclusively (a second open succeeds), so the
//   exclusive-open test runs on Linux only;
// - ReadFile with the MAXDWORD/MAXDWORD/total time-outs waits the whole total
//   time instead of returning on the first bytes (the line does not use them);
// - once the far end hangs up, ReadFile returns 0 bytes at its time-out while
//   WriteFile, ClearCommError and GetCommState fail, so the tests check that
//   the line is gone after a whole exchange, not after one particular call;
// - DTR and RTS requests fail (the line ignores their result).
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/device/Commands.h"
#include "core/device/Exchange.h"
#include "core/link/DeviceLink.h"
#include "core/link/SerialLineWindows.h"
#include "tests/support/ExternalUnit.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Commands = std::vector<std::string>;

// In the simulated unit's version text (firmware 200).
constexpr std::string_view kVersionNumber = "ver2.00";

[[nodiscard]] Reply Send(DeviceLink& link, const Command& command) { return Exchange(link, command); }

class LinkOnExternalUnit : public testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    unit = test::ExternalUnit::FromEnvironment(why);
    ASSERT_TRUE(unit) << why;
    mark = unit->RecordMark();
  }

  void TearDown() override {
    link.ClosePort();
    if (!unit) return;
    EXPECT_TRUE(unit->Console("fault clear", "no faults"));
    if (unplugged) {
      EXPECT_TRUE(unit->Console("replug", "plugged in"));
    }
  }

  void Open() {
    const OpenResult opened = link.OpenPort(unit->Port());
    ASSERT_TRUE(opened.Opened()) << opened.device << " error " << opened.error;
    ASSERT_TRUE(link.IsOpen());
  }

  // Arms the unit's console with a line and waits for its answer.
  void Say(const std::string& line, const std::string& answer) {
    ASSERT_TRUE(unit->Console(line, answer)) << "the simulator did not answer \"" << line << "\"";
  }

  void Unplug() {
    Say("unplug", "unplugged");
    unplugged = true;
  }

  std::optional<test::ExternalUnit> unit;
  std::uintmax_t mark = 0;
  bool unplugged = false;
  DeviceLink link{PortMap({}, false)};
};

TEST_F(LinkOnExternalUnit, HandshakeVersionAndPriceOverTheComPort) {
  Open();
  EXPECT_EQ(Send(link, cmd::Handshake()), (Reply{"", kAccepted}));
  const Reply version = Send(link, cmd::Version());
  EXPECT_EQ(version.status, kAccepted);
  EXPECT_EQ(version.payload.size(), static_cast<std::size_t>(cmd::Version().payloadLength));
  EXPECT_NE(version.payload.find(kVersionNumber), std::string::npos) << version.payload;
  const Reply price = Send(link, cmd::ReadPrice(1));
  EXPECT_EQ(price.status, kAccepted);
  ASSERT_EQ(price.payload.size(), static_cast<std::size_t>(cmd::ReadPrice(1).payloadLength)) << price.payload;
  EXPECT_EQ(price.payload.find_first_not_of("0123456789ABCDEF"), std::string::npos) << price.payload;
  EXPECT_EQ(unit->CommandsSince(mark), (Commands{"RV", "RVV", "RVRP1"}));
}

TEST_F(LinkOnExternalUnit, PacedReplyArrivingByteByByteIsReadWhole) {
  Say("pace on", "pacing on");
  Open();
  const Reply version = Send(link, cmd::Version());
  Say("pace off", "pacing off");
  EXPECT_EQ(version.status, kAccepted);
  EXPECT_EQ(version.payload.size(), static_cast<std::size_t>(cmd::Version().payloadLength));
  EXPECT_NE(version.payload.find(kVersionNumber), std::string::npos) << version.payload;
}

struct FaultCase {
  const char* name;
  std::string fault;  // the console line that spoils the next reply
  Reply expected;     // of the handshake "RV", a = 0
  // How long the spoilt reply's last bytes may still be under way after the
  // handshake gave up; the next exchange starts after that.
  std::chrono::milliseconds lateBy{0};

  friend void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }
};

class FaultTable : public LinkOnExternalUnit, public testing::WithParamInterface<FaultCase> {};

TEST_P(FaultTable, NextHandshakeGivesTheDecodedFaultThenTheUnitAnswersAgain) {
  const FaultCase& c = GetParam();
  Open();
  Say(c.fault, "armed");
  EXPECT_EQ(Send(link, cmd::Handshake()), c.expected);
  std::this_thread::sleep_for(c.lateBy);
  // Whatever the fault left on the line is discarded before the next command:
  // the price read gets its own reply, not the rest of the handshake's.
  const Reply price = Send(link, cmd::ReadPrice(1));
  EXPECT_EQ(price.status, kAccepted);
  EXPECT_EQ(price.payload.size(), static_cast<std::size_t>(cmd::ReadPrice(1).payloadLength)) << price.payload;
  EXPECT_EQ(unit->CommandsSince(mark), (Commands{"RV", "RVRP1"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FaultTable,
    testing::Values(FaultCase{"SilentUnit", "fault silence next 1", Reply{"", kNoValidReply}},
                    FaultCase{"ShortReply", "fault cut 3 next 1", Reply{"OK ", kNoValidReply}},
                    FaultCase{"MissingCr", "fault nocr next 1", Reply{"OK   :", kNoValidReply}},
                    // The simulator's noise repeats "#%&noise~^|@"; its first
                    // six bytes stand where the header should. The 293 noise
                    // bytes and the reply left on the line are more than the
                    // discard's 256-byte buffer.
                    FaultCase{"StrayBytesBeyondTheBufferSize", "fault stray 300 next 1", Reply{"#%&noi", kNoValidReply}},
                    FaultCase{"ReplyLaterThanTheTimeOut", "fault delay 900 next 1", Reply{"", kNoValidReply}, 400ms},
                    FaultCase{"Resetting", "fault rbusy next 1", Reply{"", kResetting}},
                    FaultCase{"Settling", "fault bbusy next 1", Reply{"", kSettling}},
                    FaultCase{"ChangeMatching", "fault ebusy next 1", Reply{"", kChangeMatching}},
                    FaultCase{"DeviceError", "fault error 12 next 1", Reply{"", 12}}),
    rivo::test::RowName());

TEST_F(LinkOnExternalUnit, ReadEndsAtItsDeadlineAndNotAtTheOpeningTimeOut) {
  SerialLineWindows line;
  ASSERT_TRUE(line.Open(WindowsDeviceName(unit->Port())).Opened());
  Say("fault silence next 1", "armed");
  line.Write("RV\r");
  std::array<char, 7> buffer{};
  const auto start = Clock::now();
  const std::size_t got = line.Read(buffer, 100ms);
  const auto took = Clock::now() - start;
  EXPECT_EQ(got, 0u);
  EXPECT_FALSE(line.IsGone());
  // The read waits out its own 100 ms, not the 750 ms the port was opened
  // with. Each ReadFile waits whole milliseconds and the last may end a little
  // before the deadline, never after it; the low bound only shows that the
  // read waited at all.
  EXPECT_GE(took, 90ms);
  EXPECT_LT(took, 500ms);
}

TEST_F(LinkOnExternalUnit, LineThatWentAwayGivesNoValidReplyAtOnce) {
  Open();
  ASSERT_EQ(link.Transact({"RV", 0}).status, kAccepted);
  // The simulator closes its end of the line, as when it stops.
  Unplug();
  const auto start = Clock::now();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(link.Transact({"RVP", 4}), (Reply{"", kNoValidReply}));
  // Waiting out the read time-out even once would take 750 ms.
  EXPECT_LT(Clock::now() - start, kReplyTimeout);
}

TEST_F(LinkOnExternalUnit, PortComesBackAfterTheLineReturnsAndIsOpenedAgain) {
  Open();
  Unplug();
  EXPECT_EQ(link.Transact({"RV", 0}).status, kNoValidReply);
  Say("replug", "plugged in");
  unplugged = false;
  link.ClosePort();
  Open();
  EXPECT_EQ(link.Transact({"RV", 0}), (Reply{"", kAccepted}));
}

TEST_F(LinkOnExternalUnit, MissingPortIsReportedMissingWithoutAnOpenLine) {
  // The script maps only the simulator's port; the number above it is free.
  const int missing = unit->Port() + 1;
  const OpenResult opened = link.OpenPort(missing);
  EXPECT_EQ(opened.failure, OpenFailure::Missing);
  EXPECT_EQ(opened.device, WindowsDeviceName(missing));
  EXPECT_FALSE(link.IsOpen());
  EXPECT_EQ(link.Transact({"RV", 0}), (Reply{"", kNoValidReply}));
  EXPECT_EQ(unit->CommandsSince(mark), Commands{});
}

}  // namespace
}  // namespace rivo
