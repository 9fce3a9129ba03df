// The sales report over one unit's year of readings every 5 minutes (105,120
// readings), from memory: the steps between readings, the report by day built
// from them, and its renderings (text, CSV, JSON and the page). The ledger's
// loading is not part of it.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/Batches.h"
#include "core/report/ReportBuild.h"
#include "core/report/ReportCsv.h"
#include "core/report/ReportHtml.h"
#include "core/report/ReportJson.h"
#include "core/report/ReportText.h"
#include "core/report/SalesStep.h"

namespace {

using Clock = std::chrono::steady_clock;
using rivo::ledger::Event;
using rivo::ledger::Reading;
namespace report = rivo::report;

constexpr int kReadingsPerYear = 365 * 24 * 12;
// The product i * kFiveMinutes is taken in this wide type, not in int: the last reading lies
// 105,119 * 300,000 = 31,535,700,000 ms after the start, far past 32 bits.
constexpr rivo::ledger::UtcMilliseconds kFiveMinutes = 5 * 60 * 1000;
constexpr rivo::ledger::UtcMilliseconds kYearStart = 1'767'193'200'000;  // 2026-01-01 00:00 +09:00
constexpr int kRuns = 9;

// A year of a busy unit: up to three sales per column in five minutes, a
// price change in spring, our counter clear each month (with its event), a
// change matching each week, and column 1 starting near the wrap.
struct Year {
  std::vector<Reading> readings;
  std::vector<Event> events;
};

[[nodiscard]] Year MakeYear() {
  Year year;
  year.readings.reserve(kReadingsPerYear);
  // The seed is fixed, so repeated runs of one build time the same sales.
  std::mt19937 random(26);
  std::uniform_int_distribution<int> sales(0, 3);
  Reading reading;
  reading.unit = "shop-pc/COM3";
  reading.port = "/dev/ttyUSB0";
  reading.versionText = "RIVO ver2.00";
  reading.utcOffsetSeconds = 9 * 3600;
  reading.state.firmwareVersion() = 200;
  auto prices = reading.state.columnPrice();
  prices[0] = 100, prices[1] = 120, prices[2] = 150, prices[3] = 200;
  // At 1.5 sales a reading on average, the 536 left before the wrap are used up after some 357
  // readings, on the second day.
  reading.state.salesCounter()[0] = 65000;
  for (int t = 0; t < 8; ++t) {
    reading.state.tubeCount()[static_cast<std::size_t>(t)] = 50;
    reading.state.referenceCount()[static_cast<std::size_t>(t)] = 40;
  }
  // Clears and matchings come before the sales of a step, so the reading that follows a clear
  // already holds up to three sales per column.
  for (int i = 0; i < kReadingsPerYear; ++i) {
    reading.time = kYearStart + i * kFiveMinutes;
    // Reading 26,280 is 91.25 days in, 06:00 on 2 April: the price changes inside a day, not
    // between two.
    if (i == kReadingsPerYear / 4) prices[1] = 130;
    // A clear falls every 8,760 readings, or 30 days and 10 hours, not on calendar months. The
    // multiple after 96,360 is past the end, so the year holds 11 clears.
    if (i > 0 && i % (kReadingsPerYear / 12) == 0) {
      reading.state.salesCounter()[0] = reading.state.salesCounter()[1] = 0;
      reading.state.salesCounter()[2] = reading.state.salesCounter()[3] = 0;
      reading.state.totalSales() = 0;
      // The event lies 1 ms before this reading and names the readings on both sides of it. The
      // current one is not stored yet, so back() is still the previous one; this must stay ahead
      // of the push_back below.
      year.events.push_back({reading.unit, reading.time - 1, reading.utcOffsetSeconds,
                             rivo::ledger::EventKind::CountersCleared, year.readings.back().time, reading.time});
    }
    // A week is 2,016 readings, which gives 52 matchings. The totals restart while the sales
    // counters run on; within the year no matching coincides with a clear.
    if (i > 0 && i % (7 * 24 * 12) == 0) {
      reading.state.changeMatchCount() += 1;
      reading.state.totalSales() = 0;
      reading.state.totalRefunds() = 0;
    }
    for (std::size_t c = 0; c < 4; ++c) {
      const int sold = sales(random);
      // Wraps as a 16-bit counter does: 65,535 and 2 more sales give 1.
      reading.state.salesCounter()[c] = (reading.state.salesCounter()[c] + sold) % 65536;
      reading.state.totalSales() += sold * prices[c];
      // Moves on every 7 readings and stays within 20 to 59: at i = 0 and c = 3 it is 20 + 33 =
      // 53. Tubes 5 to 8 keep their 50.
      reading.state.tubeCount()[c] = 20 + (i / 7 + static_cast<int>(c) * 11) % 40;
    }
    year.readings.push_back(reading);
  }
  return year;
}

// Times kRuns whole calls, so what a lambda frees before it returns counts too. Results leave
// through captured variables, which afterwards hold the last run's value.
template <typename Work>
[[nodiscard]] double MedianMilliseconds(Work work) {
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    const Clock::time_point start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return rivo::bench::Median(times);
}

}  // namespace

int main() {
  const Clock::time_point madeStart = Clock::now();
  const Year year = MakeYear();
  const double madeMs = std::chrono::duration<double, std::milli>(Clock::now() - madeStart).count();
  const report::SystemTimeZone zone;

  std::size_t steps = 0;
  const double stepsMs = MedianMilliseconds([&] { steps = report::StepsOf(year.readings, year.events).size(); });
  report::Report built;
  const double byDayMs = MedianMilliseconds([&] {
    // The last run's report stays in `built` for the renderings below, which must therefore come
    // later. From the second run on, the time includes dropping the previous report.
    built = report::AssembleReport({report::BuildUnitReport("shop-pc/COM3", year.readings, year.events,
                                                            report::PeriodLength::Day, {}, zone)},
                                   report::PeriodLength::Day, false);
  });
  // AssembleReport is not called here, unlike by day, so the two times do not cover the same work.
  const double byMonthMs = MedianMilliseconds([&] {
    (void)report::BuildUnitReport("shop-pc/COM3", year.readings, year.events, report::PeriodLength::Month, {}, zone);
  });
  std::size_t jsonBytes = 0;
  std::size_t textBytes = 0;
  std::size_t csvBytes = 0;
  std::size_t htmlBytes = 0;
  const double jsonMs = MedianMilliseconds([&] { jsonBytes = report::ReportJson(built).size(); });
  const double textMs = MedianMilliseconds([&] { textBytes = report::ReportText(built).size(); });
  const double csvMs = MedianMilliseconds([&] { csvBytes = report::ReportCsv(built).size(); });
  const double htmlMs = MedianMilliseconds([&] { htmlBytes = report::ReportHtml(built).size(); });

  std::size_t marks = 0;
  for (const report::PeriodReport& period : built.units[0].periods) marks += period.marks.size();
  std::printf("readings: %zu (made in %.0f ms), events: %zu, steps: %zu\n", year.readings.size(), madeMs,
              year.events.size(), steps);
  std::printf("report by day: %zu periods, %zu marks, %lld yen\n", built.units[0].periods.size(), marks,
              static_cast<long long>(built.units[0].yen));
  std::printf("median of %d runs:\n", kRuns);
  // Milliseconds times 1e6 are nanoseconds: 105.12 ms over 105,120 readings is 1,000 ns each.
  std::printf("  steps between readings   %8.1f ms  (%.0f ns a reading)\n", stepsMs, stepsMs * 1e6 / kReadingsPerYear);
  std::printf("  report by day            %8.1f ms  (%.0f ns a reading)\n", byDayMs, byDayMs * 1e6 / kReadingsPerYear);
  std::printf("  report by month          %8.1f ms\n", byMonthMs);
  std::printf("  JSON  %8zu bytes       %8.1f ms\n", jsonBytes, jsonMs);
  std::printf("  text  %8zu bytes       %8.1f ms\n", textBytes, textMs);
  std::printf("  CSV   %8zu bytes       %8.1f ms\n", csvBytes, csvMs);
  std::printf("  HTML  %8zu bytes       %8.1f ms\n", htmlBytes, htmlMs);
  return 0;
}
