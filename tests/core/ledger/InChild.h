#pragma once

#include <sys/resource.h>

#include <functional>
#include <optional>

#include "core/ledger/StoreResult.h"

namespace rivo::test {

// How the child that runs a ledger call is held back.
struct ChildLimits {
  // Run as nobody when the test runs as root, whom file permissions do not stop.
  bool unprivileged = false;
  // RLIMIT_FSIZE: no file written past this many bytes (SIGXFSZ ignored, so the
  // write fails with EFBIG as on a full disk).
  std::optional<rlim_t> fileSizeLimit;
};

// Runs `call` in a forked child under the limits and brings back its outcome:
// empty for success, else the error it returned. A child that dies or cannot
// take the limits comes back as StoreFault::Other naming why.
[[nodiscard]] std::optional<ledger::StoreError> InChild(const ChildLimits& limits,
                                                        const std::function<std::optional<ledger::StoreError>()>& call);

}  // namespace rivo::test
