#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/device/DeviceState.h"
#include "core/ledger/LedgerRecords.h"

namespace rivo::report {

using ledger::Event;
using ledger::Reading;
using ledger::UtcMilliseconds;

// The sales counters are 16-bit: after 65,535 comes 0.
inline constexpr std::int64_t kSalesCounterModulus = 65536;

// A sale takes the customer's coins, a column's button, the goods and the
// change: a few seconds at the very least. A counter that fell is taken as a
// wrap only when the sales the wrap implies fit the time between the readings
// at this pace; more sales than that, and the counter was reset.
inline constexpr std::chrono::seconds kFastestSaleInterval{2};

// Readings taken every few minutes, or hourly on a fleet, with a missed one
// or two, stay closer together than this. A longer step is marked: its sales
// all count in the period of the reading that ends it, though some may have
// been made in the period before (a PC switched off overnight, a unit off
// the line).
inline constexpr std::chrono::hours kReadingGapLimit{3};

// Firmware from version 2.00 on sends its refund total; older firmware has
// none, and the reading holds 0 there, not a figure of the unit's.
inline constexpr std::int32_t kRefundTotalFirmware = 200;

// How a column's count between two readings was worked out.
enum class StepKind {
  Normal,       // the counter rose: the difference
  Declared,     // a counter clear of ours between: the count after it
  Wrap,         // the counter passed 65,535: 65,536 - before + after
  Unexplained,  // it fell, and no wrap fits the time: the count after, a lower bound
};

struct ColumnStep {
  StepKind kind = StepKind::Normal;
  std::int32_t counterBefore = 0;
  std::int32_t counterAfter = 0;
  std::int64_t count = 0;
  std::int64_t yen = 0;  // count x the price at the earlier reading
  std::int32_t priceBefore = 0;
  std::int32_t priceAfter = 0;

  [[nodiscard]] bool priceChanged() const { return priceBefore != priceAfter; }
  friend bool operator==(const ColumnStep&, const ColumnStep&) = default;
};

// Sales between two readings of one unit, and what could not be made sure of.
struct SalesStep {
  UtcMilliseconds earlier = 0;
  UtcMilliseconds later = 0;
  std::array<ColumnStep, kColumnCount> columns{};
  std::int64_t count = 0;  // the columns' counts summed
  std::int64_t yen = 0;    // the columns' yen summed
  // The unit's own sales total started afresh between the readings (a change
  // matching, a counter clear): it then tells only the sales since.
  bool totalRestarted = false;
  std::int64_t unitYen = 0;    // the rise of the unit's sales total, or its total since the restart
  bool totalMismatch = false;  // the columns' yen disagree with the unit's total
  int changeMatchings = 0;     // at least this many change matchings between
  std::optional<std::int64_t> refundYen;  // the rise of the refund total; none on firmware below 2.00
  std::optional<UtcMilliseconds> declaredClear;  // when our counter clear ran, if one did
  bool gap = false;  // longer than kReadingGapLimit

  friend bool operator==(const SalesStep&, const SalesStep&) = default;
};

// The step between two readings of a unit, `earlier` before `later`, given
// the events of ours that fell between them.
[[nodiscard]] SalesStep StepBetween(const Reading& earlier, const Reading& later, std::span<const Event> between);

// Every step of one unit's readings in time order, each with the events of
// ours that fell in it (the events in any order). An event falls between two
// readings when the reading taken after it (or, when it has none, the event
// itself) is later than the earlier reading and no later than the later one.
[[nodiscard]] std::vector<SalesStep> StepsOf(std::span<const Reading> readings, std::span<const Event> events);

}  // namespace rivo::report
