#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QStatusBar>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <filesystem>

#include "core/device/UnitReads.h"
#include "core/ledger/OpenLedger.h"
#include "core/ledger/ThisPc.h"
#include "core/ledger/UnitRecorder.h"
#include "tests/support/RowName.h"
#include "tests/support/WindowFixture.h"
#include "window/widgets/StringGrid.h"

namespace rivo::test {
namespace {

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;
using ledger::UtcMilliseconds;

// 2026-03-02 09:00 in Tokyo; the test's clock starts here and moves only
// when the test moves it (and by a millisecond each time it is read, so that
// readings taken back to back keep their own times).
constexpr UtcMilliseconds kStart = 1772409600000;
constexpr std::int32_t kTokyo = 9 * 3600;
constexpr UtcMilliseconds kMinute = 60 * 1000;
constexpr char kNotice[] = "売上台帳に記録できません.";

// The window against the simulated unit, recording into a ledger of the
// test's own folder, on a clock the test sets.
class LedgerRecordingTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(ledgerDir.isValid());
    ledgerFile = (fs::path(ledgerDir.path().toStdString()) / "ledger.sqlite").string();
    auto made = ledger::OpenLedger({ledger::LedgerKind::SqliteFile, ledgerFile});
    ASSERT_TRUE(made.ok()) << made.error().message;
  }

  // The ledger as the program opens it, and the window recording into it.
  void RecordIntoLedger() {
    mainWindow->RecordInto(ledger::OpenExistingLedger(ledgerFile, {}, ledger::HostSystem::Posix),
                           [this] { return ledger::StampedTime{now++, kTokyo}; });
  }

  [[nodiscard]] std::unique_ptr<ledger::LedgerStore> Reader() const {
    auto store = ledger::OpenLedger({ledger::LedgerKind::SqliteFile, ledgerFile}, {ledger::OpenMode::ExistingOnly});
    EXPECT_TRUE(store.ok()) << store.error().message;
    return store.ok() ? std::move(store.value()) : nullptr;
  }
  [[nodiscard]] std::vector<ledger::Reading> StoredReadings() const {
    auto readings = Reader()->readings(kUnitName, {});
    EXPECT_TRUE(readings.ok());
    return readings.ok() ? readings.value() : std::vector<ledger::Reading>{};
  }
  [[nodiscard]] std::vector<ledger::Event> StoredEvents() const {
    auto events = Reader()->events(kUnitName, {});
    EXPECT_TRUE(events.ok());
    return events.ok() ? events.value() : std::vector<ledger::Event>{};
  }

  // Enough ticks for at least one counter refresh.
  bool WaitForRefresh() { return WaitForTicks(kTicksPerRefresh + 1); }

  [[nodiscard]] QString StatusText() const { return View().StatusLine()->currentMessage(); }

  const std::string kUnitName = ledger::DefaultUnitName(ledger::ThisHostName(), "COM3");
  QTemporaryDir ledgerDir;
  std::string ledgerFile;
  UtcMilliseconds now = kStart;
};

TEST_F(LedgerRecordingTest, StoresWhatTheReadsReadOncePerInterval) {
  RecordIntoLedger();
  sim::UnitState state = BalancedUnit();
  state.salesCounter = {40, 7, 3, 1};
  ASSERT_NO_FATAL_FAILURE(StartAndConnect(state));

  // The connect's full read is the first reading.
  auto readings = StoredReadings();
  ASSERT_EQ(readings.size(), 1U);
  EXPECT_EQ(readings[0].port, "COM3");
  EXPECT_EQ(readings[0].utcOffsetSeconds, kTokyo);
  EXPECT_EQ(readings[0].state.salesCounter()[0], 40);
  EXPECT_EQ(readings[0].state.columnPrice()[0], UnitState().columnPrice[0]);

  // Refreshes within the interval store nothing.
  ChangeUnit([](sim::UnitState& unit) { unit.salesCounter[0] = 41; });
  ASSERT_TRUE(WaitForRefresh());
  now += 9 * kMinute;
  ASSERT_TRUE(WaitForRefresh());
  EXPECT_EQ(StoredReadings().size(), 1U);

  // Ten minutes after the first: the next refresh's figures.
  now += kMinute;
  ASSERT_TRUE(WaitForRefresh());
  readings = StoredReadings();
  ASSERT_EQ(readings.size(), 2U);
  EXPECT_GE(readings[1].time - readings[0].time, 10 * kMinute);
  EXPECT_EQ(readings[1].state.salesCounter()[0], 41);
  EXPECT_TRUE(std::ranges::equal(readings[1].state.columnPrice(), readings[0].state.columnPrice()));
  EXPECT_EQ(UnitState().salesCounter[0], 41);
}

TEST_F(LedgerRecordingTest, StoresNoReadingWhileARefreshReplyDoesNotCount) {
  RecordIntoLedger();
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  ASSERT_EQ(StoredReadings().size(), 1U);

  sim::Fault refusal;
  refusal.kind = sim::FaultKind::DeviceError;
  Unit().Faults().ForCommand("RVRC3", refusal);
  now += 10 * kMinute;
  ASSERT_TRUE(WaitForRefresh());
  ASSERT_TRUE(WaitForRefresh());
  EXPECT_EQ(StoredReadings().size(), 1U) << "a reading with a refused counter was stored";

  Unit().Faults().Clear();
  ASSERT_TRUE(WaitForRefresh());
  const auto readings = StoredReadings();
  ASSERT_EQ(readings.size(), 2U);
  EXPECT_EQ(readings[1].state.salesCounter()[2], UnitState().salesCounter[2]);
}

TEST_F(LedgerRecordingTest, CounterClearIsADeclaredEventBetweenReadingsBeforeAndAfter) {
  RecordIntoLedger();
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  ChangeUnit([](sim::UnitState& unit) { unit.salesCounter[1] = 9; });

  Run([this] { View().CounterClearButton()->click(); }, {Ok()});

  const auto events = StoredEvents();
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0].kind, ledger::EventKind::CountersCleared);
  ASSERT_TRUE(events[0].readingBefore.has_value());
  ASSERT_TRUE(events[0].readingAfter.has_value());
  const auto readings = StoredReadings();
  // The connect's reading, the one before the clear and the one after.
  ASSERT_EQ(readings.size(), 3U);
  EXPECT_EQ(readings[1].time, *events[0].readingBefore);
  EXPECT_EQ(readings[1].state.salesCounter()[1], 9);
  EXPECT_EQ(readings[2].time, *events[0].readingAfter);
  EXPECT_TRUE(std::ranges::equal(readings[2].state.salesCounter(), std::array{0, 0, 0, 0}));
  EXPECT_LE(*events[0].readingBefore, events[0].time);
  EXPECT_LE(events[0].time, *events[0].readingAfter);
  EXPECT_EQ(View().SalesGrid()->Cell(2, 2), u"0000"_s);
}

TEST_F(LedgerRecordingTest, RefusedCounterClearRecordsNoEvent) {
  RecordIntoLedger();
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  sim::Fault refusal;
  refusal.kind = sim::FaultKind::DeviceError;
  Unit().Faults().ForCommand("RVZ0", refusal);

  Run([this] { View().CounterClearButton()->click(); }, {Ok()});

  EXPECT_TRUE(StoredEvents().empty());
}

struct MatchingRow {
  const char* name;
  Answer refillAnswer;
  ledger::EventKind recorded;
};

class ChangeMatchingRecorded : public LedgerRecordingTest, public testing::WithParamInterface<MatchingRow> {};

TEST_P(ChangeMatchingRecorded, WithTheReadingsBeforeAndAfter) {
  RecordIntoLedger();
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());

  Run([this] { View().ChangeMatchingButton()->click(); }, {Ok(), GetParam().refillAnswer});

  const auto events = StoredEvents();
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0].kind, GetParam().recorded);
  const auto readings = StoredReadings();
  ASSERT_EQ(readings.size(), 3U);
  EXPECT_EQ(events[0].readingBefore, readings[1].time);
  EXPECT_EQ(events[0].readingAfter, readings[2].time);
  EXPECT_EQ(readings[2].state.changeMatchCount(), UnitState().changeMatchCount);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ChangeMatchingRecorded,
    testing::Values(MatchingRow{"Refilled", Ok(), ledger::EventKind::ChangeMatchingWithRefill},
                    MatchingRow{"NotRefilled", Cancel(), ledger::EventKind::ChangeMatching}),
    rivo::test::RowName());

// Root passes file permissions by CAP_DAC_OVERRIDE: the test's thread, where
// the window opens and writes its ledger, lays it and its reading twin down
// while it runs, so that a read-only ledger is read-only for root too.
class WithoutPermissionOverride {
 public:
  WithoutPermissionOverride() {
    if (::geteuid() != 0) return;
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
    lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
  }
  ~WithoutPermissionOverride() {
    if (lowered_) static_cast<void>(::syscall(SYS_capset, &header_, saved_));
  }
  WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
  WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

  [[nodiscard]] bool Binding() const { return ::geteuid() != 0 || lowered_; }

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
};

TEST_F(LedgerRecordingTest, ReadOnlyLedgerIsSaidOnceWhilePollingGoesOn) {
  const std::int64_t before = StoredReadings().size();
  fs::permissions(ledgerFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(ledgerDir.path().toStdString(), fs::perms::owner_read | fs::perms::owner_exec);
  const WithoutPermissionOverride asAnyUser;
  ASSERT_TRUE(asAnyUser.Binding()) << "cannot make the ledger read-only for this user";
  RecordIntoLedger();
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());

  // The first tick after the failed write carries the notice after the unit's state.
  ASSERT_TRUE(WaitForTicks(1));
  EXPECT_EQ(StatusText(), u"通常状態です. "_s + QString::fromUtf8(kNotice));

  // Polling goes on; the notice goes once it has been shown a while, and a
  // later failed write does not bring it back.
  now += 10 * kMinute;
  ASSERT_TRUE(WaitForRefresh());
  EXPECT_EQ(StatusText(), u"通常状態です."_s);
  now += 10 * kMinute;
  ASSERT_TRUE(WaitForRefresh());
  EXPECT_EQ(StatusText(), u"通常状態です."_s);
  EXPECT_TRUE(View().Connected());

  fs::permissions(ledgerDir.path().toStdString(), fs::perms::owner_all);
  fs::permissions(ledgerFile, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(static_cast<std::int64_t>(StoredReadings().size()), before);
}

TEST_F(LedgerRecordingTest, NamedLedgerThatIsNotThereIsSaidInTheStatusLine) {
  mainWindow->RecordInto(ledger::OpenExistingLedger(ledgerFile + ".missing", {}, ledger::HostSystem::Posix),
                         [this] { return ledger::StampedTime{now++, kTokyo}; });
  ASSERT_NO_FATAL_FAILURE(StartAndConnect());
  ASSERT_TRUE(WaitForTicks(1));
  EXPECT_EQ(StatusText(), u"通常状態です. "_s + QString::fromUtf8(kNotice));
  EXPECT_FALSE(fs::exists(ledgerFile + ".missing"));
}

}  // namespace
}  // namespace rivo::test
