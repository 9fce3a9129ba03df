#pragma once

#include <chrono>
#include <memory>

#include "core/ledger/LedgerPlace.h"
#include "core/ledger/LedgerStore.h"

namespace rivo::ledger {

// How long a write waits for another program that holds the ledger before it
// gives up with StoreFault::Busy: long enough for any one reading of a job
// started at the same minute, short enough for cron.
inline constexpr std::chrono::milliseconds kBusyTimeout = std::chrono::seconds(10);

enum class OpenMode {
  CreateIfMissing,  // log, import: a new ledger is made (owner-only on POSIX)
  ExistingOnly,     // clear-counters, settle, report, export: never make one
};

struct OpenOptions {
  OpenMode mode = OpenMode::CreateIfMissing;
  std::chrono::milliseconds busyTimeout = kBusyTimeout;
};

// Opens the ledger at the place and brings its layout up to this program's
// (numbered migrations, one transaction each). A ledger written by a newer
// program is refused with StoreFault::NewerSchema.
[[nodiscard]] StoreResult<std::unique_ptr<LedgerStore>> OpenLedger(const LedgerPlace& place,
                                                                   const OpenOptions& options = {});

}  // namespace rivo::ledger
