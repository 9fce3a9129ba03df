/*
 * Checks a fault from the rule that picks a reply to the bytes that reach the host. The rule tests
 * fill a FaultPlan and call Take command by command, which uses up counted rules on the way. The
 * shape rows then follow a fault in two steps, first to the text on the line, then from that text
 * to the Reply that DecodeReply makes of it. A last table ties fault kinds to their console names
 * in both directions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/link/Reply.h"
#include "sim/FaultPlan.h"
#include "tests/support/RowName.h"

namespace rivo::sim {
namespace {

// ---------------------------------------------------------------------------
// Which rule takes which reply.

TEST(FaultPlanRules, NextCountsOffAnyCommands) {
  FaultPlan plan;
  plan.Next(2, Fault{FaultKind::Silence});
  EXPECT_TRUE(plan.Take("RVY").has_value());
  EXPECT_TRUE(plan.Take("RVP").has_value());
  EXPECT_FALSE(plan.Take("RVY").has_value());
  EXPECT_TRUE(plan.Empty());
}

TEST(FaultPlanRules, ForCommandMatchesTheExactTextOnly) {
  FaultPlan plan;
  // "RV" is also the beginning of "RVV", so a rule that compared only the beginning would wrongly
  // take the first command and be spent before the second.
  plan.ForCommand("RV", Fault{FaultKind::Resetting}, 1);
  EXPECT_FALSE(plan.Take("RVV").has_value());
  ASSERT_TRUE(plan.Take("RV").has_value());
  EXPECT_FALSE(plan.Take("RV").has_value());
}

TEST(FaultPlanRules, ForPrefixTakesAFamily) {
  FaultPlan plan;
  // Added without a count, so the rule is not used up by the four commands it takes.
  plan.ForPrefix("RVRP", Fault{FaultKind::NoFinalCr});
  for (const char* command : {"RVRP1", "RVRP2", "RVRP3", "RVRP4"}) EXPECT_TRUE(plan.Take(command)) << command;
  EXPECT_FALSE(plan.Take("RVRC1").has_value());
  EXPECT_FALSE(plan.Empty()) << "an 'always' rule stays";
}

TEST(FaultPlanRules, FirstAddedMatchingRuleWins) {
  FaultPlan plan;
  // The order of adding decides. The first RVP spends the counted rule, and from then on the
  // Always rule takes RVP as well as everything else.
  plan.ForCommand("RVP", Fault{.kind = FaultKind::DeviceError, .errorNumber = 7}, 1);
  plan.Always(Fault{FaultKind::Silence});
  EXPECT_EQ(plan.Take("RVP")->kind, FaultKind::DeviceError);
  EXPECT_EQ(plan.Take("RVP")->kind, FaultKind::Silence);
  EXPECT_EQ(plan.Take("RVY")->kind, FaultKind::Silence);
}

TEST(FaultPlanRules, ClearEndsEveryRule) {
  FaultPlan plan;
  plan.Always(Fault{FaultKind::Silence});
  plan.Clear();
  EXPECT_FALSE(plan.Take("RV").has_value());
}

// ---------------------------------------------------------------------------
// What each fault puts on the line, and what the host's decoding makes of it.

struct ShapeRow {
  const char* name;
  Fault fault;
  // Used only for kinds where UnitActs holds; otherwise the line is made from the fault and `a`
  // alone.
  std::string reply;  // the unit's own reply
  // Payload length the host asks for. The 7 bytes read on top are the six of a header such as "OK
  // :" and the final CR.
  int a;
  std::string onTheLine;
  Reply decoded;  // by DecodeReply, as Transact would after reading a + 7 bytes
};

class FaultShape : public testing::TestWithParam<ShapeRow> {};

TEST_P(FaultShape, BytesOnTheLine) {
  const Fault& fault = GetParam().fault;
  const std::string line =
      UnitActs(fault.kind) ? SpoiledReply(fault, GetParam().reply) : ReplacementReply(fault, GetParam().a);
  EXPECT_EQ(line, GetParam().onTheLine);
}

TEST_P(FaultShape, WhatTheHostDecodes) {
  const std::string& line = GetParam().onTheLine;
  // Stops where the host's read would stop: of 300 stray bytes and a reply, a read with `a` 0 sees
  // just the first 7.
  const std::string firstRead = line.substr(0, static_cast<std::size_t>(GetParam().a) + 7);
  EXPECT_EQ(DecodeReply(firstRead), GetParam().decoded);
}

// Status 100 is what the host gets for an unfinished frame or an unknown header; in the latter
// case the payload is the six header characters. A blank at the end passes for the final CR, so
// "ver2.00" with two blanks and no CR decodes as good but loses one blank, while a digit there
// does not. A shortened payload is still a whole frame and keeps its status, and a garbled one
// keeps its length, with the comma replaced too.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FaultShape,
    testing::Values(
        ShapeRow{"Silence", Fault{FaultKind::Silence}, "OK   :0080\r", 4, "", Reply{"", 100}},
        ShapeRow{"DelayKeepsTheReply", Fault{.kind = FaultKind::Delay}, "OK   :0080\r", 4, "OK   :0080\r",
                 Reply{"0080", 0}},
        ShapeRow{"CutShortBelowSevenBytes", Fault{.kind = FaultKind::CutShort, .keepBytes = 4}, "OK   :0080\r", 4,
                 "OK  ", Reply{"OK  ", 100}},
        ShapeRow{"CutShortInThePayload", Fault{.kind = FaultKind::CutShort, .keepBytes = 8}, "OK   :0080\r", 4,
                 "OK   :00", Reply{"OK   :00", 100}},
        ShapeRow{"NoFinalCrAfterADigit", Fault{FaultKind::NoFinalCr}, "OK   :0080\r", 4, "OK   :0080",
                 Reply{"OK   :0080", 100}},
        ShapeRow{"NoFinalCrAfterABlankStillEnds", Fault{FaultKind::NoFinalCr}, "OK   :ver2.00  \r", 9,
                 "OK   :ver2.00  ", Reply{"ver2.00 ", 0}},
        ShapeRow{"UnknownHeader", Fault{FaultKind::UnknownHeader}, "", 4, "?????:0000\r", Reply{"?????:", 100}},
        ShapeRow{"DeviceError", Fault{.kind = FaultKind::DeviceError, .errorNumber = 42}, "", 2, "ERR42:00\r",
                 Reply{"00", 42}},
        ShapeRow{"Resetting", Fault{FaultKind::Resetting}, "", 2, "RBUSY:00\r", Reply{"00", 1}},
        ShapeRow{"Settling", Fault{FaultKind::Settling}, "", 4, "BBUSY:0000\r", Reply{"0000", -1}},
        ShapeRow{"ChangeMatching", Fault{FaultKind::ChangeMatching}, "", 0, "EBUSY:\r", Reply{"", -2}},
        ShapeRow{"StrayBurstFillsTheRead", Fault{.kind = FaultKind::StrayBurst, .strayBytes = 300}, "OK   :\r", 0,
                 StrayBytes(300) + "OK   :\r", Reply{"#%&noi", 100}},
        ShapeRow{"UnplugSendsNothing", Fault{FaultKind::Unplug}, "", 4, "", Reply{"", 100}},
        ShapeRow{"ShortPayloadIsAWholeFrame", Fault{.kind = FaultKind::ShortPayload, .keepChars = 2}, "OK   :1234\r",
                 4, "OK   :12\r", Reply{"12", 0}},
        ShapeRow{"ShortPayloadOfNothing", Fault{.kind = FaultKind::ShortPayload, .keepChars = 0}, "BBUSY:1234\r", 4,
                 "BBUSY:\r", Reply{"", -1}},
        ShapeRow{"ShortPayloadLongerThanTheReplyKeepsIt", Fault{.kind = FaultKind::ShortPayload, .keepChars = 9},
                 "OK   :1234\r", 4, "OK   :1234\r", Reply{"1234", 0}},
        ShapeRow{"GarbledPayloadKeepsItsLength", Fault{FaultKind::Garbled}, "OK   :0064\r", 4, "OK   :GGGG\r",
                 Reply{"GGGG", 0}},
        ShapeRow{"GarbledTubeLayout", Fault{FaultKind::Garbled}, "OK   :01,02\r", 5, "OK   :GGGGG\r",
                 Reply{"GGGGG", 0}}),
    rivo::test::RowName());

TEST(FaultShape, StrayBytesCarryNoCrAndNoHeader) {
  const std::string noise = StrayBytes(1000);
  // Fatal, because the searches below would find nothing in an empty string and pass.
  ASSERT_EQ(noise.size(), 1000u);
  EXPECT_EQ(noise.find('\r'), std::string::npos);
  // A header inside the noise could be taken for the start of a reply. "ERR" is searched without
  // digits, so it covers every error number.
  for (const char* header : {"OK   :", "RBUSY:", "BBUSY:", "EBUSY:", "ERR"}) {
    EXPECT_EQ(noise.find(header), std::string::npos) << header;
  }
}

struct NameRow {
  const char* name;
  FaultKind kind;
};

class FaultNames : public testing::TestWithParam<NameRow> {};

TEST_P(FaultNames, NameRoundTrips) {
  EXPECT_EQ(FaultKindFromName(GetParam().name), GetParam().kind);
  // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
  EXPECT_STREQ(FaultKindName(GetParam().kind), GetParam().name);
}

// These are the words typed after "fault" on the console, and they serve as test names too.
INSTANTIATE_TEST_SUITE_P(
    Console, FaultNames,
    testing::Values(NameRow{"silence", FaultKind::Silence}, NameRow{"delay", FaultKind::Delay},
                    NameRow{"cut", FaultKind::CutShort}, NameRow{"nocr", FaultKind::NoFinalCr},
                    NameRow{"header", FaultKind::UnknownHeader}, NameRow{"error", FaultKind::DeviceError},
                    NameRow{"rbusy", FaultKind::Resetting}, NameRow{"bbusy", FaultKind::Settling},
                    NameRow{"ebusy", FaultKind::ChangeMatching}, NameRow{"stray", FaultKind::StrayBurst},
                    NameRow{"unplug", FaultKind::Unplug}, NameRow{"short", FaultKind::ShortPayload},
                    NameRow{"garble", FaultKind::Garbled}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo::sim
