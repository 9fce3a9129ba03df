#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/device/DeviceState.h"
#include "core/ledger/LedgerPlace.h"
#include "core/ledger/LedgerStore.h"
#include "core/ledger/LedgerTime.h"

namespace rivo::ledger {

// How often a program that stays connected stores a reading of what it read
// anyway: often enough that a day's report has its steps, seldom enough that
// a year of an open window stays small.
inline constexpr std::chrono::milliseconds kStandingReadingInterval = std::chrono::minutes(10);

// How long a program that records while it serves the operator waits for
// another program holding the ledger: a reading of a job started at the same
// moment lands in far less, and the operator does not notice the wait.
inline constexpr std::chrono::milliseconds kStandingBusyTimeout = std::chrono::milliseconds(250);

// The ledger a program records into that never makes one: the place named by
// --ledger or RIVO_LEDGER, which must open, or the default file when it is
// there. No store, and no error, when neither is named and there is no
// default file.
[[nodiscard]] StoreResult<std::unique_ptr<LedgerStore>> OpenExistingLedger(const std::optional<std::string>& option,
                                                                           const PlaceEnvironment& environment,
                                                                           HostSystem host);

// The version text as a reading keeps it, as rivo-cli keeps it: the "RVV"
// payload without the blanks at its end, decoded from Shift-JIS.
[[nodiscard]] std::string VersionTextOfReading(std::string_view payload);

// The present moment as the ledger keeps it; tests set their own.
using LedgerClock = std::function<StampedTime()>;

// The unit the readings come from, known once connected.
struct RecordedUnit {
  std::string unit;         // "shop-pc/COM3"
  std::string port;         // "COM3"
  std::string versionText;  // the "RVV" payload as UTF-8
};

// Keeps a ledger for a program that stays connected to a unit (the window):
// readings of what it read anyway, at most one per interval, and the events
// it caused with the readings before and after. A write that fails never
// stops the program: it is kept as a fault that the program reports once.
class UnitRecorder {
 public:
  UnitRecorder(std::unique_ptr<LedgerStore> store, LedgerClock clock,
               std::chrono::milliseconds interval = kStandingReadingInterval);
  // A ledger that was named but could not be opened: nothing is stored, and
  // why is the first fault.
  UnitRecorder(StoreError unopened, LedgerClock clock);

  // A connection to `unit`: its first whole reading is stored at once.
  void Connected(RecordedUnit unit);

  // A whole reading the program read anyway: stored when the interval has
  // passed since the last one stored.
  void Offer(const DeviceState& state);

  // A whole reading stored now, whatever the interval: the reading before an
  // event. Its time, or no value when it was not stored.
  [[nodiscard]] std::optional<UtcMilliseconds> StoreNow(const DeviceState& state);

  // An event at `at`, with the reading after it (stored first) when there is
  // a whole one.
  void RecordEvent(EventKind kind, std::optional<UtcMilliseconds> before, StampedTime at,
                   const std::optional<DeviceState>& after);

  [[nodiscard]] StampedTime Now() const { return clock_(); }

  // The first write that failed, the first time it is asked for; afterwards
  // no value, however many fail: the program says so once.
  [[nodiscard]] std::optional<StoreError> TakeFirstFault();

 private:
  [[nodiscard]] Reading ReadingAt(StampedTime at, const DeviceState& state) const;
  [[nodiscard]] bool Stored(const StoreError* error);

  std::unique_ptr<LedgerStore> store_;
  LedgerClock clock_;
  std::chrono::milliseconds interval_;
  RecordedUnit unit_;
  std::optional<UtcMilliseconds> lastStored_;
  std::optional<StoreError> firstFault_;
  bool faultTaken_ = false;
};

}  // namespace rivo::ledger
