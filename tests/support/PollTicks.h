#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace rivo::test {

using Series = std::vector<std::string>;

// The commands of one poll tick: every fifth tick first refreshes the
// counters, then each tick asks for the square lamps and the port.
[[nodiscard]] Series CounterRefresh(bool withRefunds);
inline const Series kPollTick{"RVY", "RVP"};

// The full read, for a unit with (firmware 200 on) or without refund total.
[[nodiscard]] Series FullRead(bool withRefunds);

// Joins pieces of series into one.
[[nodiscard]] Series Join(std::initializer_list<Series> pieces);

// The record holds exactly the given stretches in order, each sent back to
// back, with nothing but whole poll ticks before, between and after them
// (where a message box or the dialog was open).
[[nodiscard]] testing::AssertionResult StretchesWithTicksBetween(const Series& record,
                                                                 const std::vector<Series>& stretches);

// How many poll ticks (by their "RVP") the record holds from `from` to `to`.
[[nodiscard]] int PollTicksBetween(const Series& record, std::size_t from, std::size_t to);

}  // namespace rivo::test
