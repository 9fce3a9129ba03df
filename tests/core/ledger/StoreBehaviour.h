/*
 * Checks the contract of a ledger store through its public interface only: what is stored comes
 * back equal, in time order, once, and per unit. The fixture owns one Kind, so each open() in a
 * test reaches the same place, and tests open it several times to see what was really kept rather
 * than what one store object remembers. Other tests cover the open modes, a ledger with a higher
 * schema version and two threads writing through separate stores. A new test must also be named in
 * the registration list at the end.
 */
#pragma once

// What every ledger store does, whatever keeps it: instantiated once per store
// with a Kind that gives a fresh, empty place for each test:
//   struct Kind {
//     ledger::LedgerPlace place() const;        // the same place for the whole test
//     void setSchemaVersion(int version);       // as a newer program would leave it
//     static constexpr ledger::SqlDialect kDialect;
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(Sqlite, StoreBehaviour, SqliteKind);

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "core/ledger/LedgerSchema.h"
#include "core/ledger/OpenLedger.h"
#include "tests/core/ledger/SampleReadings.h"

namespace rivo::test {

template <typename Kind>
class StoreBehaviour : public testing::Test {
 protected:
  // A failure is recorded here but does not stop the caller, which gets a null pointer. Tests
  // therefore follow with ASSERT_TRUE on the store before using it.
  [[nodiscard]] std::unique_ptr<ledger::LedgerStore> open(ledger::OpenMode mode = ledger::OpenMode::CreateIfMissing) {
    auto opened = ledger::OpenLedger(kind_.place(), ledger::OpenOptions{mode, ledger::kBusyTimeout});
    EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error().message);
    return opened.ok() ? std::move(opened).value() : nullptr;
  }

  // Keeps the order of the readings, so comparing the result with a list checks both the selection
  // and the sorting.
  [[nodiscard]] static std::vector<ledger::UtcMilliseconds> timesOf(const std::vector<ledger::Reading>& readings) {
    std::vector<ledger::UtcMilliseconds> times;
    for (const auto& reading : readings) times.push_back(reading.time);
    return times;
  }

  // GoogleTest builds a new fixture for each test, so no test sees another's ledger.
  Kind kind_;
};

TYPED_TEST_SUITE_P(StoreBehaviour);

TYPED_TEST_P(StoreBehaviour, KeepsEveryFieldOfAReading) {
  // The fixture is a base that depends on the type parameter, so its members are found only
  // through this->.
  auto store = this->open();
  ASSERT_TRUE(store);
  auto reading = SampleReading("店舗-pc/COM3", 1'765'000'000'123, 7);
  // The offset is -12,600 seconds, which covers a negative value that is not a whole number of
  // hours.
  reading.utcOffsetSeconds = -(3 * 3600 + 30 * 60);
  // Quotes, a comma and a non-ASCII letter would show text that was pasted into a statement or
  // converted on the way.
  reading.versionText = "RIVO Ver2.10 \"β\", 2";
  ASSERT_TRUE(store->storeReading(reading).ok());

  // The first store is still open, so the reading has to be visible to a second one, not just to
  // its writer.
  auto reopened = this->open();
  ASSERT_TRUE(reopened);
  const auto loaded = reopened->readings(reading.unit, {});
  ASSERT_TRUE(loaded.ok()) << loaded.error().message;
  ASSERT_EQ(loaded.value().size(), 1U);
  EXPECT_EQ(loaded.value()[0], reading);
}

TYPED_TEST_P(StoreBehaviour, LoadsOneUnitInTimeOrderWithinTheRange) {
  auto store = this->open();
  ASSERT_TRUE(store);
  // Stored out of time order, with another unit's reading at 2500 in the middle, so neither
  // insertion order nor a missing unit filter can pass.
  const std::vector<ledger::Reading> stored = {
      SampleReading("shop/COM3", 3000, 3), SampleReading("shop/COM3", 1000, 1), SampleReading("shop/COM3", 2000, 2),
      SampleReading("shop/COM3", 4000, 4), SampleReading("other/COM1", 2500, 5)};
  const auto added = store->storeReadings(stored);
  ASSERT_TRUE(added.ok()) << added.error().message;
  EXPECT_EQ(added.value(), stored.size());

  const auto all = store->readings("shop/COM3", {});
  ASSERT_TRUE(all.ok());
  EXPECT_EQ(this->timesOf(all.value()), (std::vector<ledger::UtcMilliseconds>{1000, 2000, 3000, 4000}));
  // From included, to excluded.
  const auto some = store->readings("shop/COM3", {.from = 2000, .to = 4000});
  ASSERT_TRUE(some.ok());
  EXPECT_EQ(this->timesOf(some.value()), (std::vector<ledger::UtcMilliseconds>{2000, 3000}));
  // The whole reading is compared, as a matching time alone would not show slots taken from
  // another row.
  EXPECT_EQ(some.value()[0], stored[2]);
  // An unknown unit gives an empty list, not an error.
  const auto none = store->readings("nobody/COM9", {});
  ASSERT_TRUE(none.ok());
  EXPECT_TRUE(none.value().empty());
  // Where a report from 2500 begins: the unit's reading before, not another unit's.
  const auto before = store->readingBefore("shop/COM3", 2500);
  ASSERT_TRUE(before.ok()) << before.error().message;
  EXPECT_EQ(before.value(), stored[2]);
  // "Before" is strict: asking at 2000 gives the reading at 1000, and asking at 1000, the
  // earliest, gives an empty optional rather than an error.
  EXPECT_EQ(store->readingBefore("shop/COM3", 2000).value(), stored[1]);
  EXPECT_EQ(store->readingBefore("shop/COM3", 1000).value(), std::nullopt);
}

TYPED_TEST_P(StoreBehaviour, TheSameReadingTwiceAddsNothing) {
  auto store = this->open();
  ASSERT_TRUE(store);
  const auto first = SampleReading("shop/COM3", 1000, 1);
  ASSERT_EQ(store->storeReading(first).value(), ledger::Stored::Added);
  ASSERT_EQ(store->storeReading(first).value(), ledger::Stored::AlreadyThere);
  // A batch holding it again, a new one and the new one twice.
  const std::vector<ledger::Reading> batch = {first, SampleReading("shop/COM3", 2000, 2),
                                              SampleReading("shop/COM3", 2000, 2)};
  const auto added = store->storeReadings(batch);
  ASSERT_TRUE(added.ok()) << added.error().message;
  // Of the three, the first is already stored and the two at 2000 are one reading, so only 1 is
  // counted as added.
  EXPECT_EQ(added.value(), 1U);
  EXPECT_EQ(this->timesOf(store->readings("shop/COM3", {}).value()),
            (std::vector<ledger::UtcMilliseconds>{1000, 2000}));
}

TYPED_TEST_P(StoreBehaviour, ALargeImportLandsWhole) {
  auto store = this->open();
  ASSERT_TRUE(store);
  std::vector<ledger::Reading> readings;
  for (int n = 0; n < 1234; ++n) readings.push_back(SampleReading("shop/COM3", n, n));
  // Reading 700 becomes a copy of reading 10, which leaves nothing at time 700 and 1,233 distinct
  // readings out of 1,234.
  readings[700] = readings[10];  // far apart: in different statements where a store splits a large write
  const auto added = store->storeReadings(readings);
  ASSERT_TRUE(added.ok()) << added.error().message;
  EXPECT_EQ(added.value(), 1233U);
  const auto loaded = store->readings("shop/COM3", {});
  ASSERT_EQ(loaded.value().size(), 1233U);
  // Past the gap at 700 each reading moves down one place, so index 1000 holds the reading made as
  // number 1001.
  EXPECT_EQ(loaded.value()[1000], readings[1001]);
}

TYPED_TEST_P(StoreBehaviour, KeepsEventsWithTheReadingsAroundThem) {
  auto store = this->open();
  ASSERT_TRUE(store);
  // This event and the next share unit and time and differ in kind. Both must be added, so the
  // kind is part of what makes an event the same.
  const ledger::Event cleared{"shop/COM3", 5000, 3600, ledger::EventKind::CountersCleared, 4990, 5010};
  const ledger::Event settled{"shop/COM3", 5000, 3600, ledger::EventKind::ChangeMatchingWithRefill, std::nullopt,
                              std::nullopt};
  // Only the last of the two optional times is set, which shows whether each is kept empty or
  // filled on its own.
  const ledger::Event applied{"shop/COM3", 9000, 0, ledger::EventKind::SettingsApplied, std::nullopt, 9001};
  const ledger::Event elsewhere{"other/COM1", 6000, 0, ledger::EventKind::ChangeMatching, std::nullopt,
                                std::nullopt};
  // The latest event goes in first, so the order read back cannot be the order of storing.
  for (const auto& event : {applied, settled, cleared, elsewhere}) {
    const auto stored = store->storeEvent(event);
    ASSERT_TRUE(stored.ok()) << stored.error().message;
    EXPECT_EQ(stored.value(), ledger::Stored::Added);
  }
  EXPECT_EQ(store->storeEvent(cleared).value(), ledger::Stored::AlreadyThere);

  const auto loaded = store->events("shop/COM3", {.from = 0, .to = 9000});
  ASSERT_TRUE(loaded.ok()) << loaded.error().message;
  // The end of the range is excluded, which drops the event at 9000, and the one at 6000 belongs
  // to another unit.
  ASSERT_EQ(loaded.value().size(), 2U);
  // Same time: in the order of their kinds' names.
  EXPECT_EQ(loaded.value()[0], settled);
  EXPECT_EQ(loaded.value()[1], cleared);
  EXPECT_EQ(store->events("shop/COM3", {}).value().back(), applied);
}

TYPED_TEST_P(StoreBehaviour, ListsEveryUnitOnce) {
  auto store = this->open();
  ASSERT_TRUE(store);
  // An empty ledger has an empty list of units, which is not an error.
  ASSERT_TRUE(store->units().ok());
  EXPECT_TRUE(store->units().value().empty());
  ASSERT_TRUE(store->storeReadings(std::vector<ledger::Reading>{SampleReading("b-shop/COM3", 1),
                                                                SampleReading("b-shop/COM3", 2),
                                                                SampleReading("a-shop/COM1", 1)})
                  .ok());
  ASSERT_TRUE(store->storeEvent(ledger::Event{"c-only-event/COM2", 1, 0, ledger::EventKind::CountersCleared,
                                                 std::nullopt, std::nullopt}).ok());
  // The list is sorted by name, although b-shop was stored first, and includes a unit that has an
  // event but no readings.
  EXPECT_EQ(store->units().value(), (std::vector<std::string>{"a-shop/COM1", "b-shop/COM3", "c-only-event/COM2"}));
}

TYPED_TEST_P(StoreBehaviour, NeverMakesALedgerWhenOnlyAnExistingOneWillDo) {
  // OpenLedger is called directly because the fixture's open() would record the expected refusal
  // as a test failure.
  auto opened = ledger::OpenLedger(this->kind_.place(), ledger::OpenOptions{ledger::OpenMode::ExistingOnly, ledger::kBusyTimeout});
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(opened.error().fault, ledger::StoreFault::Missing);
  EXPECT_NE(opened.error().message.find("no ledger"), std::string::npos) << opened.error().message;
  // Still none after the refusal.
  ASSERT_FALSE(ledger::OpenLedger(this->kind_.place(), ledger::OpenOptions{ledger::OpenMode::ExistingOnly, ledger::kBusyTimeout}).ok());

  // Once the default mode has made the ledger, the mode refused above must open it.
  ASSERT_TRUE(this->open());
  EXPECT_TRUE(this->open(ledger::OpenMode::ExistingOnly));
}

TYPED_TEST_P(StoreBehaviour, RefusesALedgerOfANewerProgram) {
  // The ledger has to exist before its version can be raised, and this temporary store is gone
  // again by the next line.
  ASSERT_TRUE(this->open());
  this->kind_.setSchemaVersion(ledger::SchemaVersion(TypeParam::kDialect) + 1);
  const auto opened = ledger::OpenLedger(this->kind_.place());
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(opened.error().fault, ledger::StoreFault::NewerSchema);
  EXPECT_NE(opened.error().message.find("newer"), std::string::npos) << opened.error().message;
  // The message must name the layout found in the ledger, one above the number this program knows.
  EXPECT_NE(opened.error().message.find("layout " + std::to_string(ledger::SchemaVersion(TypeParam::kDialect) + 1)), std::string::npos)
      << opened.error().message;
}

TYPED_TEST_P(StoreBehaviour, TwoWritersAtOnceBothLand) {
  ASSERT_TRUE(this->open());  // made once, as the first log of a new ledger would
  constexpr int kReadingsEach = 40;
  // One entry for each thread, and the vector is never resized, so the threads need no lock. The
  // main thread reads it only after both joins.
  std::vector<std::string> failures(2);
  auto writer = [&](int which) {
    auto opened = ledger::OpenLedger(this->kind_.place());
    if (!opened.ok()) {
      failures[static_cast<std::size_t>(which)] = opened.error().message;
      return;
    }
    for (int n = 0; n < kReadingsEach; ++n) {
      // Writer 0 stores the even times 0 to 78 and writer 1 the odd times 1 to 79. They never
      // collide, so anything but Added is a failure.
      const auto stored = opened.value()->storeReading(SampleReading("shop/COM3", n * 2 + which, n));
      if (!stored.ok() || stored.value() != ledger::Stored::Added) {
        failures[static_cast<std::size_t>(which)] = stored.ok() ? "not added" : stored.error().message;
        return;
      }
    }
  };
  std::thread first(writer, 0);
  std::thread second(writer, 1);
  first.join();
  second.join();
  EXPECT_EQ(failures, (std::vector<std::string>{"", ""}));
  auto store = this->open();
  ASSERT_TRUE(store);
  const auto times = this->timesOf(store->readings("shop/COM3", {}).value());
  ASSERT_EQ(times.size(), 2U * kReadingsEach);
  // With 80 readings in time order, entry n must hold time n; a lost or repeated write would shift
  // the rest.
  for (std::size_t n = 0; n < times.size(); ++n) EXPECT_EQ(times[n], static_cast<ledger::UtcMilliseconds>(n));
}

// GoogleTest reports an error for a test of this suite that is defined but not listed here.
REGISTER_TYPED_TEST_SUITE_P(StoreBehaviour, KeepsEveryFieldOfAReading, LoadsOneUnitInTimeOrderWithinTheRange,
                            TheSameReadingTwiceAddsNothing, ALargeImportLandsWhole, KeepsEventsWithTheReadingsAroundThem, ListsEveryUnitOnce,
                            NeverMakesALedgerWhenOnlyAnExistingOneWillDo, RefusesALedgerOfANewerProgram,
                            TwoWritersAtOnceBothLand);

}  // namespace rivo::test
