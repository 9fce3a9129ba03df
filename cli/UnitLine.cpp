/*
 * Connects the link's exchanges to the trace file.
 */
#include "cli/UnitLine.h"

namespace rivo::cli {

UnitLine::UnitLine(PortMap portMap) : link_(std::move(portMap)) {}

bool UnitLine::TraceTo(const std::filesystem::path& file) {
  if (!trace_.Open(file)) return false;
  // The observer keeps this pointer, so the object must stay in place once tracing has begun.
  link_.ObserveExchanges([this](const ExchangeTrace& exchange) { trace_.Write(exchange); });
  return true;
}

}  // namespace rivo::cli
