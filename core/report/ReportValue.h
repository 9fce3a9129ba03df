#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/device/DeviceState.h"
#include "core/report/Periods.h"

namespace rivo::report {

// A step the program could not be sure of, or one it was told of.
enum class MarkKind {
  Wrap,           // a column's counter passed 65,535
  Unexplained,    // a column's counter fell with no clear of ours and no wrap that fits the time
  Declared,       // our counter clear between the readings
  PriceChanged,   // a column's price differs between the readings
  TotalMismatch,  // the columns' yen disagree with the unit's sales total
  Gap,            // the readings are further apart than the gap limit
};

// "wrap", "unexplained", "declared", "priceChanged", "totalMismatch", "gap".
[[nodiscard]] std::string_view MarkKindName(MarkKind kind);

// One mark with what it is about; fields that do not belong to its kind stay 0.
struct Mark {
  MarkKind kind = MarkKind::Gap;
  LocalTime time;   // the reading that ended the step; for Declared, the clear
  LocalTime since;  // the reading that began it
  int column = 0;   // 1-4 for Wrap, Unexplained, Declared and PriceChanged
  std::int32_t counterBefore = 0;  // Wrap, Unexplained, Declared
  std::int32_t counterAfter = 0;
  std::int64_t count = 0;  // the sales counted for the column
  std::int32_t priceBefore = 0;  // PriceChanged: the yen are counted at this price
  std::int32_t priceAfter = 0;
  std::int64_t columnsYen = 0;  // TotalMismatch
  std::int64_t unitYen = 0;
  bool totalRestarted = false;  // TotalMismatch: the unit's total started afresh between

  friend bool operator==(const Mark&, const Mark&) = default;
};

struct ColumnFigures {
  std::int64_t count = 0;
  std::int64_t yen = 0;

  friend bool operator==(const ColumnFigures&, const ColumnFigures&) = default;
};

// One tube within a period: the fewest coins any reading saw and the last.
struct TubeFigures {
  std::int32_t lowest = 0;
  std::int32_t latest = 0;
  std::int32_t reference = 0;  // the reference count at the last reading

  friend bool operator==(const TubeFigures&, const TubeFigures&) = default;
};

struct PeriodReport {
  Period period;
  int readings = 0;  // readings taken in the period; with none its sales count in a later one
  std::array<ColumnFigures, kColumnCount> columns{};
  std::int64_t count = 0;
  std::int64_t yen = 0;
  std::optional<std::int64_t> refundYen;  // none when a reading came from firmware without the refund total
  int changeMatchings = 0;
  std::vector<Mark> marks;
  std::optional<std::array<TubeFigures, kTubeCount>> tubes;  // none without readings

  friend bool operator==(const PeriodReport&, const PeriodReport&) = default;
};

enum class TubeAlertKind { BelowReference, Empty };

// "belowReference", "empty".
[[nodiscard]] std::string_view TubeAlertKindName(TubeAlertKind kind);

// A reading that found a tube below its reference count, or empty, where the
// reading before did not.
struct TubeAlert {
  LocalTime time;
  int tube = 1;  // 1-8, in tube order
  TubeAlertKind kind = TubeAlertKind::BelowReference;
  std::int32_t count = 0;
  std::int32_t reference = 0;

  friend bool operator==(const TubeAlert&, const TubeAlert&) = default;
};

// A tube as the last reading of the report found it.
struct TubeStanding {
  int tube = 1;         // 1-8
  int coin = 10;        // yen
  bool automatic = true;  // automatically refilled (tubes 1-4) or by hand (5-8)
  std::int32_t latest = 0;
  std::int32_t reference = 0;

  friend bool operator==(const TubeStanding&, const TubeStanding&) = default;
};

// The coin and refill of tube 1-8.
[[nodiscard]] TubeStanding TubeOf(int tube);

struct UnitReport {
  std::string unit;
  std::vector<PeriodReport> periods;
  std::array<ColumnFigures, kColumnCount> columns{};  // over every period
  std::int64_t count = 0;
  std::int64_t yen = 0;
  std::optional<std::array<TubeStanding, kTubeCount>> tubes;  // none without readings
  std::vector<TubeAlert> tubeAlerts;

  friend bool operator==(const UnitReport&, const UnitReport&) = default;
};

// Every unit's sales of one period summed.
struct FleetPeriod {
  Period period;
  int units = 0;  // units with readings in the period
  std::array<ColumnFigures, kColumnCount> columns{};
  std::int64_t count = 0;
  std::int64_t yen = 0;

  friend bool operator==(const FleetPeriod&, const FleetPeriod&) = default;
};

struct FleetReport {
  std::vector<FleetPeriod> periods;
  std::array<ColumnFigures, kColumnCount> columns{};  // over every period
  std::int64_t count = 0;
  std::int64_t yen = 0;

  friend bool operator==(const FleetReport&, const FleetReport&) = default;
};

struct Report {
  PeriodLength length = PeriodLength::Day;
  std::vector<UnitReport> units;
  std::optional<FleetReport> fleet;  // with every unit of a ledger

  friend bool operator==(const Report&, const Report&) = default;
};

}  // namespace rivo::report
