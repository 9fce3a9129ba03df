// The reading series that end at the first reply that does not count, over
// the link against the simulated unit: one fault a row, at the exchange it
// names; the read gives no value, says where it ended, and sends nothing
// after that exchange.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/device/ValidReads.h"
#include "sim/SimServer.h"
#include "tests/support/KnownUnit.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

using Series = std::vector<std::string>;
using namespace std::chrono_literals;

constexpr int kPort = 3;

class ValidReadsTest : public testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on a running
  // unit and an open port.
  void SetUp() override {
    sim_ = std::make_unique<sim::SimServer>(dir_.Path(), kPort, sim::UnitModel(test::KnownUnit(200)));
    ASSERT_TRUE(sim_->Start());
    ASSERT_TRUE(link_.OpenPort(kPort).Opened());
  }

  // Has to be declared before link_, which takes the path from it on construction, and outlives
  // both the link and the simulator.
  test::TempDir dir_;
  std::unique_ptr<sim::SimServer> sim_;
  DeviceLink link_{PortMap(dir_.Path(), false)};
};

// One CheckedSeries carries both reads, as in real use: the version comes first because FullRead
// needs its number to know whether to ask for the refund total. After 19 further good replies the
// series must still be open.
TEST_F(ValidReadsTest, EveryReplyCountingGivesTheUnitsFigures) {
  CheckedSeries series(link_);
  const ValidRead<UnitVersion> version = ReadVersion(series);
  ASSERT_TRUE(version.Valid());
  EXPECT_EQ(version.Value().firmwareVersion, 200);
  const ValidRead<DeviceState> read = FullRead(series, version.Value().firmwareVersion);
  ASSERT_TRUE(read.Valid());
  EXPECT_EQ(read.Value().columnPrice()[1], 1500);
  EXPECT_EQ(read.Value().totalRefunds(), 7890);
  EXPECT_EQ(read.Value().referenceCount()[5], 201);
  // The full read does not ask for the version, so this is the number passed in, carried into the
  // result.
  EXPECT_EQ(read.Value().firmwareVersion(), 200);
  EXPECT_FALSE(series.Ended());
}

// The unit still sends its figures while it settles or runs change matching.
TEST_F(ValidReadsTest, BusySettlingOrChangeMatchingRepliesCount) {
  sim_->WithUnit([](sim::UnitModel& unit) {
    unit.State().columnPrice[1] = 1230;
    // The coin gives the unit something to pay back; the refund that follows puts it into the
    // settling state the test needs.
    unit.Insert(100, sim::UnitModel::Clock::now());
    return unit.Refund(sim::UnitModel::Clock::now());  // it settles for a while now
  });
  CheckedSeries series(link_);
  // ReadPrice counts columns from 1 and columnPrice from 0, so command 2 brings back the 1230 set
  // at index 1.
  const std::optional<Reply> reply = series.Exchange(cmd::ReadPrice(2), ReplyNeed::Figures);
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->status, kSettling);
  EXPECT_EQ(ParseSingleField(reply->payload), 1230);
  EXPECT_FALSE(series.Ended());
}

using FaultAt = std::tuple<const char*, sim::FaultKind>;

class FaultedRead : public ValidReadsTest, public testing::WithParamInterface<FaultAt> {};

// The end a fault must lead to. The 12 has to match the errorNumber the test gives to the fault.
// Silence, CutShort and UnknownHeader share the default, since none of them yields a reply that
// can be read.
[[nodiscard]] SeriesEnd Expected(const std::string& command, sim::FaultKind kind) {
  switch (kind) {
    case sim::FaultKind::DeviceError: return {SeriesEndKind::Refused, command, 12};
    case sim::FaultKind::Resetting: return {SeriesEndKind::Refused, command, kResetting};
    case sim::FaultKind::Unplug: return {SeriesEndKind::LineGone, command, kNoValidReply};
    default: return {SeriesEndKind::NoValidReply, command, kNoValidReply};
  }
}

// Each row breaks one command of the run and expects the same end twice: in the failed read's
// result and in the series itself. Both reads are called in every row; when RVV fails, FullRead
// gets a series that has already ended and must send nothing.
TEST_P(FaultedRead, GivesNoValueAndNamesTheExchange) {
  const auto [command, kind] = GetParam();
  // One fault value serves all kinds: keepBytes matters to CutShort and errorNumber to
  // DeviceError. Four bytes are too few for a valid reply, unlike the longer cut further down that
  // ends as NotWhole.
  sim_->Faults().ForCommand(command, {.kind = kind, .keepBytes = 4, .errorNumber = 12});
  CheckedSeries series(link_);
  const ValidRead<UnitVersion> version = ReadVersion(series);
  const ValidRead<DeviceState> read = FullRead(series, 200);
  // Picks the read that failed: the version's end, rewrapped in the same type, or the full read.
  // The conditional makes a temporary, which the const reference keeps alive to the end of the
  // test.
  const ValidRead<DeviceState>& failed = version.Valid() ? read : ValidRead<DeviceState>(version.End());
  ASSERT_FALSE(failed.Valid());
  EXPECT_EQ(failed.End(), Expected(command, kind));
  ASSERT_TRUE(series.End().has_value());
  EXPECT_EQ(*series.End(), Expected(command, kind));
  const Series record = sim_->Record();
  ASSERT_FALSE(record.empty());
  // For the RVV rows this would be RVQ if the full read had gone on after the version failed.
  EXPECT_EQ(record.back(), command) << "nothing is sent after the exchange that did not count";
}

// Five commands times six faults give 30 rows. RVREB can be among them because the test passes
// version 200, which asks for the refund total. The generator joins command and fault, as in RVV_
// followed by the fault's name, to keep the names unique.
INSTANTIATE_TEST_SUITE_P(
    ValidReads, FaultedRead,
    testing::Combine(testing::Values("RVV", "RVRP2", "RVMS", "RVRO3", "RVREB"),
                     testing::Values(sim::FaultKind::Silence, sim::FaultKind::Unplug, sim::FaultKind::DeviceError,
                                     sim::FaultKind::Resetting, sim::FaultKind::CutShort,
                                     sim::FaultKind::UnknownHeader)),
    [](const testing::TestParamInfo<FaultAt>& info) {
      return std::string(std::get<0>(info.param)) + "_" + sim::FaultKindName(std::get<1>(info.param));
    });

TEST_F(ValidReadsTest, AStopRequestEndsTheSeriesBeforeTheNextExchange) {
  // The stop condition looks at what the unit has received. It turns true once RVQ, RVRP1 and
  // RVRP2 are in the record, so the check before RVRP3 ends the series.
  CheckedSeries series(link_, [this] { return sim_->Record().size() >= 3; });
  const ValidRead<DeviceState> read = FullRead(series, 200);
  ASSERT_FALSE(read.Valid());
  // A stopped series names the exchange that was not sent, RVRP3, and also the last one that was,
  // RVRP2. There was no reply to judge, hence kNoValidReply.
  EXPECT_EQ(read.End(), (SeriesEnd{SeriesEndKind::Stopped, "RVRP3", kNoValidReply, {}, "RVRP2"}));
  EXPECT_EQ(sim_->Record(), (Series{"RVQ", "RVRP1", "RVRP2"}));
}

// A reply that carries figures counts only when they are whole: its full
// length and every field in its own form. Otherwise the read ends there,
// naming what came back, whatever its status.
struct NotWholeCase {
  const char* name;
  const char* command;
  sim::Fault fault;
  // The payload as it arrived, without repair; it may be empty, as in PriceEmpty.
  const char* received;
};

class NotWholeRead : public ValidReadsTest, public testing::WithParamInterface<NotWholeCase> {};

TEST_P(NotWholeRead, GivesNoValueAndSaysWhatCameBack) {
  sim_->Faults().ForCommand(GetParam().command, GetParam().fault, 1);
  CheckedSeries series(link_);
  const ValidRead<UnitVersion> version = ReadVersion(series);
  const ValidRead<DeviceState> read = FullRead(series, 200);
  const ValidRead<DeviceState>& failed = version.Valid() ? read : ValidRead<DeviceState>(version.End());
  ASSERT_FALSE(failed.Valid());
  EXPECT_EQ(failed.End().kind, SeriesEndKind::NotWhole);
  EXPECT_EQ(failed.End().command, GetParam().command);
  EXPECT_EQ(failed.End().received, GetParam().received);
  EXPECT_EQ(sim_->Record().back(), GetParam().command) << "nothing is sent after the exchange that did not count";
}

// Short payloads fail on their length and garbled ones on their digits, so the rows cover both
// checks. Garbling keeps the length: a price comes back as four G and a total as eight.
const sim::Fault kShortTwo{.kind = sim::FaultKind::ShortPayload, .keepChars = 2};
const sim::Fault kShortNone{.kind = sim::FaultKind::ShortPayload, .keepChars = 0};
const sim::Fault kGarbled{.kind = sim::FaultKind::Garbled};
// Cut short at a separator: the comma, a low last character, stands for the CR.
const sim::Fault kCutAtASeparator{.kind = sim::FaultKind::CutShort, .keepBytes = 6 + 12};

INSTANTIATE_TEST_SUITE_P(
    ValidReads, NotWholeRead,
    testing::Values(NotWholeCase{"CounterCutToTwoDigits", "RVRC3", kShortTwo, "30"},
                    NotWholeCase{"PriceGarbled", "RVRP2", kGarbled, "GGGG"},
                    NotWholeCase{"PriceEmpty", "RVRP1", kShortNone, ""},
                    NotWholeCase{"OptionGarbled", "RVRO1", kGarbled, "GG"},
                    NotWholeCase{"FlagsGarbled", "RVQ", kGarbled, "GG"},
                    NotWholeCase{"TotalCutShort", "RVREA", kShortTwo, "00"},
                    NotWholeCase{"RefundsGarbled", "RVREB", kGarbled, "GGGGGGGG"},
                    NotWholeCase{"ReferenceCountsCutShort", "RVMS", kShortTwo, "1E"},
                    NotWholeCase{"ReferenceCountsCutAtASeparator", "RVMS", kCutAtASeparator, "1E,1F,20,14"},
                    NotWholeCase{"TubeCountsGarbled", "RVMN", kGarbled, "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG"},
                    NotWholeCase{"InsertedAmountGarbled", "RVC", kGarbled, "GGGG"},
                    NotWholeCase{"VersionCutBeforeItsNumber", "RVV", kShortTwo, "RI"}),
    rivo::test::RowName());

// Once a series has ended only closing exchanges go out; the series stays
// ended with its first end.
TEST_F(ValidReadsTest, AnEndedSeriesSendsOnlyClosingExchanges) {
  sim_->Faults().ForCommand("RVQ", {.kind = sim::FaultKind::DeviceError, .errorNumber = 12}, 1);
  CheckedSeries series(link_);
  EXPECT_FALSE(ReadSingle(series, cmd::ConfigFlags()).Valid());
  // Comes back empty without sending: RVRP1 is absent from the record checked below, while the
  // closing RVU0 is there.
  EXPECT_FALSE(series.Exchange(cmd::ReadPrice(1)).has_value());
  const std::optional<Reply> closing = series.Closing(cmd::LeaveHostControl());
  ASSERT_TRUE(closing.has_value());
  EXPECT_EQ(closing->status, kAccepted);
  EXPECT_EQ(sim_->Record(), (Series{"RVQ", "RVU0"}));
  // Still the refusal of RVQ, so neither the blocked exchange nor the accepted closing one has
  // replaced the first end.
  EXPECT_EQ(*series.End(), (SeriesEnd{SeriesEndKind::Refused, "RVQ", 12, {}, {}}));
}

// A reply that comes after the read time-out is let in and thrown away before
// the closing exchange, which then gets its own answer.
TEST_F(ValidReadsTest, TheFirstClosingExchangeAfterNoReplyIsNotFooledByALateOne) {
  // The delay must be longer than the read time-out, or the price would simply arrive in time and
  // no late reply would be left over.
  sim_->Faults().ForCommand("RVRP1", {.kind = sim::FaultKind::Delay, .delay = 900ms}, 1);
  CheckedSeries series(link_);
  EXPECT_FALSE(ReadSingle(series, cmd::ReadPrice(1)).Valid());
  const std::optional<Reply> closing = series.Closing(cmd::LeaveHostControl());
  ASSERT_TRUE(closing.has_value());
  // A late price reply would carry four digits; the payload 00 shows that this is the answer to
  // the closing command.
  EXPECT_EQ(*closing, (Reply{"00", kAccepted}));
}

TEST_F(ValidReadsTest, AClosingExchangeNeedsALine) {
  // Unlike a refusal or a silence, a lost line leaves nothing to send on, so even a closing
  // exchange gives no reply.
  sim_->Faults().ForCommand("RVQ", {.kind = sim::FaultKind::Unplug});
  CheckedSeries series(link_);
  EXPECT_FALSE(ReadSingle(series, cmd::ConfigFlags()).Valid());
  EXPECT_EQ(series.End()->kind, SeriesEndKind::LineGone);
  EXPECT_FALSE(series.Closing(cmd::LeaveHostControl()).has_value());
}

}  // namespace
}  // namespace rivo
