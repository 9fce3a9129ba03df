#pragma once

#include <optional>

#include "core/ledger/StoreResult.h"

namespace rivo::ledger {

// Runs `work` between `begin` and COMMIT; an error from the work or from the
// commit rolls everything back, so an error always means nothing was written.
// `execute(sql)` runs a statement without parameters and gives its error.
template <typename T, typename Execute, typename Work>
[[nodiscard]] StoreResult<T> InWriteTransaction(Execute execute, const char* begin, Work work) {
  if (std::optional<StoreError> error = execute(begin)) return *error;
  StoreResult<T> result = work();
  if (!result.ok()) {
    (void)execute("ROLLBACK");
    return result;
  }
  if (std::optional<StoreError> error = execute("COMMIT")) {
    // The database may have ended the transaction itself; a second error here says nothing new.
    (void)execute("ROLLBACK");
    return *error;
  }
  return result;
}

}  // namespace rivo::ledger
