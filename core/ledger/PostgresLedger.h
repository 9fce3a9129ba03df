#pragma once

#include <memory>
#include <string>

#include "core/ledger/LedgerStore.h"
#include "core/ledger/OpenLedger.h"

namespace rivo::ledger {

// The ledger in a PostgreSQL database, for a fleet: `conninfo` is a libpq URI
// or conninfo string; the password comes from ~/.pgpass, a service file or
// PGPASSWORD as libpq finds it. The layout's version is kept in the table
// rivo_schema. Linux only.
[[nodiscard]] StoreResult<std::unique_ptr<LedgerStore>> OpenPostgresLedger(const std::string& conninfo,
                                                                           const OpenOptions& options);

}  // namespace rivo::ledger
