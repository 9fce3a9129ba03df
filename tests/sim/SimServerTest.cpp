/*
 * Runs a SimServer and a DeviceLink against each other over a pseudo-terminal, so that replies,
 * faults and lost lines are checked as a host sees them. The server publishes its unit as a
 * symlink in a temporary directory; a test arms faults or changes the unit through the server,
 * calls Transact, and compares the payload, the status and the server's record of commands. The
 * server has to start before the link opens its port, and after an unplug the link is closed and
 * opened again. Both ends run in real time, so some tests wait with short sleeps or with
 * Eventually.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/link/DeviceLink.h"
#include "sim/SimServer.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/RowName.h"

namespace rivo::sim {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Commands = std::vector<std::string>;

constexpr int kPort = 3;

// The version is a plain integer, 123 for ver1.23. From 200 on, the unit sends the long RVER
// report and knows RVREB.
[[nodiscard]] UnitModel UnitWithFirmware(int firmwareVersion) {
  UnitState state;
  state.firmwareVersion = firmwareVersion;
  return UnitModel(state);
}

// Polls `done` until it holds or two seconds pass; for things that happen on
// the server's own clock (a replug, the end of a restart).
template <class F>
[[nodiscard]] bool Eventually(F done) {
  // The deadline is looked at after a failed try, so done() runs at least once, and a slow call
  // can stretch the wait beyond two seconds.
  const auto giveUp = Clock::now() + 2s;
  while (!done()) {
    if (Clock::now() > giveUp) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// A simulated unit on COM3 of a private port directory and the project's own
// link connected to it.
class SimOnPty : public testing::Test {
 protected:
  // A test can call this again to swap the unit. The port is closed first; the assignment then
  // destroys the old server, which removes its com3 link, before Start publishes the new one under
  // the same name. A failed ASSERT leaves just this function, so a test body that calls it carries
  // on.
  void Connect(int firmwareVersion = 200) {
    link.ClosePort();
    sim = std::make_unique<SimServer>(dir.Path(), kPort, UnitWithFirmware(firmwareVersion));
    ASSERT_TRUE(sim->Start());
    link.OpenPort(kPort);
    ASSERT_TRUE(link.IsOpen());
  }
  void SetUp() override { Connect(); }

  // The order of these members matters. link is built from dir.Path(), and destruction runs
  // backwards: the host closes its port, then the server goes, and the directory object goes last.
  test::TempDir dir;
  std::unique_ptr<SimServer> sim;
  DeviceLink link{PortMap(dir.Path(), false)};
};

// ---------------------------------------------------------------------------
// Every catalogue command through Transact: status 0 and a payload of the
// length the host asks for, so the read ended on the reply's CR.

struct CatalogueRow {
  const char* name;
  int firmwareVersion;
  Commands before;  // sent first, each with the catalogue's a
  const char* command;
  // Payload characters to expect, without the six-character header and the CR.
  int a;
  ReplyStatus status;
};

// The payload length the host passes with the commands sent before.
[[nodiscard]] int LengthOf(const std::string& command) {
  // Covers the lead-in commands of the rows below. RVER is fixed at 54, the long form, so a row
  // that sends it first needs firmware 200 or later.
  if (command == "RVER") return 54;
  if (command == "RVF") return 3;
  if (command == "RVW") return 3;
  return 2;  // RVU1 and RVU0
}

class CatalogueOverTheLine : public SimOnPty, public testing::WithParamInterface<CatalogueRow> {
 protected:
  // Replaces the fixture's SetUp instead of adding to it, so a row starts one server, with its own
  // firmware.
  void SetUp() override { Connect(GetParam().firmwareVersion); }
};

TEST_P(CatalogueOverTheLine, ReplyIsFramedWithTheExpectedLength) {
  for (const std::string& command : GetParam().before) {
    const Reply reply = link.Transact({command, LengthOf(command)});
    // A refused lead-in would leave the unit in the wrong mode for the command under test, so the
    // test stops here.
    ASSERT_EQ(reply.status, kAccepted) << command;
  }
  const Reply reply = link.Transact({GetParam().command, GetParam().a});
  EXPECT_EQ(reply.status, GetParam().status);
  EXPECT_EQ(reply.payload.size(), static_cast<std::size_t>(GetParam().a)) << reply.payload;

  Commands expected = GetParam().before;
  expected.emplace_back(GetParam().command);
  // The exact match also shows that opening the port sends no command of its own.
  EXPECT_EQ(sim->Record(), expected);
}

// Lead-ins for commands with a precondition: writes need host control, and the steps of a change
// matching also need the RVER that starts it.
const Commands kHost{"RVU1"};
const Commands kMatching{"RVU1", "RVER"};

// The length depends on the unit's state as well as on the command. RVER carries 54 characters on
// firmware 200 and 45 on 123. A second RVF during the restart gets a bare RBUSY header, so its row
// asks for 0 instead of 3. RVP keeps its 4 characters during change matching, and the status alone
// tells the phase.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, CatalogueOverTheLine,
    testing::Values(
        CatalogueRow{"Handshake", 200, {}, "RV", 0, kAccepted},
        CatalogueRow{"Version", 200, {}, "RVV", 100, kAccepted},
        CatalogueRow{"ConfigFlags", 200, {}, "RVQ", 2, kAccepted},
        CatalogueRow{"Price1", 200, {}, "RVRP1", 4, kAccepted},
        CatalogueRow{"Price4", 200, {}, "RVRP4", 4, kAccepted},
        CatalogueRow{"SalesCounter1", 200, {}, "RVRC1", 4, kAccepted},
        CatalogueRow{"SalesCounter4", 200, {}, "RVRC4", 4, kAccepted},
        CatalogueRow{"SalesOption1", 200, {}, "RVRO1", 2, kAccepted},
        CatalogueRow{"SalesOption3", 200, {}, "RVRO3", 2, kAccepted},
        CatalogueRow{"TotalSales", 200, {}, "RVREA", 8, kAccepted},
        CatalogueRow{"TotalRefunds", 200, {}, "RVREB", 8, kAccepted},
        CatalogueRow{"ChangeMatchCount", 200, {}, "RVREC", 4, kAccepted},
        CatalogueRow{"TubeCounts", 200, {}, "RVMN", 31, kAccepted},
        CatalogueRow{"ReferenceCounts", 200, {}, "RVMS", 31, kAccepted},
        CatalogueRow{"MaximumCounts", 200, {}, "RVMX", 31, kAccepted},
        CatalogueRow{"InsertedAmount", 200, {}, "RVC", 4, kAccepted},
        CatalogueRow{"LampFlags", 200, {}, "RVY", 2, kAccepted},
        CatalogueRow{"PortSignals", 200, {}, "RVP", 4, kAccepted},
        CatalogueRow{"EnterHostControl", 200, {}, "RVU1", 2, kAccepted},
        CatalogueRow{"LeaveHostControl", 200, kHost, "RVU0", 2, kAccepted},
        CatalogueRow{"SetPrice", 200, kHost, "RVSP2=05DC", 4, kAccepted},
        CatalogueRow{"SetOption1", 200, kHost, "RVSO1=0A", 2, kAccepted},
        CatalogueRow{"SetAutoTubeReference", 200, kHost, "RVSM2=14", 2, kAccepted},
        CatalogueRow{"SetManualTubeReference", 200, kHost, "RVSM5=012C", 4, kAccepted},
        CatalogueRow{"Store", 200, kHost, "RVW", 3, kAccepted},
        CatalogueRow{"Restart", 200, kHost, "RVF", 3, kAccepted},
        CatalogueRow{"SecondRestartWhileResetting", 200, {"RVU1", "RVF"}, "RVF", 0, kResetting},
        CatalogueRow{"ClearCounters", 200, kHost, "RVZ0", 3, kAccepted},
        CatalogueRow{"StartChangeMatchingLongReport", 200, kHost, "RVER", 54, kAccepted},
        CatalogueRow{"StartChangeMatchingShortReport", 123, kHost, "RVER", 45, kAccepted},
        CatalogueRow{"RefillDone", 200, kMatching, "RVEJ", 45, kAccepted},
        CatalogueRow{"EndChangeMatching", 200, kMatching, "RVEQ", 45, kAccepted},
        CatalogueRow{"PollDuringChangeMatching", 200, kMatching, "RVP", 4, kChangeMatching},
        CatalogueRow{"DriveOneInput", 200, kHost, "RVX*******1", 2, kAccepted},
        CatalogueRow{"DriveAllInputs", 200, kHost, "RVX00100001", 2, kAccepted}),
    rivo::test::RowName());

// ---------------------------------------------------------------------------
// The unit's answers as the host sees them.

TEST_F(SimOnPty, MissingRvu1ShowsUpAsDeviceError10) {
  const Reply reply = link.Transact({"RVSP2=05DC", 4});
  // The refusal fills the requested four characters with zeros, so it is the status that tells it
  // from a real value.
  EXPECT_EQ(reply, (Reply{"0000", 10}));
  EXPECT_EQ(link.Transact({"RVRP2", 4}), (Reply{"0096", kAccepted})) << "the price is unchanged";
}

TEST_F(SimOnPty, OldFirmwareDoesNotKnowTheRefundTotal) {
  Connect(123);
  // The host asks for 8 characters but ERR11 comes without a payload, so the read has to end on
  // the CR rather than on the count.
  const Reply reply = link.Transact({"RVREB", 8});
  EXPECT_EQ(reply.status, 11);
  EXPECT_EQ(reply.payload, "");
}

TEST_F(SimOnPty, BatchWriteStoresAndRestarts) {
  // Shortens the restart to 100 ms, so that it ends well inside the two seconds of Eventually. The
  // extra RVF below must still arrive within those 100 ms to meet RBUSY.
  sim->WithUnit([](UnitModel& unit) { unit.SetTiming(UnitTiming{.restart = 100ms}); });
  // RVW has to come before RVF: options are held until they are stored, and a restart drops held
  // ones. The replies are ignored because the reads after the restart prove the outcome.
  for (const auto& [command, a] : std::vector<std::pair<std::string, int>>{
           {"RVU1", 2}, {"RVSO1=0A", 2}, {"RVSO3=01", 2}, {"RVSO2=01", 2}, {"RVW", 3}, {"RVF", 3}}) {
    (void)link.Transact({command, a});
  }
  EXPECT_EQ(link.Transact({"RVF", 0}), (Reply{"", kResetting}));
  // RV is answered with RBUSY until the restart ends, so the first accepted reply marks the end.
  ASSERT_TRUE(Eventually([&] { return link.Transact({"RV", 0}).status == kAccepted; }));
  EXPECT_EQ(link.Transact({"RVRO1", 2}).payload, "0A");
  EXPECT_EQ(link.Transact({"RVRO2", 2}).payload, "01");
  EXPECT_EQ(link.Transact({"RVRO3", 2}).payload, "01");
  // The restart also ends host control; a host has to send RVU1 again before its next write.
  EXPECT_FALSE(sim->WithUnit([](UnitModel& unit) { return unit.HostControl(); }));
}

// ---------------------------------------------------------------------------
// Injected faults and what Transact then reports.

struct FaultRow {
  const char* name;
  Fault fault;
  const char* command;
  int a;
  // For a valid frame this is the payload alone. With kNoValidReply it holds the raw characters
  // that arrived, header included, such as "OK   :05".
  Reply reply;
};

class FaultOverTheLine : public SimOnPty, public testing::WithParamInterface<FaultRow> {};

TEST_P(FaultOverTheLine, TransactReportsTheFault) {
  // Must be armed before Transact, as it applies to the next single exchange.
  sim->Faults().Next(1, GetParam().fault);
  EXPECT_EQ(link.Transact({GetParam().command, GetParam().a}), GetParam().reply);
  // The command is on record even in the rows where no reply comes back.
  EXPECT_EQ(sim->Record(), Commands{GetParam().command});
}

TEST_P(FaultOverTheLine, NextExchangeIsCleanAgain) {
  sim->Faults().Next(1, GetParam().fault);
  (void)link.Transact({GetParam().command, GetParam().a});
  // Whatever the fault still had on its way (a late reply, the rest of a
  // burst) has arrived by now and waits to be discarded.
  std::this_thread::sleep_for(300ms);
  // Column 4 costs 1500 yen, hex 05DC. Any other payload would mean that leftovers of the faulty
  // exchange were taken for this reply.
  EXPECT_EQ(link.Transact({"RVRP4", 4}), (Reply{"05DC", kAccepted}));
}

// keepBytes counts from the start of the frame: 4 stops inside the header, 8 leaves the header and
// two payload characters. A reply 100 ms late is accepted, one 900 ms late is not. An injected
// error number becomes the status itself, here 42 with four zeros as payload. Of the 600 stray
// bytes Transact hands back six, the length of one header.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FaultOverTheLine,
    testing::Values(
        FaultRow{"Silence", Fault{FaultKind::Silence}, "RVP", 4, Reply{"", kNoValidReply}},
        FaultRow{"DelayBeyondTheReadTimeout", Fault{.kind = FaultKind::Delay, .delay = 900ms}, "RVP", 4,
                 Reply{"", kNoValidReply}},
        FaultRow{"DelayWithinTheReadTimeout", Fault{.kind = FaultKind::Delay, .delay = 100ms}, "RVRP1", 4,
                 Reply{"0078", kAccepted}},
        FaultRow{"CutShortBeforeTheHeaderEnds", Fault{.kind = FaultKind::CutShort, .keepBytes = 4}, "RVP", 4,
                 Reply{"OK  ", kNoValidReply}},
        FaultRow{"CutShortInThePayload", Fault{.kind = FaultKind::CutShort, .keepBytes = 8}, "RVRP4", 4,
                 Reply{"OK   :05", kNoValidReply}},
        FaultRow{"NoFinalCr", Fault{FaultKind::NoFinalCr}, "RVRP4", 4, Reply{"OK   :05DC", kNoValidReply}},
        FaultRow{"UnknownHeader", Fault{FaultKind::UnknownHeader}, "RV", 0, Reply{"?????:", kNoValidReply}},
        FaultRow{"DeviceError", Fault{.kind = FaultKind::DeviceError, .errorNumber = 42}, "RVP", 4,
                 Reply{"0000", 42}},
        FaultRow{"Resetting", Fault{FaultKind::Resetting}, "RV", 0, Reply{"", kResetting}},
        FaultRow{"Settling", Fault{FaultKind::Settling}, "RVP", 4, Reply{"0000", kSettling}},
        FaultRow{"ChangeMatching", Fault{FaultKind::ChangeMatching}, "RVP", 4, Reply{"0000", kChangeMatching}},
        FaultRow{"StrayBurstBeforeTheReply", Fault{.kind = FaultKind::StrayBurst, .strayBytes = 600}, "RVQ", 2,
                 Reply{"#%&noi", kNoValidReply}}),
    rivo::test::RowName());

TEST_F(SimOnPty, FaultForOneCommandLeavesTheOthersAlone) {
  // The count of 2 is used up by RVP alone; the RVY exchanges in between neither fail nor count.
  sim->Faults().ForCommand("RVP", Fault{FaultKind::Silence}, 2);
  EXPECT_EQ(link.Transact({"RVY", 2}).status, kAccepted);
  EXPECT_EQ(link.Transact({"RVP", 4}).status, kNoValidReply);
  EXPECT_EQ(link.Transact({"RVY", 2}).status, kAccepted);
  EXPECT_EQ(link.Transact({"RVP", 4}).status, kNoValidReply);
  EXPECT_EQ(link.Transact({"RVP", 4}).status, kAccepted) << "the rule was for two replies";
}

TEST_F(SimOnPty, ReplacedReplyMeansTheUnitDidNotAct) {
  // The error is sent in place of handling RVU1, so the unit stays outside host control and
  // refuses the next write with 10.
  sim->Faults().ForCommand("RVU1", Fault{.kind = FaultKind::DeviceError, .errorNumber = 20}, 1);
  (void)link.Transact({"RVU1", 2});
  EXPECT_EQ(link.Transact({"RVSP1=0064", 4}).status, 10) << "host control was never entered";
}

TEST_F(SimOnPty, SpoiledReplyMeansTheUnitActed) {
  sim->Faults().ForCommand("RVU1", Fault{FaultKind::NoFinalCr}, 1);
  // The unit handled RVU1 and just the CR of its reply is lost. The host sees a failure although
  // host control is on, which the accepted write then proves.
  EXPECT_EQ(link.Transact({"RVU1", 2}).status, kNoValidReply);
  EXPECT_EQ(link.Transact({"RVSP1=0064", 4}).status, kAccepted);
}

TEST_F(SimOnPty, SilentPortNeverAnswers) {
  // Unlike Next and ForCommand, this takes no count, so both commands below go unanswered.
  sim->Faults().Always(Fault{FaultKind::Silence});
  EXPECT_EQ(link.Transact({"RV", 0}), (Reply{"", kNoValidReply}));
  EXPECT_EQ(link.Transact({"RVV", 100}), (Reply{"", kNoValidReply}));
  EXPECT_EQ(sim->Record(), (Commands{"RV", "RVV"})) << "the commands still arrive";
}

TEST_F(SimOnPty, ForeignDeviceAnswersGarbage) {
  sim->Faults().Always(Fault{FaultKind::UnknownHeader});
  EXPECT_EQ(link.Transact({"RV", 0}).status, kNoValidReply);
  EXPECT_EQ(link.Transact({"RV", 0}).status, kNoValidReply);
}

TEST_F(SimOnPty, LateReplyIsDiscardedByTheNextExchange) {
  // 800 ms is past the host's read timeout. Without the discard, the late 0078 of column 1 would
  // be taken for the price of column 2, which is 0096.
  sim->Faults().Next(1, Fault{.kind = FaultKind::Delay, .delay = 800ms});
  EXPECT_EQ(link.Transact({"RVRP1", 4}).status, kNoValidReply);
  std::this_thread::sleep_for(100ms);  // the late reply is now waiting
  EXPECT_EQ(link.Transact({"RVRP2", 4}), (Reply{"0096", kAccepted}));
}

TEST_F(SimOnPty, UnsolicitedBurstOfMoreThan256BytesIsDiscarded) {
  // 711 bytes that end in a well-formed reply. If the host cleared just part of them before
  // sending, it could read FFFF as the price.
  sim->SendUnsolicited(std::string(700, 'x') + "OK   :FFFF\r");
  EXPECT_EQ(link.Transact({"RVRP4", 4}), (Reply{"05DC", kAccepted}));
}

// ---------------------------------------------------------------------------
// The line going away and coming back.

TEST_F(SimOnPty, UnplugRemovesTheLinkAndCutsTheLine) {
  const std::filesystem::path linkPath = dir.Path() / "com3";
  ASSERT_TRUE(std::filesystem::is_symlink(linkPath));
  sim->Unplug();
  EXPECT_FALSE(sim->Plugged());
  // symlink_status looks at the link itself. A plain exists() follows the link and would also be
  // false for one left dangling.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(linkPath)));
  // The host still has its port open here; the exchange must end with an empty reply instead of
  // hanging.
  EXPECT_EQ(link.Transact({"RV", 0}), (Reply{"", kNoValidReply}));
}

TEST_F(SimOnPty, ReplugPublishesANewLineUnderTheSameNumber) {
  sim->Unplug();
  // The open port belongs to the line that is gone, so the host closes it and opens the number
  // again to reach the new device.
  link.ClosePort();
  sim->Replug();
  ASSERT_TRUE(sim->Plugged());
  EXPECT_EQ(std::filesystem::read_symlink(dir.Path() / "com3"), std::filesystem::path(sim->DevicePath()));
  link.OpenPort(kPort);
  ASSERT_TRUE(link.IsOpen());
  EXPECT_EQ(link.Transact({"RV", 0}), (Reply{"", kAccepted}));
}

TEST_F(SimOnPty, UnplugFaultCutsTheLineMidExchangeAndComesBack) {
  sim->Faults().Next(1, Fault{.kind = FaultKind::Unplug, .replugAfter = 200ms});
  EXPECT_EQ(link.Transact({"RVP", 4}), (Reply{"", kNoValidReply}));
  link.ClosePort();
  // The server plugs itself in again after 200 ms on its own clock; opening the port before that
  // would fail.
  ASSERT_TRUE(Eventually([&] { return sim->Plugged(); }));
  link.OpenPort(kPort);
  ASSERT_TRUE(link.IsOpen());
  EXPECT_EQ(link.Transact({"RVP", 4}).status, kAccepted);
}

TEST_F(SimOnPty, StopRemovesTheLink) {
  sim->Stop();
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.Path() / "com3")));
}

TEST_F(SimOnPty, ReconnectAfterCloseWorks) {
  EXPECT_EQ(link.Transact({"RV", 0}).status, kAccepted);
  link.ClosePort();
  link.OpenPort(kPort);
  ASSERT_TRUE(link.IsOpen());
  EXPECT_EQ(link.Transact({"RV", 0}).status, kAccepted);
}

TEST_F(SimOnPty, PortHeldByTheHostCannotBeOpenedTwice) {
  DeviceLink second{PortMap(dir.Path(), false)};
  second.OpenPort(kPort);
  // The first link still has the port open, and the second attempt has to fail instead of sharing
  // the line.
  EXPECT_FALSE(second.IsOpen());
}

// ---------------------------------------------------------------------------
// Record, pacing, several units.

TEST_F(SimOnPty, RecordKeepsEveryCommandInOrder) {
  // The length 2 does not fit all of these commands. That does not matter here, as the record
  // shows what arrived at the server, not how the host judged the replies.
  for (const char* command : {"RV", "RVV", "RVQ", "RVRP1", "RVY", "RVP"}) (void)link.Transact({command, 2});
  EXPECT_EQ(sim->Record(), (Commands{"RV", "RVV", "RVQ", "RVRP1", "RVY", "RVP"}));
  sim->ClearRecord();
  (void)link.Transact({"RVC", 4});
  EXPECT_EQ(sim->Record(), Commands{"RVC"});
}

TEST_F(SimOnPty, PacedLineStillCarriesWholeReplies) {
  // Pacing must not make the host give up in the middle of a frame, so the test uses the 107
  // characters of an RVV reply: header, 100 of payload and CR.
  sim->SetPaced(true);
  const Reply version = link.Transact({"RVV", 100});
  EXPECT_EQ(version.status, kAccepted);
  EXPECT_EQ(version.payload.substr(0, 19), "RIVO-COLUMN ver2.00");
  // The tube counts in hex: 35, 28, 40 and 20 in the automatic tubes, 520, 180, 200 and 90 in the
  // manual ones.
  EXPECT_EQ(link.Transact({"RVMN", 31}), (Reply{"23,1C,28,14,0208,00B4,00C8,005A", kAccepted}));
}

TEST(SeveralUnits, EachNumberIsItsOwnUnit) {
  test::TempDir dir;
  SimServer old(dir.Path(), 3, UnitWithFirmware(123));
  SimServer current(dir.Path(), 7, UnitWithFirmware(200));
  ASSERT_TRUE(old.Start());
  ASSERT_TRUE(current.Start());
  DeviceLink first{PortMap(dir.Path(), false)};
  DeviceLink second{PortMap(dir.Path(), false)};
  first.OpenPort(3);
  second.OpenPort(7);
  ASSERT_TRUE(first.IsOpen());
  ASSERT_TRUE(second.IsOpen());

  // The first 19 characters hold the name and the version; the payload itself is 100 long.
  EXPECT_EQ(first.Transact({"RVV", 100}).payload.substr(0, 19), "RIVO-COLUMN ver1.23");
  EXPECT_EQ(second.Transact({"RVV", 100}).payload.substr(0, 19), "RIVO-COLUMN ver2.00");
  (void)second.Transact({"RVP", 4});
  // RVP went to port 7 alone, so it must be missing here and present in the other record.
  EXPECT_EQ(old.Record(), Commands{"RVV"});
  EXPECT_EQ(current.Record(), (Commands{"RVV", "RVP"}));
}

TEST(ServerLifetime, DestructorRemovesTheLink) {
  test::TempDir dir;
  {
    // The inner scope ends the server while dir still exists, so that the directory can be checked
    // afterwards.
    SimServer sim(dir.Path(), 12);
    ASSERT_TRUE(sim.Start());
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "com12"));
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.Path() / "com12")));
}

TEST(ServerLifetime, StaleLinkFromAnEarlierRunIsReplaced) {
  test::TempDir dir;
  // The target does not exist, so the link dangles and Start may replace it. A link to an existing
  // device makes Start fail instead.
  std::filesystem::create_symlink("/nonexistent/pts/99", dir.Path() / "com3");
  SimServer sim(dir.Path(), 3);
  ASSERT_TRUE(sim.Start());
  DeviceLink link{PortMap(dir.Path(), false)};
  link.OpenPort(3);
  ASSERT_TRUE(link.IsOpen());
  EXPECT_EQ(link.Transact({"RV", 0}).status, kAccepted);
}

// A link that leads to a device that is there (an operator's serial adapter,
// another simulator's pseudo-terminal) is never taken over, and stays when
// the simulator that was refused ends.
TEST(ServerLifetime, ALinkToALiveDeviceIsNotTakenOver) {
  test::TempDir dir;
  std::filesystem::create_symlink("/dev/null", dir.Path() / "com3");
  {
    SimServer sim(dir.Path(), 3);
    EXPECT_FALSE(sim.Start());
    EXPECT_NE(sim.StartFailure().find("already leads to /dev/null"), std::string::npos) << sim.StartFailure();
  }
  EXPECT_EQ(std::filesystem::read_symlink(dir.Path() / "com3"), std::filesystem::path("/dev/null"));
}

TEST(ServerLifetime, ASecondSimulatorOnTheSameNumberLeavesTheFirstAlone) {
  test::TempDir dir;
  SimServer first(dir.Path(), 3);
  ASSERT_TRUE(first.Start());
  {
    SimServer second(dir.Path(), 3);
    // The refused server is destroyed at the end of this scope, and its clean-up must not remove
    // the link the first one published.
    EXPECT_FALSE(second.Start());
  }
  EXPECT_EQ(std::filesystem::read_symlink(dir.Path() / "com3"), std::filesystem::path(first.DevicePath()));
  DeviceLink link{PortMap(dir.Path(), false)};
  link.OpenPort(3);
  ASSERT_TRUE(link.IsOpen());
  EXPECT_EQ(link.Transact({"RV", 0}).status, kAccepted);
  // RV reached the first server, so its line still works and not just its link.
  EXPECT_EQ(first.Record(), Commands{"RV"});
}

TEST(ServerLifetime, LinkNotOursIsLeftAlone) {
  test::TempDir dir;
  SimServer sim(dir.Path(), 3);
  ASSERT_TRUE(sim.Start());
  // Someone else publishes COM3 meanwhile; stopping must not take it away.
  std::filesystem::remove(dir.Path() / "com3");
  std::filesystem::create_symlink("/dev/null", dir.Path() / "com3");
  sim.Stop();
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "com3"));
}

}  // namespace
}  // namespace rivo::sim
