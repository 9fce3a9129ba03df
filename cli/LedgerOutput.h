#pragma once

#include <span>
#include <string>

#include "core/ledger/LedgerRecords.h"

namespace rivo::cli {

// `ledger export --format json`: one object ending in a line feed,
// {"readings":[{"unit":…,"time":…,"port":…,"version":…,"firmware":…,
// "price_1":…,…,"config_flags":…},…],"events":[{"unit":…,"time":…,"kind":…,
// "readingBefore":…|null,"readingAfter":…|null},…]}; the reading's fields
// named as the CSV's columns, times in ISO 8601 with the PC's offset then.
[[nodiscard]] std::string LedgerJson(std::span<const ledger::Reading> readings, std::span<const ledger::Event> events);

}  // namespace rivo::cli
