#pragma once

#include <optional>

#include "cli/ExitCode.h"
#include "cli/Invocation.h"
#include "cli/Run.h"
#include "core/device/DeviceState.h"
#include "core/ledger/LedgerRecords.h"

namespace rivo::cli {

struct Session;

// The subcommands of the ledger alone: no unit, no line.
ExitCode RunLedgerImport(const Invocation& invocation, Surroundings& around);
ExitCode RunLedgerExport(const Invocation& invocation, Surroundings& around);
ExitCode RunReport(const Invocation& invocation, Surroundings& around);

// For clear-counters and settle when a ledger exists (session.ledger): a full
// read stored before the change, so that no sale since the last log is lost
// (a read that does not count, or a ledger that refuses it, ends the command
// before anything is written); then the event with the reading after.
ExitCode StoreReadingBefore(Session& session, std::optional<ledger::UtcMilliseconds>& storedAt);
ExitCode StoreEventAfter(Session& session, ledger::EventKind kind, std::optional<ledger::UtcMilliseconds> before,
                         ledger::UtcMilliseconds eventTime, const DeviceState* after);

}  // namespace rivo::cli
