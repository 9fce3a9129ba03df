/*
 * Turns a parsed command line, the present time and a device state into what the ledger takes: an
 * open store, a unit name, a timestamp and a complete reading.
 */
#include "cli/LedgerAccess.h"

#include "core/ledger/ThisPc.h"

namespace rivo::cli {

ledger::StoreResult<std::unique_ptr<ledger::LedgerStore>> OpenInvocationLedger(const Invocation& invocation,
                                                                                ledger::OpenMode mode) {
  auto place = ledger::ChooseLedgerPlace(invocation.ledgerPlace, ledger::EnvironmentOfThisProcess(),
                                         ledger::ThisHostSystem());
  // A place that cannot be chosen ends here with its own error, so OpenLedger runs only on a
  // chosen place.
  if (!place.ok()) return place.error();
  return ledger::OpenLedger(place.value(), {mode, ledger::kBusyTimeout});
}

std::string UnitNameOf(const Invocation& invocation, const std::string& port) {
  if (invocation.unitName) return *invocation.unitName;
  return ledger::DefaultUnitName(ledger::ThisHostName(), port);
}

ledger::UtcMilliseconds NowForLedger() { return ledger::NowStamped().time; }

ledger::Reading ReadingNow(const std::string& unit, const FoundUnit& found, const DeviceState& state) {
  // One call gives time and offset together, so both describe the same moment.
  const ledger::StampedTime now = ledger::NowStamped();
  return {unit, now.time, now.utcOffsetSeconds, found.port, found.versionText, state};
}

}  // namespace rivo::cli
