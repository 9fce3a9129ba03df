/*
 * Runs a table of judgements through JudgeReply, which takes what a reply is needed for, the
 * status it came with and whether the line went away. The answer is empty when the reply counts,
 * or else the kind of end it brings to the series. No row needs a device or leaves state behind,
 * so the rows can run in any order. They are grouped by need, because one status can count for one
 * need and end the series for another: kSettling passes for Figures and is refused for Accepted
 * and Restart.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/device/CheckedSeries.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

struct JudgeCase {
  const char* name;
  ReplyNeed need;
  // Holds a named state or a plain error number, such as the 12 and 99 that refuse a read.
  ReplyStatus status;
  // Outranks the status for a write: WriteWhoseLineWentAway carries kAccepted and still ends in
  // LineGone. For a restart a lost line counts as success.
  bool lineGone;
  std::optional<SeriesEndKind> expected;  // none: the reply counts
};

class Judgements : public testing::TestWithParam<JudgeCase> {};

TEST_P(Judgements, SayWhetherAReplyCountsAndHowItEndsTheSeries) {
  const JudgeCase& c = GetParam();
  // Both sides are optionals, so a row expecting none fails on any end, and a row expecting an end
  // fails when the reply counts.
  EXPECT_EQ(JudgeReply(c.need, c.status, c.lineGone), c.expected);
}

constexpr auto kRefused = SeriesEndKind::Refused;
constexpr auto kNoReply = SeriesEndKind::NoValidReply;
constexpr auto kGone = SeriesEndKind::LineGone;

INSTANTIATE_TEST_SUITE_P(
    CheckedSeries, Judgements,
    testing::Values(
        // A read counts in the states in which the unit still sends its figures.
        JudgeCase{"ReadAccepted", ReplyNeed::Figures, kAccepted, false, std::nullopt},
        JudgeCase{"ReadWhileSettling", ReplyNeed::Figures, kSettling, false, std::nullopt},
        JudgeCase{"ReadWhileChangeMatching", ReplyNeed::Figures, kChangeMatching, false, std::nullopt},
        JudgeCase{"ReadWhileResetting", ReplyNeed::Figures, kResetting, false, kRefused},
        JudgeCase{"ReadWithAnErrorNumber", ReplyNeed::Figures, 12, false, kRefused},
        JudgeCase{"ReadWithErrorNumberNinetyNine", ReplyNeed::Figures, 99, false, kRefused},
        JudgeCase{"ReadWithoutAValidReply", ReplyNeed::Figures, kNoValidReply, false, kNoReply},
        JudgeCase{"ReadWhoseLineWentAway", ReplyNeed::Figures, kNoValidReply, true, kGone},
        // A write counts only when accepted: busy is a refusal too.
        JudgeCase{"WriteAccepted", ReplyNeed::Accepted, kAccepted, false, std::nullopt},
        JudgeCase{"WriteWhileSettling", ReplyNeed::Accepted, kSettling, false, kRefused},
        JudgeCase{"WriteWhileChangeMatching", ReplyNeed::Accepted, kChangeMatching, false, kRefused},
        JudgeCase{"WriteWhileResetting", ReplyNeed::Accepted, kResetting, false, kRefused},
        JudgeCase{"WriteWithAnErrorNumber", ReplyNeed::Accepted, 10, false, kRefused},
        JudgeCase{"WriteWithoutAValidReply", ReplyNeed::Accepted, kNoValidReply, false, kNoReply},
        JudgeCase{"WriteWhoseLineWentAway", ReplyNeed::Accepted, kAccepted, true, kGone},
        // A restarting unit may answer busy, fall silent or drop its line.
        JudgeCase{"RestartAccepted", ReplyNeed::Restart, kAccepted, false, std::nullopt},
        JudgeCase{"RestartResetting", ReplyNeed::Restart, kResetting, false, std::nullopt},
        JudgeCase{"RestartSilent", ReplyNeed::Restart, kNoValidReply, false, std::nullopt},
        JudgeCase{"RestartLineWentAway", ReplyNeed::Restart, kNoValidReply, true, std::nullopt},
        JudgeCase{"RestartRefusedWithAnError", ReplyNeed::Restart, 12, false, kRefused},
        JudgeCase{"RestartRefusedWhileSettling", ReplyNeed::Restart, kSettling, false, kRefused}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo
