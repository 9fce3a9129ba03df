/*
 * Builds the JSON text of an export in two passes, readings then events, and joins both arrays
 * into one object. The slot fields come from the CSV's column table, so a column added there
 * appears here too.
 */
#include "cli/LedgerOutput.h"

#include <nlohmann/json.hpp>

#include "core/ledger/LedgerSchema.h"
#include "core/ledger/LedgerTime.h"
#include "core/ledger/ReadingCsv.h"

namespace rivo::cli {

std::string LedgerJson(std::span<const ledger::Reading> readings, std::span<const ledger::Event> events) {
  // ordered_json keeps keys in the order they are added; the plain json type would sort them.
  nlohmann::ordered_json readingsJson = nlohmann::ordered_json::array();
  for (const auto& reading : readings) {
    nlohmann::ordered_json one{{"unit", reading.unit},
                               {"time", ledger::FormatIsoTime({reading.time, reading.utcOffsetSeconds})},
                               {"port", reading.port},
                               {"version", reading.versionText}};
    for (const auto& column : ledger::CsvSlotColumns()) {
      one[std::string(column.name)] = reading.state.slot[static_cast<std::size_t>(column.slot)];
    }
    readingsJson.push_back(std::move(one));
  }
  nlohmann::ordered_json eventsJson = nlohmann::ordered_json::array();
  for (const auto& event : events) {
    // Gives a linked reading's time with the event's own offset, or JSON null when the event has
    // no such reading.
    auto time = [&event](const std::optional<ledger::UtcMilliseconds>& moment) {
      return moment ? nlohmann::ordered_json(ledger::FormatIsoTime({*moment, event.utcOffsetSeconds}))
                    : nlohmann::ordered_json(nullptr);
    };
    eventsJson.push_back({{"unit", event.unit},
                          {"time", ledger::FormatIsoTime({event.time, event.utcOffsetSeconds})},
                          {"kind", std::string(ledger::EventKindName(event.kind))},
                          {"readingBefore", time(event.readingBefore)},
                          {"readingAfter", time(event.readingAfter)}});
  }
  // dump() throws on a string that is not valid UTF-8, so unit, port and version texts must be
  // UTF-8 by now.
  return nlohmann::ordered_json{{"readings", readingsJson}, {"events", eventsJson}}.dump() + "\n";
}

}  // namespace rivo::cli
