#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/report/ReportValue.h"

namespace rivo::report {

// One bar of a sales chart: a period's yen per column, or none where the
// period has no readings (its sales count in a later one).
struct SalesBar {
  std::string label;
  std::optional<std::array<std::int64_t, kColumnCount>> yen;

  friend bool operator==(const SalesBar&, const SalesBar&) = default;
};

// A tube over the periods: the fewest coins in each (none without readings)
// and its reference count at the period's last reading.
struct CoinPoint {
  std::optional<std::int32_t> lowest;
  std::int32_t reference = 0;

  friend bool operator==(const CoinPoint&, const CoinPoint&) = default;
};

[[nodiscard]] std::vector<SalesBar> SalesBarsOf(const UnitReport& unit, PeriodLength length);
[[nodiscard]] std::vector<SalesBar> SalesBarsOf(const FleetReport& fleet, PeriodLength length);
// Tube 1-8 of a unit, period by period.
[[nodiscard]] std::vector<CoinPoint> CoinPointsOf(const UnitReport& unit, int tube);

// A short axis label: "12/17" for a day or week, "2026-12" for a month.
[[nodiscard]] std::string ShortPeriodLabel(const Period& period, PeriodLength length);

// "1,234,567".
[[nodiscard]] std::string GroupedDigits(std::int64_t value);

// An axis from 0 with round steps (1, 2 or 5 times a power of ten) that
// reaches at least `highest`, in at most `mostSteps` steps.
struct Axis {
  std::int64_t step = 1;
  std::int64_t top = 1;

  friend bool operator==(const Axis&, const Axis&) = default;
};
[[nodiscard]] Axis RoundAxis(std::int64_t highest, int mostSteps);

// Inline SVG, no script, in greys that print: sales per period stacked by
// column in yen, with a yen axis, period labels and a legend; a period
// without readings shows a dashed outline.
[[nodiscard]] std::string SalesChartSvg(std::span<const SalesBar> bars, const std::string& title);

// Inline SVG: one tube's fewest coins per period as a solid line with dots
// and its reference count as a dashed line, a coin axis and a legend.
[[nodiscard]] std::string CoinChartSvg(std::span<const std::string> labels, std::span<const CoinPoint> points,
                                       const std::string& title);

}  // namespace rivo::report
