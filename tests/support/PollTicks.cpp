/*
 * Walks a recorded list of commands with one position that only moves forward: SkipTicks takes
 * whole poll ticks off, then the next expected stretch must match exactly there. A tick is RVY
 * RVP, with an optional counter refresh ahead of it. A mismatch returns a gtest failure that
 * prints the record with the stopping point marked.
 */
#include "tests/support/PollTicks.h"

#include <algorithm>
#include <sstream>

namespace rivo::test {

namespace {

[[nodiscard]] bool MatchesAt(const Series& record, std::size_t at, const Series& piece) {
  return at + piece.size() <= record.size() && std::equal(piece.begin(), piece.end(), record.begin() + at);
}

// Skips whole poll ticks from `at`; returns where they end.
[[nodiscard]] std::size_t SkipTicks(const Series& record, std::size_t at) {
  for (;;) {
    std::size_t next = at;
    for (const bool refunds : {true, false}) {
      const Series refresh = CounterRefresh(refunds);
      if (MatchesAt(record, next, refresh)) {
        next += refresh.size();
        break;
      }
    }
    // A refresh without RVY RVP after it is no whole tick, so the position goes back to before the
    // refresh, which may belong to a stretch.
    if (!MatchesAt(record, next, kPollTick)) return at;
    at = next + kPollTick.size();
  }
}

[[nodiscard]] std::string Show(const Series& series, std::size_t mark) {
  std::ostringstream out;
  for (std::size_t i = 0; i < series.size(); ++i) out << (i == mark ? " >>" : " ") << series[i];
  if (mark >= series.size()) out << " >>(end)";
  return out.str();
}

}  // namespace

Series CounterRefresh(bool withRefunds) {
  Series refresh{"RVRC1", "RVRC2", "RVRC3", "RVRC4", "RVREA"};
  if (withRefunds) refresh.push_back("RVREB");
  refresh.insert(refresh.end(), {"RVMN", "RVC"});
  return refresh;
}

testing::AssertionResult StretchesWithTicksBetween(const Series& record, const std::vector<Series>& stretches) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < stretches.size(); ++i) {
    // Ticks are taken first, so a stretch must not itself begin with a whole tick.
    at = SkipTicks(record, at);
    if (!MatchesAt(record, at, stretches[i])) {
      return testing::AssertionFailure() << "stretch " << i + 1 << " (" << Show(stretches[i], stretches[i].size())
                                         << " ) not found at the mark in the record:" << Show(record, at);
    }
    at += stretches[i].size();
  }
  at = SkipTicks(record, at);
  if (at != record.size()) {
    return testing::AssertionFailure() << "more than poll ticks after the last stretch:" << Show(record, at);
  }
  return testing::AssertionSuccess();
}

int PollTicksBetween(const Series& record, std::size_t from, std::size_t to) {
  to = std::min(to, record.size());
  if (from >= to) return 0;
  // Half open: a tick counts only if its RVP lies at `from` or later and before `to`.
  return static_cast<int>(std::count(record.begin() + static_cast<std::ptrdiff_t>(from),
                                     record.begin() + static_cast<std::ptrdiff_t>(to), std::string("RVP")));
}

}  // namespace rivo::test
