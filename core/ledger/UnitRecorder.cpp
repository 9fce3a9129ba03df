/*
 * Opens a ledger that already exists and writes a connected unit's readings and events to it.
 * Offer holds readings back by the time of the last one stored; StoreNow does the writing for it
 * and for RecordEvent. Errors from these writes pass through Stored, which keeps the first for
 * TakeFirstFault. Connected must come first, since records take the unit's name from unit_.
 */
#include "core/ledger/UnitRecorder.h"

#include <utility>

#include "core/ledger/OpenLedger.h"
#include "core/text/ShiftJisText.h"

namespace rivo::ledger {

StoreResult<std::unique_ptr<LedgerStore>> OpenExistingLedger(const std::optional<std::string>& option,
                                                              const PlaceEnvironment& environment, HostSystem host) {
  const bool named = option.has_value() || !environment.rivoLedger.empty();
  const auto place = ChooseLedgerPlace(option, environment, host);
  if (!place.ok()) {
    if (named) return place.error();
    return std::unique_ptr<LedgerStore>();
  }
  auto store = OpenLedger(place.value(), {OpenMode::ExistingOnly, kStandingBusyTimeout});
  // Only a missing default file counts as having no ledger; a busy or damaged one still comes back
  // as an error.
  if (!store.ok() && !named && store.error().fault == StoreFault::Missing) return std::unique_ptr<LedgerStore>();
  return store;
}

std::string VersionTextOfReading(std::string_view payload) {
  // For "1.02  " the last non-blank is at index 3, so 4 bytes are kept; a payload of blanks alone
  // gives npos and an empty text.
  const auto last = payload.find_last_not_of(' ');
  return ShiftJisToUtf8(payload.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

UnitRecorder::UnitRecorder(std::unique_ptr<LedgerStore> store, LedgerClock clock, std::chrono::milliseconds interval)
    : store_(std::move(store)), clock_(std::move(clock)), interval_(interval) {}

// store_ stays null here, which makes StoreNow and RecordEvent return before writing.
UnitRecorder::UnitRecorder(StoreError unopened, LedgerClock clock)
    : clock_(std::move(clock)), interval_(kStandingReadingInterval), firstFault_(std::move(unopened)) {}

void UnitRecorder::Connected(RecordedUnit unit) {
  unit_ = std::move(unit);
  lastStored_.reset();
}

void UnitRecorder::Offer(const DeviceState& state) {
  const StampedTime now = clock_();
  if (lastStored_ && now.time - *lastStored_ < interval_.count()) return;
  static_cast<void>(StoreNow(state));
}

std::optional<UtcMilliseconds> UnitRecorder::StoreNow(const DeviceState& state) {
  if (!store_) return std::nullopt;
  const Reading reading = ReadingAt(clock_(), state);
  const auto stored = store_->storeReading(reading);
  if (!Stored(stored.ok() ? nullptr : &stored.error())) return std::nullopt;
  // Set only after a successful write, so a failed one leaves the next Offer free to try again.
  lastStored_ = reading.time;
  return reading.time;
}

void UnitRecorder::RecordEvent(EventKind kind, std::optional<UtcMilliseconds> before, StampedTime at,
                               const std::optional<DeviceState>& after) {
  if (!store_) return;
  Event event{unit_.unit, at.time, at.utcOffsetSeconds, kind, before, std::nullopt};
  // If this reading fails, readingAfter stays empty and the event is still stored.
  if (after) event.readingAfter = StoreNow(*after);
  const auto stored = store_->storeEvent(event);
  static_cast<void>(Stored(stored.ok() ? nullptr : &stored.error()));
}

std::optional<StoreError> UnitRecorder::TakeFirstFault() {
  if (faultTaken_ || !firstFault_) return std::nullopt;
  faultTaken_ = true;
  return firstFault_;
}

Reading UnitRecorder::ReadingAt(StampedTime at, const DeviceState& state) const {
  return {unit_.unit, at.time, at.utcOffsetSeconds, unit_.port, unit_.versionText, state};
}

bool UnitRecorder::Stored(const StoreError* error) {
  if (error == nullptr) return true;
  if (!firstFault_) firstFault_ = *error;
  return false;
}

}  // namespace rivo::ledger
