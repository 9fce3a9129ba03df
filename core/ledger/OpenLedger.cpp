/*
 * Chooses the ledger's backend by the kind of place: SQLite for a file, PostgreSQL for everything
 * else. The two build macros decide which backends are compiled in, and asking for one that is not
 * gives StoreFault::Unsupported before the place is even looked at.
 */
#include "core/ledger/OpenLedger.h"

#ifdef RIVO_LEDGER_SQLITE
#include "core/ledger/SqliteLedger.h"
#endif

#ifdef RIVO_LEDGER_POSTGRESQL
#include "core/ledger/PostgresLedger.h"
#endif

namespace rivo::ledger {

StoreResult<std::unique_ptr<LedgerStore>> OpenLedger(const LedgerPlace& place, const OpenOptions& options) {
  if (place.kind == LedgerKind::SqliteFile) {
#ifdef RIVO_LEDGER_SQLITE
    return OpenSqliteLedger(place.text, options);
#else
    return StoreError{StoreFault::Unsupported, "This build of rivo has no SQLite, so no ledger file."};
#endif
  }
#ifdef RIVO_LEDGER_POSTGRESQL
  return OpenPostgresLedger(place.text, options);
#else
  return StoreError{StoreFault::Unsupported, "This build of rivo keeps its ledger in SQLite files only; a "
                                             "PostgreSQL ledger needs the Linux build."};
#endif
}

}  // namespace rivo::ledger
