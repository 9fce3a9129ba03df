#pragma once

#include <vector>

#include "core/report/ReportBuild.h"
#include "tests/core/report/LedgerRows.h"

namespace rivo::report::test {

// A small fleet in Tokyo, by day: "shop-pc/COM3" wraps column 1 and raises
// column 2's price on the 17th, is not read on the 18th, and sells on the
// 19th, when its total disagrees; "kiosk" sells twice on the 19th with
// firmware 1.23.
[[nodiscard]] inline Report SampleReport(bool fleet) {
  const FixedOffsetZone tokyo{kTokyo};
  const std::vector<ledger::Reading> shop{
      ReadingOf({.time = TokyoTime(2026, 12, 17, 9), .counters = {65535, 10, 0, 0}, .totalSales = 1000,
                 .totalRefunds = 100}),
      ReadingOf({.time = TokyoTime(2026, 12, 17, 9, 5), .counters = {3, 10, 0, 0}, .prices = {100, 150, 150, 200},
                 .totalSales = 1400, .totalRefunds = 100, .tubes = {35, 50, 50, 20, 0, 0, 0, 0}}),
      ReadingOf({.time = TokyoTime(2026, 12, 19, 10), .counters = {5, 11, 0, 0}, .prices = {100, 150, 150, 200},
                 .totalSales = 1800, .totalRefunds = 150, .tubes = {45, 50, 50, 0, 0, 0, 0, 0}})};
  const std::vector<ledger::Reading> kiosk{
      ReadingOf({.time = TokyoTime(2026, 12, 19, 8), .counters = {0, 0, 7, 0}, .totalSales = 0, .firmware = 123},
                "kiosk"),
      ReadingOf({.time = TokyoTime(2026, 12, 19, 9), .counters = {0, 0, 9, 0}, .totalSales = 300, .firmware = 123},
                "kiosk")};
  std::vector<UnitReport> units{BuildUnitReport("shop-pc/COM3", shop, {}, PeriodLength::Day, {}, tokyo)};
  if (fleet) units.push_back(BuildUnitReport("kiosk", kiosk, {}, PeriodLength::Day, {}, tokyo));
  return AssembleReport(std::move(units), PeriodLength::Day, fleet);
}

}  // namespace rivo::report::test
