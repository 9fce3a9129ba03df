/*
 * Runs whole exchanges between a link and a simulated far end over a pseudo-terminal. A test opens
 * the port, gives the peer a function that turns each command into a reply, and calls Transact,
 * which discards old input, sends the command, reads and decodes. Further tests follow the
 * observer that is told of each exchange, the loss and return of the line, and the exclusive hold
 * on an open port. The reply function has to be in place before the exchange that needs it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "core/link/DeviceLink.h"
#include "core/link/SerialLinePosix.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using Clock = std::chrono::steady_clock;

constexpr int kPort = 3;

// The members are destroyed in reverse order, so the link goes first, then the peer, then the
// directory both depend on. The link starts closed; a test that needs the port opens it itself.
class LinkOnPty : public testing::Test {
 protected:
  test::TempDir dir;
  test::PtyPeer peer{dir.Path(), kPort};
  DeviceLink link{PortMap(dir.Path(), false)};
};

struct ExchangeCase {
  const char* name;
  std::string reply;  // what the peer sends after the command
  // The number of payload characters the command expects. The read is for that many plus seven:
  // six of header and one final character.
  int a;
  std::string payload;
  ReplyStatus status;
};

class TransactTable : public LinkOnPty, public testing::WithParamInterface<ExchangeCase> {};

TEST_P(TransactTable, ExchangesOverThePseudoTerminal) {
  const ExchangeCase& c = GetParam();
  link.OpenPort(kPort);
  ASSERT_TRUE(link.IsOpen());
  // Filled in by the peer's function while Transact waits on this thread, so it must outlive the
  // serving.
  std::string seen;
  peer.Serve([&](const std::string& command) {
    seen = command;
    return c.reply;
  });
  const Reply reply = link.Transact({"RVRP2", c.a});
  // Serving ends before the captured command is read, so the peer can no longer be writing to it.
  peer.Stop();
  EXPECT_EQ(seen, "RVRP2");
  EXPECT_EQ(reply.payload, c.payload);
  EXPECT_EQ(reply.status, c.status);
}

// The length decides when the read ends. "ERR05:" with its carriage return has 7 characters where
// 9 are expected, so the read runs into its time-out and the error is still decoded. In the last
// row 9 characters are read from a reply of 11; they end in 'D', which cannot stand for the
// carriage return, so the reply is invalid.
INSTANTIATE_TEST_SUITE_P(
    Table, TransactTable,
    testing::Values(
        ExchangeCase{"WellFormed", "OK   :05DC\r", 4, "05DC", kAccepted},
        ExchangeCase{"HandshakeNoPayload", "OK   :\r", 0, "", kAccepted},
        ExchangeCase{"MissingCrDigitLast", "OK   :05DC", 4, "OK   :05DC", kNoValidReply},
        ExchangeCase{"LineFeedLast", "OK   :05DC\n", 4, "05DC", kAccepted},
        ExchangeCase{"BlankLast", "OK   :05D ", 3, "05D", kAccepted},
        ExchangeCase{"HighByteLast", "OK   :05DC\xff", 4, "05DC", kAccepted},
        ExchangeCase{"ErrorShortOfPayloadAfterTimeOut", "ERR05:\r", 2, "", 5},
        ExchangeCase{"LetterErrorDigits", "ERRXY:05\r", 2, "05", kNoValidReply},
        ExchangeCase{"LowerCaseHeader", "ok   :05DC\r", 4, "ok   :", kNoValidReply},
        ExchangeCase{"Silence", "", 4, "", kNoValidReply},
        ExchangeCase{"NulInsideReply", "OK   :0\0" "5DC\r"s, 4, "OK   :0", kNoValidReply},
        ExchangeCase{"ErrorZeroIsNotAccepted", "ERR00:\r", 0, "", kNoValidReply},
        ExchangeCase{"ErrorOneIsNotResetting", "ERR01:\r", 0, "", kNoValidReply},
        ExchangeCase{"LongerReplyCutAtExpectedLength", "OK   :05DC\r", 2, "OK   :05D", kNoValidReply}),
    rivo::test::RowName());

TEST_F(LinkOnPty, CompleteReplyEndsTheReadAtOnce) {
  link.OpenPort(kPort);
  peer.Serve([](const std::string&) { return "OK   :05DC\r"s; });
  const auto start = Clock::now();
  // Four payload characters make 11 expected, exactly what the peer sends.
  const Reply reply = link.Transact({"RVRP1", 4});
  const auto took = Clock::now() - start;
  EXPECT_EQ(reply.status, kAccepted);
  // A reply of the expected length must not wait out the read time-out.
  EXPECT_LT(took, 500ms);
}

TEST_F(LinkOnPty, StaleInputIsDiscardedAlsoBeyondTheBufferSize) {
  link.OpenPort(kPort);
  // The old input ends in a well-formed reply, so a discard that stopped early could show up as
  // FFFF or as an invalid reply instead of 0001. It is sent before any command, as 711 bytes in
  // all.
  peer.Send(std::string(700, 'Z') + "OK   :FFFF\r");
  std::this_thread::sleep_for(100ms);  // let the stale bytes reach the host's side
  peer.Serve([](const std::string&) { return "OK   :0001\r"s; });
  const Reply reply = link.Transact({"RVRC1", 4});
  EXPECT_EQ(reply.payload, "0001");
  EXPECT_EQ(reply.status, kAccepted);
}

TEST_F(LinkOnPty, StrayBytesAheadOfTheReplyAreNoValidReply) {
  link.OpenPort(kPort);
  // These bytes come after the command, too late for the discard. The read takes the first 11, all
  // '#'; the last passes for the carriage return, and the first six stand where the header should
  // and become the payload.
  peer.Serve([](const std::string&) { return std::string(300, '#') + "OK   :0001\r"; });
  const Reply reply = link.Transact({"RVRC1", 4});
  EXPECT_EQ(reply.status, kNoValidReply);
  EXPECT_EQ(reply.payload, "######");
}

TEST_F(LinkOnPty, WithoutAnOpenPortGivesNoValidReplyAndEmptyPayload) {
  // The fixture's port was never opened, so this fails without touching the peer.
  const Reply reply = link.Transact({"RV", 0});
  EXPECT_EQ(reply, (Reply{"", kNoValidReply}));
}

TEST_F(LinkOnPty, ObserverSeesEachExchangeAsItWentOverTheLine) {
  link.OpenPort(kPort);
  peer.Serve([](const std::string& command) { return command == "RVRP2" ? "OK   :05DC\r"s : "ERR12:\r"s; });
  // The texts are copied out of the trace because they are compared long after the observer has
  // returned.
  struct Seen {
    std::string sent;
    std::string received;
    Reply reply;
    bool inOrder;
  };
  std::vector<Seen> seen;
  link.ObserveExchanges([&](const ExchangeTrace& trace) {
    // The two times may be equal, as a short exchange can start and end on the same clock reading.
    seen.push_back({std::string(trace.sent), std::string(trace.received), trace.reply, trace.started <= trace.ended});
  });
  const Reply first = link.Transact({"RVRP2", 4});
  const Reply second = link.Transact({"RVSP1=0001", 0});
  // An empty function removes the observer. The exchange that follows must leave the list at two
  // entries.
  link.ObserveExchanges({});
  static_cast<void>(link.Transact({"RVRP2", 4}));
  peer.Stop();

  ASSERT_EQ(seen.size(), 2u) << "once per exchange, and not after the observer is removed";
  // The observer gets the raw texts, including the carriage returns that neither the command nor
  // the decoded payload carries.
  EXPECT_EQ(seen[0].sent, "RVRP2\r");
  EXPECT_EQ(seen[0].received, "OK   :05DC\r");
  EXPECT_EQ(seen[0].reply, first);
  EXPECT_EQ(seen[1].sent, "RVSP1=0001\r");
  EXPECT_EQ(seen[1].received, "ERR12:\r");
  EXPECT_EQ(seen[1].reply, (Reply{"", 12}));
  EXPECT_EQ(seen[1].reply, second);
  EXPECT_TRUE(seen[0].inOrder && seen[1].inOrder);
}

TEST_F(LinkOnPty, ObserverSeesAnExchangeWithoutAPortAsNothingSent) {
  std::vector<std::pair<std::string, ReplyStatus>> seen;
  // The text sent is empty because the command never reached a line; the observer is still called.
  link.ObserveExchanges([&](const ExchangeTrace& trace) { seen.emplace_back(trace.sent, trace.reply.status); });
  static_cast<void>(link.Transact({"RV", 0}));
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, ReplyStatus>>{{"", kNoValidReply}}));
}

TEST_F(LinkOnPty, LineGoingAwayGivesNoValidReplyWithoutHanging) {
  link.OpenPort(kPort);
  ASSERT_TRUE(link.IsOpen());
  peer.HangUp();
  const auto start = Clock::now();
  // The first exchange finds out that the line is gone and the later ones have no line left, so
  // the loop covers both paths.
  for (int i = 0; i < 3; ++i) {
    const Reply reply = link.Transact({"RVP", 4});
    EXPECT_EQ(reply.status, kNoValidReply);
    EXPECT_EQ(reply.payload, "");
  }
  // A vanished line answers at once instead of waiting out each time-out.
  EXPECT_LT(Clock::now() - start, 3 * kReplyTimeout);
}

// How the far end leaves the line, and whether the link then counts it lost.
struct LossCase {
  const char* name;
  bool hangUp;       // the far end closes its side
  bool closeAfter;   // the program closes the port itself afterwards
  bool lost;         // LineLost() at the end
  bool open;         // IsOpen() at the end
};

class LineLossTable : public LinkOnPty, public testing::WithParamInterface<LossCase> {};

// The exchange fails in every row, so its status cannot tell a silent device from a lost one. Only
// the state of the link afterwards can.
TEST_P(LineLossTable, LostOnlyWhenTheFarEndWentAwayAndUntilClosed) {
  const LossCase& c = GetParam();
  ASSERT_TRUE(link.OpenPort(kPort).Opened());
  ASSERT_FALSE(link.LineLost());
  if (c.hangUp) peer.HangUp();
  EXPECT_EQ(link.Transact({"RVP", 4}).status, kNoValidReply);
  if (c.closeAfter) link.ClosePort();
  EXPECT_EQ(link.LineLost(), c.lost);
  EXPECT_EQ(link.IsOpen(), c.open);
  // The number survives both the loss and the closing, so a caller can open the same port again.
  EXPECT_EQ(link.PortNumber(), kPort);
}

// A silent peer costs a time-out but leaves the port open. A hang-up closes the port and marks it
// lost, and an explicit close then clears that mark, since the program no longer waits for the
// line.
INSTANTIATE_TEST_SUITE_P(
    FarEnds, LineLossTable,
    testing::Values(LossCase{"HangUpLosesTheLineAndClosesThePort", true, false, true, false},
                    LossCase{"SilentPeerKeepsTheLine", false, false, false, true},
                    LossCase{"ClosingForgetsALostLine", true, true, false, false}),
    rivo::test::RowName());

TEST_F(LinkOnPty, ExchangesAfterTheLossSendNothingUntilTheLineIsBack) {
  std::vector<std::string> sent;
  link.ObserveExchanges([&](const ExchangeTrace& trace) { sent.emplace_back(trace.sent); });
  ASSERT_TRUE(link.OpenPort(kPort).Opened());
  peer.HangUp();
  static_cast<void>(link.Transact({"RVP", 4}));
  static_cast<void>(link.Transact({"RVY", 1}));
  // The first command is still written because the loss is not yet known. The second finds the
  // port closed and sends nothing.
  EXPECT_EQ(sent, (std::vector<std::string>{"RVP\r", ""}));
  EXPECT_TRUE(link.LineLost());

  // The adapter back under the same number: opening it again ends the loss.
  test::PtyPeer back(dir.Path(), kPort);
  // One payload character makes 8 expected, the length of this reply with its carriage return.
  back.Serve([](const std::string&) { return "OK   :1\r"s; });
  ASSERT_TRUE(link.OpenPort(link.PortNumber()).Opened());
  EXPECT_FALSE(link.LineLost());
  EXPECT_EQ(link.Transact({"RVY", 1}), (Reply{"1", kAccepted}));
}

// A front end may close the port from its observer (the command line ends a
// series at the first failed exchange); a lost line must not be touched after.
TEST_F(LinkOnPty, ObserverMayCloseThePortOfALostLine) {
  bool lostWhenObserved = false;
  link.ObserveExchanges([&](const ExchangeTrace&) {
    // Read before the port is closed, because closing clears the mark.
    lostWhenObserved = link.LineLost();
    link.ClosePort();
  });
  ASSERT_TRUE(link.OpenPort(kPort).Opened());
  peer.HangUp();
  EXPECT_EQ(link.Transact({"RVP", 4}).status, kNoValidReply);
  EXPECT_TRUE(lostWhenObserved) << "the observer sees the line already counted lost";
  EXPECT_FALSE(link.IsOpen());
  EXPECT_FALSE(link.LineLost()) << "closed by the program, not waiting to come back";
}

TEST_F(LinkOnPty, SecondOpenOfTheSamePortFails) {
  link.OpenPort(kPort);
  ASSERT_TRUE(link.IsOpen());
  DeviceLink other{PortMap(dir.Path(), false)};
  // The result is not looked at; the open state below shows the refusal, and after the first link
  // closes the same call succeeds, so closing really gives up the hold.
  other.OpenPort(kPort);
  EXPECT_FALSE(other.IsOpen());
  link.ClosePort();
  other.OpenPort(kPort);
  EXPECT_TRUE(other.IsOpen());
}

TEST_F(LinkOnPty, OpenFromAnotherProcessFailsWhileHeld) {
  link.OpenPort(kPort);
  ASSERT_TRUE(link.IsOpen());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child opens the path afresh instead of using the descriptor it inherited from the
    // parent, so it meets the hold as an unrelated program would.
    SerialLinePosix line;
    // The exit code carries the failure the other process saw.
    ::_exit(static_cast<int>(line.Open(peer.SlavePath()).failure));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit code means something only if the child ended normally; a child killed by a signal
  // stops the test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(OpenFailure::Held))
      << "the other process must find the port held (0 would mean it opened it)";
}

TEST_F(LinkOnPty, MissingPortFailsWithoutWaiting) {
  const auto start = Clock::now();
  link.OpenPort(kPort + 1);
  EXPECT_FALSE(link.IsOpen());
  EXPECT_LT(Clock::now() - start, 500ms) << "a missing port must not wait for the read time-out";
}

TEST_F(LinkOnPty, ClosePortEndsWithNoPort) {
  // Closing is allowed when nothing is open, and a later open still works.
  link.ClosePort();
  EXPECT_FALSE(link.IsOpen());
  link.OpenPort(kPort);
  ASSERT_TRUE(link.IsOpen());
  link.ClosePort();
  EXPECT_FALSE(link.IsOpen());
}

}  // namespace
}  // namespace rivo
