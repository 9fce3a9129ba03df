#pragma once

#include <string>

#include "core/ledger/LedgerTime.h"

namespace rivo::ledger {

// What a reading's unit name and time need of this PC, for every front end.

// This PC's name ("shop-pc"), or "localhost" when the system gives none.
[[nodiscard]] std::string ThisHostName();

// The name a unit is kept under when the owner gave none: this PC's name and
// the port ("shop-pc/COM3"), so that one ledger can hold a fleet.
[[nodiscard]] std::string DefaultUnitName(const std::string& hostName, const std::string& port);

// The present moment as the ledger keeps it: UTC, with the PC's local offset.
[[nodiscard]] StampedTime NowStamped();

}  // namespace rivo::ledger
