#include "core/report/SalesStep.h"

#include <algorithm>

namespace rivo::report {
namespace {

using ledger::EventKind;

// Where an event falls among the readings: the reading its command took
// after it, else its own time (a command that could not read afterwards).
[[nodiscard]] UtcMilliseconds Anchor(const Event& event) { return event.readingAfter.value_or(event.time); }

[[nodiscard]] bool IsChangeMatching(const Event& event) {
  return event.kind == EventKind::ChangeMatching || event.kind == EventKind::ChangeMatchingWithRefill;
}

// The most sales the time between two readings holds at the fastest pace.
[[nodiscard]] std::int64_t MostSalesIn(UtcMilliseconds elapsed) {
  const auto fastest = std::chrono::duration_cast<std::chrono::milliseconds>(kFastestSaleInterval).count();
  return elapsed <= 0 ? 0 : elapsed / fastest;
}

[[nodiscard]] ColumnStep ColumnBetween(const DeviceState& earlier, const DeviceState& later, int column,
                                       UtcMilliseconds elapsed, bool declaredClear) {
  ColumnStep step;
  step.counterBefore = earlier.salesCounter()[static_cast<std::size_t>(column)];
  step.counterAfter = later.salesCounter()[static_cast<std::size_t>(column)];
  step.priceBefore = earlier.columnPrice()[static_cast<std::size_t>(column)];
  step.priceAfter = later.columnPrice()[static_cast<std::size_t>(column)];
  const std::int64_t before = step.counterBefore;
  const std::int64_t after = step.counterAfter;
  const std::int64_t wrapped = kSalesCounterModulus - before + after;
  if (declaredClear) {
    step.kind = StepKind::Declared;
    step.count = after;
  } else if (after >= before) {
    step.kind = StepKind::Normal;
    step.count = after - before;
  } else if (wrapped <= MostSalesIn(elapsed)) {
    step.kind = StepKind::Wrap;
    step.count = wrapped;
  } else {
    step.kind = StepKind::Unexplained;
    step.count = after;
  }
  step.yen = step.count * step.priceBefore;
  return step;
}

// The unit's yen totals are 8 hexadecimal digits: unsigned, though the slot
// is a signed 32-bit one.
[[nodiscard]] std::int64_t Yen(std::int32_t slot) { return static_cast<std::uint32_t>(slot); }

}  // namespace

SalesStep StepBetween(const Reading& earlier, const Reading& later, std::span<const Event> between) {
  SalesStep step;
  step.earlier = earlier.time;
  step.later = later.time;
  int matchingEvents = 0;
  for (const Event& event : between) {
    if (event.kind == EventKind::CountersCleared && !step.declaredClear) step.declaredClear = event.time;
    if (IsChangeMatching(event)) ++matchingEvents;
  }
  const UtcMilliseconds elapsed = later.time - earlier.time;
  for (int column = 0; column < kColumnCount; ++column) {
    const ColumnStep columnStep =
        ColumnBetween(earlier.state, later.state, column, elapsed, step.declaredClear.has_value());
    step.columns[static_cast<std::size_t>(column)] = columnStep;
    step.count += columnStep.count;
    step.yen += columnStep.yen;
  }

  // The change-matching counter rises by one each time; a clear puts it
  // back to 0, after which its value is the number since.
  const std::int32_t matchesBefore = earlier.state.changeMatchCount();
  const std::int32_t matchesAfter = later.state.changeMatchCount();
  const int counted = matchesAfter >= matchesBefore ? matchesAfter - matchesBefore : matchesAfter;
  step.changeMatchings = std::max(matchingEvents, counted);

  const std::int64_t totalBefore = Yen(earlier.state.totalSales());
  const std::int64_t totalAfter = Yen(later.state.totalSales());
  // A counter clear may or may not put the total back too; a total that fell
  // says it did.
  step.totalRestarted = step.changeMatchings > 0 || matchesAfter != matchesBefore || totalAfter < totalBefore;
  if (step.totalRestarted) {
    // Sales before the restart are gone from the unit's total: the columns
    // must come to at least what it counted since.
    step.unitYen = totalAfter;
    step.totalMismatch = step.yen < step.unitYen;
  } else {
    step.unitYen = totalAfter - totalBefore;
    step.totalMismatch = step.yen != step.unitYen;
  }

  if (earlier.state.firmwareVersion() >= kRefundTotalFirmware &&
      later.state.firmwareVersion() >= kRefundTotalFirmware) {
    const std::int64_t refundsBefore = Yen(earlier.state.totalRefunds());
    const std::int64_t refundsAfter = Yen(later.state.totalRefunds());
    step.refundYen = step.totalRestarted ? refundsAfter : refundsAfter - refundsBefore;
  }

  step.gap = elapsed > std::chrono::duration_cast<std::chrono::milliseconds>(kReadingGapLimit).count();
  return step;
}

std::vector<SalesStep> StepsOf(std::span<const Reading> readings, std::span<const Event> events) {
  std::vector<SalesStep> steps;
  if (readings.size() < 2) return steps;
  steps.reserve(readings.size() - 1);
  std::vector<Event> byAnchor(events.begin(), events.end());
  std::stable_sort(byAnchor.begin(), byAnchor.end(),
                   [](const Event& a, const Event& b) { return Anchor(a) < Anchor(b); });
  std::size_t first = 0;
  for (std::size_t i = 1; i < readings.size(); ++i) {
    const UtcMilliseconds earlier = readings[i - 1].time;
    const UtcMilliseconds later = readings[i].time;
    while (first < byAnchor.size() && Anchor(byAnchor[first]) <= earlier) ++first;
    std::size_t last = first;
    while (last < byAnchor.size() && Anchor(byAnchor[last]) <= later) ++last;
    steps.push_back(StepBetween(readings[i - 1], readings[i],
                                std::span<const Event>(byAnchor.data() + first, last - first)));
    first = last;
  }
  return steps;
}

}  // namespace rivo::report
