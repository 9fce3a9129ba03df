/*
 * Builds reports with ReportFromLedger from a SQLite ledger in a temporary folder and checks the
 * sales they show. Before each test the fixture stores four readings of one unit and a declared
 * clear of its counters. The readings hold running counters, so an expected count is the
 * difference between neighbouring readings, and the clear splits the 3rd into a part before it and
 * a part after it.
 */
#include "core/ledger/LedgerReport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/ledger/OpenLedger.h"
#include "core/report/LocalCalendar.h"
#include "tests/support/PtyPeer.h"

namespace rivo::ledger {
namespace {

// Used for the readings and for the report's zone alike, so At(day, 0) falls exactly on a day
// boundary of the report.
constexpr std::int32_t kTokyo = 9 * 3600;
const report::FixedOffsetZone kZone(kTokyo);

// Takes local Tokyo time in December 2026: At(2, 0) is 15:00 UTC on the 1st.
[[nodiscard]] UtcMilliseconds At(int day, int hour) {
  return report::MomentAt({2026, 12, day, hour, 0, 0}, kTokyo);
}

// Column 1 at 100 yen having sold `sold` since the counters were last cleared.
[[nodiscard]] Reading Sold(const std::string& unit, UtcMilliseconds time, int sold) {
  Reading reading;
  reading.unit = unit;
  reading.time = time;
  reading.utcOffsetSeconds = kTokyo;
  reading.port = "COM3";
  reading.versionText = "RIVO Ver2.10";
  reading.state.columnPrice()[0] = 100;
  reading.state.salesCounter()[0] = sold;
  // Kept in step with the counter, so 15 sold at 100 yen reads 1500 in total.
  reading.state.totalSales() = sold * 100;
  reading.state.firmwareVersion() = 210;
  return reading;
}

class LedgerReport : public testing::Test {
 protected:
  void SetUp() override {
    auto opened = OpenLedger({LedgerKind::SqliteFile, (dir_.Path() / "ledger.sqlite").string()});
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    store_ = std::move(opened).value();
    // The counter runs 10, 15, 18 and then 2, which gives steps of 5 and 3 before the fall on the
    // 3rd.
    ASSERT_TRUE(store_
                    ->storeReadings(std::vector<Reading>{Sold("shop/COM3", At(1, 10), 10), Sold("shop/COM3", At(2, 10), 15),
                                                         Sold("shop/COM3", At(3, 10), 18),
                                                         Sold("shop/COM3", At(3, 18), 2)})
                    .ok());
    // Our clear at noon on the 3rd: the 2 after it are sales, not a fall.
    ASSERT_TRUE(store_->storeEvent({"shop/COM3", At(3, 12), kTokyo, EventKind::CountersCleared, At(3, 10), At(3, 12)})
                    .ok());
  }

  // Declared before store_, so it is destroyed after it and the store goes before its folder does.
  test::TempDir dir_;
  std::unique_ptr<LedgerStore> store_;
};

TEST_F(LedgerReport, CountsTheStepIntoTheRangeAndTheDeclaredClear) {
  // The range opens at midnight on the 2nd and has no end.
  const auto made = ReportFromLedger(*store_, {"shop/COM3", report::PeriodLength::Day, {At(2, 0), std::nullopt}},
                                     kZone);
  ASSERT_TRUE(made.ok()) << made.error().message;
  ASSERT_EQ(made.value().units.size(), 1U);
  const auto& periods = made.value().units[0].periods;
  ASSERT_EQ(periods.size(), 2U);
  // The 2nd: the 5 sold since the reading on the 1st, which is before the range.
  EXPECT_EQ(periods[0].period.start.utc, At(2, 0));
  EXPECT_EQ(periods[0].columns[0].count, 5);
  EXPECT_EQ(periods[0].columns[0].yen, 500);
  // The 3rd: 3 before the clear, 2 after it, the clear marked as ours.
  EXPECT_EQ(periods[1].columns[0].count, 3 + 2);
  EXPECT_TRUE(std::any_of(periods[1].marks.begin(), periods[1].marks.end(),
                          [](const report::Mark& mark) { return mark.kind == report::MarkKind::Declared; }));
  // A report on one named unit carries no fleet total.
  EXPECT_FALSE(made.value().fleet.has_value());
}

TEST_F(LedgerReport, EveryUnitWithTheFleetsTotal) {
  // The first reading, at 0, only gives the starting point; the second makes the 4 sold.
  ASSERT_TRUE(store_->storeReadings(std::vector<Reading>{Sold("kiosk/COM1", At(2, 9), 0), Sold("kiosk/COM1", At(2, 20), 4)})
                  .ok());
  const auto made = ReportFromLedger(*store_, {std::nullopt, report::PeriodLength::Month, {}}, kZone);
  ASSERT_TRUE(made.ok()) << made.error().message;
  ASSERT_EQ(made.value().units.size(), 2U);
  // Stored last but listed first: the units are expected in name order.
  EXPECT_EQ(made.value().units[0].unit, "kiosk/COM1");
  EXPECT_EQ(made.value().units[0].count, 4);
  // The 10 on the very first reading count for nothing, as no earlier reading exists to subtract:
  // 15 - 10, 18 - 15, then 2 after the clear.
  EXPECT_EQ(made.value().units[1].count, 5 + 3 + 2);
  ASSERT_TRUE(made.value().fleet.has_value());
  EXPECT_EQ(made.value().fleet->count, 4 + 5 + 3 + 2);
  EXPECT_EQ(made.value().fleet->yen, (4 + 5 + 3 + 2) * 100);
}

}  // namespace
}  // namespace rivo::ledger
