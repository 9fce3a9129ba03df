#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/CommandSeries.h"

namespace rivo::test {

using Series = CommandSeries;

// The commands of one poll tick: every fifth tick first refreshes the
// counters, then each tick asks for the square lamps and the port.
[[nodiscard]] Series CounterRefresh(bool withRefunds);
inline const Series kPollTick{"RVY", "RVP"};

// The record holds exactly the given stretches in order, each sent back to
// back, with nothing but whole poll ticks before, between and after them
// (where a message box or the dialog was open).
[[nodiscard]] testing::AssertionResult StretchesWithTicksBetween(const Series& record,
                                                                 const std::vector<Series>& stretches);

// How many poll ticks (by their "RVP") the record holds from `from` to `to`.
[[nodiscard]] int PollTicksBetween(const Series& record, std::size_t from, std::size_t to);

}  // namespace rivo::test
