#pragma once

#include <memory>
#include <string>

#include "core/ledger/LedgerStore.h"
#include "core/ledger/OpenLedger.h"

namespace rivo::ledger {

// The ledger as one SQLite file: WAL so that readers never wait for a writer,
// a busy time-out so that two jobs at once both land, full sync so that a
// reading reported stored survives a power loss, one BEGIN IMMEDIATE
// transaction per write.
// `path` is UTF-8, as SQLite takes it on every system.
[[nodiscard]] StoreResult<std::unique_ptr<LedgerStore>> OpenSqliteLedger(const std::string& path,
                                                                         const OpenOptions& options);

}  // namespace rivo::ledger
