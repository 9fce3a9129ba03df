/*
 * Checks the search that walks the ports from 255 downwards until a unit accepts the handshake. A
 * table first pins how a reply status steers the walk; the remaining tests run the real search
 * over simulated units published in a temporary port directory. They start the units, run the
 * search, then compare its outcome with the state of the link and with the commands each unit
 * recorded. Those records prove which ports were really spoken to.
 */
#include "core/connection/PortSearch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "core/link/SerialLinePosix.h"
#include "sim/SimServer.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

struct HandshakeCase {
  const char* name;
  ReplyStatus status;
  HandshakeOutcome outcome;
};

class JudgeHandshakeTest : public testing::TestWithParam<HandshakeCase> {};

TEST_P(JudgeHandshakeTest, DecidesHowTheSearchGoesOn) {
  EXPECT_EQ(JudgeHandshake(GetParam().status), GetParam().outcome);
}

// In these rows 0 alone connects and 100 alone moves on. The other statuses come from something
// that did answer, whether busy (1, -1, -2) or in error (2 to 99), so going on to lower ports
// would pass over the unit.
INSTANTIATE_TEST_SUITE_P(
    EveryStatus, JudgeHandshakeTest,
    testing::Values(HandshakeCase{"AcceptedConnects", 0, HandshakeOutcome::Connect},
                    HandshakeCase{"NoValidReplyTriesTheNextPort", 100, HandshakeOutcome::TryNext},
                    HandshakeCase{"ResettingRefuses", 1, HandshakeOutcome::Refuse},
                    HandshakeCase{"SettlingRefuses", -1, HandshakeOutcome::Refuse},
                    HandshakeCase{"ChangeMatchingRefuses", -2, HandshakeOutcome::Refuse},
                    HandshakeCase{"DeviceErrorRefuses", 2, HandshakeOutcome::Refuse},
                    HandshakeCase{"HighestDeviceErrorRefuses", 99, HandshakeOutcome::Refuse}),
    rivo::test::RowName());

using Series = std::vector<std::string>;

// The platform's line, except that opening one chosen device is denied, as a
// device node whose permissions keep the user out would be (a test running as
// root cannot provoke that).
class LineDenying final : public SerialLine {
 public:
  explicit LineDenying(std::string denied) : denied_(std::move(denied)) {}
  OpenResult Open(const std::string& device) override {
    // Returns before the inner line is touched, so IsOpen stays false for the denied device. The
    // group is left empty, and the test compares the whole result, so both places must agree.
    if (device == denied_) return {OpenFailure::Denied, device, EACCES, {}};
    return line_.Open(device);
  }
  void Close() override { line_.Close(); }
  [[nodiscard]] bool IsOpen() const override { return line_.IsOpen(); }
  void DiscardInput() override { line_.DiscardInput(); }
  void Write(std::string_view bytes) override { line_.Write(bytes); }
  std::size_t Read(std::span<char> buffer, std::chrono::milliseconds timeout) override {
    return line_.Read(buffer, timeout);
  }
  [[nodiscard]] bool IsGone() const override { return line_.IsGone(); }

 private:
  std::string denied_;
  SerialLinePosix line_;
};

// Simulated units on pseudo-terminals in a port directory of their own.
class PortSearchTest : public testing::Test {
 protected:
  // The returned reference survives later calls, because the vector holds pointers and growing it
  // does not move the servers. A failed start is reported with EXPECT, since the fatal ASSERT
  // macros cannot be used in a function that returns a value.
  sim::SimServer& AddUnit(int port) {
    units_.push_back(std::make_unique<sim::SimServer>(dir_.Path(), port));
    EXPECT_TRUE(units_.back()->Start());
    return *units_.back();
  }

  // Must stay the first member: link_ is initialised from its path, and reverse destruction ends
  // the link and the units before the directory object.
  test::TempDir dir_;
  std::vector<std::unique_ptr<sim::SimServer>> units_;
  DeviceLink link_{PortMap(dir_.Path(), false)};
};

TEST_F(PortSearchTest, FromTheHighestPortDownToTheUnitPastAForeignDevice) {
  sim::SimServer& unit = AddUnit(3);
  sim::SimServer& foreign = AddUnit(5);
  foreign.Faults().Always({sim::FaultKind::UnknownHeader});
  std::vector<int> tried;
  const SearchOutcome outcome = SearchForUnit(link_, [&](int n) {
    tried.push_back(n);
    return true;
  });
  EXPECT_EQ(outcome.result, SearchResult::Connected);
  EXPECT_EQ(outcome.port, 3);
  EXPECT_TRUE(outcome.unusable.empty());
  EXPECT_TRUE(link_.IsOpen()) << "the unit's port stays open";
  // A single RV on each side shows that the foreign device's unusable reply is not retried and
  // that the unit accepts at the first handshake.
  EXPECT_EQ(foreign.Record(), Series{"RV"});
  EXPECT_EQ(unit.Record(), Series{"RV"});
  // Counting 255 down to 3 inclusive gives 255 - 3 + 1 = 253, so numbers without a device are
  // announced to the callback too. The assertion is fatal because front and back need a filled
  // vector.
  ASSERT_EQ(tried.size(), 253u);
  EXPECT_EQ(tried.front(), 255);
  EXPECT_EQ(tried.back(), 3);
}

TEST_F(PortSearchTest, BusyUnitEndsTheSearchWithoutTryingLowerPorts) {
  sim::SimServer& lower = AddUnit(3);
  sim::SimServer& busy = AddUnit(5);
  busy.Faults().Always({sim::FaultKind::Resetting});
  const SearchOutcome outcome = SearchForUnit(link_);
  EXPECT_EQ(outcome.result, SearchResult::Refused);
  EXPECT_EQ(outcome.port, 5);
  EXPECT_FALSE(link_.IsOpen());
  EXPECT_EQ(busy.Record(), Series{"RV"});
  EXPECT_TRUE(lower.Record().empty());
}

TEST_F(PortSearchTest, DeniedAndHeldPortsAreSkippedAndNamedInSearchOrder) {
  AddUnit(5);
  AddUnit(4);
  const std::string com5 = (dir_.Path() / "com5").string();
  const std::string com4 = (dir_.Path() / "com4").string();
  // Holds com4 open for the whole test, so that the search meets it as in use. If this open
  // failed, the search could connect to com4 and the test would prove nothing.
  DeviceLink holder{PortMap(dir_.Path(), false)};
  ASSERT_TRUE(holder.OpenPort(4).Opened());
  // The factory replaces the platform's line for this link only, which leaves com5 denied while
  // com4 is still opened for real.
  DeviceLink link{PortMap(dir_.Path(), false), [com5] { return std::make_unique<LineDenying>(com5); }};

  const SearchOutcome outcome = SearchForUnit(link);

  EXPECT_EQ(outcome.result, SearchResult::NotFound);
  EXPECT_FALSE(link.IsOpen());
  ASSERT_EQ(outcome.unusable.size(), 2u);
  EXPECT_EQ(outcome.unusable[0], (OpenResult{OpenFailure::Denied, com5, EACCES, {}}));
  EXPECT_EQ(outcome.unusable[1].failure, OpenFailure::Held);
  EXPECT_EQ(outcome.unusable[1].device, com4);
  // Index 0 is com5 and index 1 is com4, in the order they were added. Neither heard a handshake,
  // as both were given up at opening.
  EXPECT_TRUE(units_[0]->Record().empty());
  EXPECT_TRUE(units_[1]->Record().empty());
}

TEST_F(PortSearchTest, AbandonedBeforeAPortIsOpened) {
  sim::SimServer& unit = AddUnit(200);
  // The callback agrees to 255 through 201 and declines 200, so the search ends before com200 is
  // opened and its unit hears nothing.
  const SearchOutcome outcome = SearchForUnit(link_, [](int n) { return n > 200; });
  EXPECT_EQ(outcome.result, SearchResult::Abandoned);
  EXPECT_FALSE(link_.IsOpen());
  EXPECT_TRUE(unit.Record().empty());
}

TEST_F(PortSearchTest, NoPortsNoUnit) {
  const SearchOutcome outcome = SearchForUnit(link_);
  EXPECT_EQ(outcome.result, SearchResult::NotFound);
  // Port 0 means that no port was found. Absent devices are not listed as unusable either.
  EXPECT_EQ(outcome.port, 0);
  EXPECT_TRUE(outcome.unusable.empty());
}

}  // namespace
}  // namespace rivo
