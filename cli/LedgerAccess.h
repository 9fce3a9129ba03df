#pragma once

#include <memory>
#include <string>

#include "cli/FindUnit.h"
#include "cli/Invocation.h"
#include "core/device/DeviceState.h"
#include "core/ledger/LedgerRecords.h"
#include "core/ledger/OpenLedger.h"

namespace rivo::cli {

// The ledger the command line names: --ledger, else RIVO_LEDGER, else the
// default file of this user.
[[nodiscard]] ledger::StoreResult<std::unique_ptr<ledger::LedgerStore>> OpenInvocationLedger(
    const Invocation& invocation, ledger::OpenMode mode);

// --unit NAME, else this PC's name and the port ("shop-pc/COM3"), so that one
// ledger can hold a fleet.
[[nodiscard]] std::string UnitNameOf(const Invocation& invocation, const std::string& port);

// The present moment as the ledger keeps it.
[[nodiscard]] ledger::UtcMilliseconds NowForLedger();

// A full read as the ledger keeps it, taken now.
[[nodiscard]] ledger::Reading ReadingNow(const std::string& unit, const FoundUnit& found, const DeviceState& state);

}  // namespace rivo::cli
