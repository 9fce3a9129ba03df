// The ledger's stores with a year of readings: one unit read every 5 minutes
// (105,120 readings) in SQLite, stored in one import, loaded back and made
// into the report by day, beside the sqlite3 shell selecting the same rows and
// summing each column's rises per day in one query; one reading stored on its
// own (what `log` adds to a read); and, when RIVO_TEST_POSTGRES names a server
// (scripts/postgres-for-tests.sh build/bench/ledger_store_bench), 100 units
// read hourly for a year (876,000 readings) in PostgreSQL, loaded and made
// into the fleet's report by month.
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/Batches.h"
#include "core/ledger/LedgerReport.h"
#include "core/ledger/LedgerSchema.h"
#include "core/ledger/OpenLedger.h"
#include "core/ledger/PgConnection.h"
#include "tests/support/PtyPeer.h"

namespace {

using Clock = std::chrono::steady_clock;
using rivo::ledger::Reading;
using rivo::ledger::UtcMilliseconds;

constexpr UtcMilliseconds kYearStart = 1'704'067'200'000;  // 2024-01-01T00:00:00Z
constexpr UtcMilliseconds kFiveMinutes = 5 * 60 * 1000;
constexpr UtcMilliseconds kHour = 60 * 60 * 1000;
// 105,120 readings. As 2024 has 366 days, the last one falls on 30 December at 23:55 UTC, which is
// 08:55 on 31 December at the +9 hours used below.
constexpr int kFiveMinutesInAYear = 365 * 24 * 12;
constexpr int kHoursInAYear = 365 * 24;
constexpr int kFleetUnits = 100;
constexpr int kSingleStores = 50;

[[nodiscard]] double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A year of one unit's readings, the counters rising as sales would.
[[nodiscard]] std::vector<Reading> YearOf(const std::string& unit, int count, UtcMilliseconds step) {
  std::vector<Reading> readings(static_cast<std::size_t>(count));
  for (int n = 0; n < count; ++n) {
    Reading& reading = readings[static_cast<std::size_t>(n)];
    reading.unit = unit;
    // The product takes the width of `step`, which matters here: the last five-minute offset is
    // 105,119 * 300,000 = 31,535,700,000 ms, too large for 32 bits.
    reading.time = kYearStart + n * step;
    reading.utcOffsetSeconds = 9 * 3600;
    reading.port = "COM3";
    reading.versionText = "RIVO Ver2.10";
    for (int column = 0; column < rivo::kColumnCount; ++column) {
      // Column 0 rises by one every 2 readings, column 1 every 3, and so on, so the columns
      // differ. The remainder keeps values within 0 to 65535; the fastest column reaches 105,119 /
      // 2 = 52,559 in a year, so it does not wrap in this data.
      reading.state.salesCounter()[static_cast<std::size_t>(column)] = (n / (column + 2)) % 65536;
      reading.state.columnPrice()[static_cast<std::size_t>(column)] = 100 + 10 * column;
    }
    reading.state.totalSales() = n * 50;
    reading.state.firmwareVersion() = 210;
  }
  return readings;
}

// Runs `work` exactly once and returns only the seconds. Results leave through the lambda's
// captures, which lets callers check them after the clock has stopped.
template <typename Work>
[[nodiscard]] double Timed(Work work) {
  const auto start = Clock::now();
  work();
  return Seconds(Clock::now() - start);
}

// This program's processor time: beside the wall time it tells the client's
// share from the server's.
[[nodiscard]] double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// The report the owner asks for, timed from the ledger to the report value.
[[nodiscard]] double TimedReport(rivo::ledger::LedgerStore& store, std::optional<std::string> unit,
                                 rivo::report::PeriodLength length, std::size_t& periods) {
  // The same offset as in the readings and in `DailyRisesSql`, so that the report and the shell's
  // query cut their days at the same midnight.
  const rivo::report::FixedOffsetZone japan(9 * 3600);
  return Timed([&] {
    // Moving `unit` out is sound only because `Timed` calls the lambda once; a second call would
    // find it moved from.
    auto made = rivo::ledger::ReportFromLedger(store, {std::move(unit), length, {}}, japan);
    // Cleared before the result is looked at, so a failed report leaves 0 and the caller's minimum
    // check catches it.
    periods = 0;
    if (!made.ok()) return;
    for (const auto& one : made.value().units) periods += one.periods.size();
  });
}

// Each column's rises summed per local day: what the report does for a day,
// without wraps, clears or marks, as one SQL query for the sqlite3 shell.
[[nodiscard]] std::string DailyRisesSql(const std::string& unit) {
  std::string rises;
  std::string sums;
  for (int column = 0; column < rivo::kColumnCount; ++column) {
    const std::string name(rivo::ledger::SlotColumnName(rivo::DeviceState::kSalesCounterSlot + column));
    // `lag` runs over the whole series before any grouping, so a day's first rise is measured from
    // the last reading of the day before.
    rises += ", " + name + " - lag(" + name + ") OVER (ORDER BY time_ms) AS rise" + std::to_string(column);
    // Counters 5, 7, 7, 3 give rises of NULL, 2, 0 and -4. The scalar `max` keeps NULL and turns
    // -4 into 0, and `sum` skips the NULL, so the result is 2.
    sums += ", sum(max(rise" + std::to_string(column) + ", 0))";
  }
  // `time_ms` is cut to whole seconds and moved 9 hours on before the date is taken: a reading at
  // 15:00 UTC on 1 January counts for 2 January.
  return "SELECT date(time_ms / 1000 + 9 * 3600, 'unixepoch') AS day" + sums + " FROM (SELECT time_ms" + rises +
         " FROM readings WHERE unit = '" + unit + "') GROUP BY day ORDER BY day";
}

// Hands `ok` back unchanged, so a caller can report a failed step and return in one condition.
[[nodiscard]] bool Check(bool ok, const char* what) {
  if (!ok) std::fprintf(stderr, "ledger_store_bench: %s failed\n", what);
  return ok;
}

int SqliteYear() {
  rivo::test::TempDir dir;
  const std::string file = (dir.Path() / "ledger.sqlite").string();
  auto opened = rivo::ledger::OpenLedger({rivo::ledger::LedgerKind::SqliteFile, file});
  if (!Check(opened.ok(), "opening the SQLite ledger")) return 1;
  auto& store = *opened.value();
  // Built before the clock starts, so the import time below holds the storing alone.
  const auto year = YearOf("shop-pc/COM3", kFiveMinutesInAYear, kFiveMinutes);
  bool ok = true;
  const double import = Timed([&] { ok = store.storeReadings(year).ok(); });
  if (!Check(ok, "storing the year")) return 1;
  std::size_t loaded = 0;
  const double load = Timed([&] {
    auto readings = store.readings("shop-pc/COM3", {});
    // A failed load counts as 0 readings and so fails the size check below.
    loaded = readings.ok() ? readings.value().size() : 0;
  });
  if (!Check(loaded == year.size(), "loading the year")) return 1;
  const std::string select = rivo::ledger::SelectReadingsSql(rivo::ledger::SqlDialect::Sqlite);
  // Everything from `WHERE` on is replaced by a fixed unit and order, so the shell selects the
  // same columns without parameters. The statement must contain `WHERE`, or `replace` throws. The
  // SQL stands inside double quotes for the command shell, hence the single quotes around its own
  // text values.
  const std::string shell = "sqlite3 '" + file + "' \"" +
                            std::string(select).replace(select.find("WHERE"), std::string::npos,
                                                        "WHERE unit = 'shop-pc/COM3' ORDER BY time_ms") +
                            "\" > /dev/null";
  const double sqliteShell = Timed([&] { ok = std::system(shell.c_str()) == 0; });
  if (!Check(ok, "the sqlite3 shell")) return 1;
  const std::string daily = "sqlite3 '" + file + "' \"" + DailyRisesSql("shop-pc/COM3") + "\" > /dev/null";
  const double shellByDay = Timed([&] { ok = std::system(daily.c_str()) == 0; });
  if (!Check(ok, "the sqlite3 shell's sums by day")) return 1;
  std::size_t days = 0;
  const double byDay = TimedReport(store, "shop-pc/COM3", rivo::report::PeriodLength::Day, days);
  // At +9 hours the readings run from 09:00 on 1 January to 08:55 on 31 December and touch 366
  // local days, so 365 is a lower bound, not the exact count.
  if (!Check(days >= 365, "the report by day")) return 1;

  std::vector<double> singles;
  // Done after the load and the reports, so that those worked on the imported year alone.
  for (int n = 0; n < kSingleStores; ++n) {
    Reading one = year.back();
    // Each copy gets a time of its own after the year's last reading: 5 minutes later, then 10, up
    // to 250.
    one.time += (n + 1) * kFiveMinutes;
    // The store call stands before `&& ok`, so it still runs after an earlier failure, and that
    // failure is kept.
    singles.push_back(Timed([&] { ok = store.storeReading(one).ok() && ok; }));
  }
  if (!Check(ok, "storing single readings")) return 1;

  std::printf("SQLite, one unit every 5 minutes for a year (%zu readings):\n", year.size());
  std::printf("  stored in one import        %8.3f s\n", import);
  std::printf("  loaded in time order        %8.3f s\n", load);
  std::printf("  sqlite3 shell, same rows    %8.3f s (the shell's start included)\n", sqliteShell);
  std::printf("  report by day               %8.3f s (%zu days)\n", byDay, days);
  // The ratio is the report's time over the shell's: above 1 the report took longer.
  std::printf("  sqlite3 shell, sums by day  %8.3f s (ratio %.2f)\n", shellByDay, byDay / shellByDay);
  // With 50 values the median is the mean of the two middle ones, here turned from seconds into
  // milliseconds.
  std::printf("  one reading stored alone    %8.2f ms (median of %d, full sync)\n",
              rivo::bench::Median(singles) * 1000, kSingleStores);
  return 0;
}

int PostgresFleet(const std::string& server) {
  // The process id keeps runs at the same time from asking for the same database name.
  const std::string database = "ledger_bench_" + std::to_string(::getpid());
  // PostgreSQL cannot drop the database a session is connected to, so creating and dropping go
  // through a connection to `postgres`. `server` must be in libpq's `key=value` form, because
  // `dbname` is appended to it as text.
  rivo::ledger::PgConnection admin(PQconnectdb((server + " dbname=postgres").c_str()));
  if (!Check(rivo::ledger::Succeeded(admin.execute("CREATE DATABASE " + database)), "creating the database")) return 1;
  auto opened = rivo::ledger::OpenLedger({rivo::ledger::LedgerKind::PostgreSql, server + " dbname=" + database});
  if (!Check(opened.ok(), "opening the PostgreSQL ledger")) return 1;
  auto& store = *opened.value();
  bool ok = true;
  const double import = Timed([&] {
    for (int unit = 0; unit < kFleetUnits && ok; ++unit) {
      // Unlike in `SqliteYear`, the readings are made inside the timed part, so this figure
      // includes building them. The loop stops at the first unit that fails.
      ok = store.storeReadings(YearOf("shop-" + std::to_string(unit) + "/COM3", kHoursInAYear, kHour)).ok();
    }
  });
  if (!Check(ok, "storing the fleet's year")) return 1;
  std::size_t loaded = 0;
  const double load = Timed([&] {
    const auto units = store.units();
    // Only the count is kept: each unit's readings are released before the next unit is loaded.
    for (const auto& unit : units.value()) loaded += store.readings(unit, {}).value().size();
  });
  if (!Check(loaded == std::size_t{kFleetUnits} * kHoursInAYear, "loading the fleet's year")) return 1;
  std::size_t periods = 0;
  const double processorBefore = ProcessorSeconds();
  const double byMonth = TimedReport(store, std::nullopt, rivo::report::PeriodLength::Month, periods);
  const double reportProcessor = ProcessorSeconds() - processorBefore;
  // The readings touch all 12 local months of 2024, so 100 units must give at least 1,200 unit
  // months.
  if (!Check(periods >= std::size_t{kFleetUnits} * 12, "the fleet's report by month")) return 1;
  std::printf("PostgreSQL, %d units hourly for a year (%zu readings):\n", kFleetUnits, loaded);
  std::printf("  stored, one import a unit   %8.3f s\n", import);
  std::printf("  loaded unit by unit         %8.3f s\n", load);
  std::printf("  report, all units by month  %8.3f s (%zu unit months; this program's processor time %.3f s)\n",
              byMonth, periods, reportProcessor);
  (void)admin.execute("DROP DATABASE " + database + " WITH (FORCE)");
  return 0;
}

}  // namespace

int main() {
  if (const int failed = SqliteYear(); failed != 0) return failed;
  const char* server = std::getenv("RIVO_TEST_POSTGRES");
  // Without a server named, the PostgreSQL part is skipped and the run still ends with 0, as the
  // SQLite part has succeeded by then.
  if (server == nullptr) {
    std::printf("PostgreSQL: not measured (run through scripts/postgres-for-tests.sh)\n");
    return 0;
  }
  return PostgresFleet(server);
}
