#include "cli/LedgerAccess.h"

#include <chrono>

#include "cli/Platform.h"

namespace rivo::cli {

ledger::StoreResult<std::unique_ptr<ledger::LedgerStore>> OpenInvocationLedger(const Invocation& invocation,
                                                                                ledger::OpenMode mode) {
  auto place = ledger::ChooseLedgerPlace(invocation.ledgerPlace, ledger::EnvironmentOfThisProcess(),
                                         ledger::ThisHostSystem());
  if (!place.ok()) return place.error();
  return ledger::OpenLedger(place.value(), {mode, ledger::kBusyTimeout});
}

std::string UnitNameOf(const Invocation& invocation, const std::string& port) {
  if (invocation.unitName) return *invocation.unitName;
  return HostName() + "/" + port;
}

ledger::UtcMilliseconds NowForLedger() {
  return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now())
      .time_since_epoch()
      .count();
}

ledger::Reading ReadingNow(const std::string& unit, const FoundUnit& found, const DeviceState& state) {
  return {unit,       NowForLedger(),    static_cast<std::int32_t>(LocalTimeNow().offsetSeconds),
          found.port, found.versionText, state};
}

}  // namespace rivo::cli
