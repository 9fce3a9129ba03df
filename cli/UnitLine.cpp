#include "cli/UnitLine.h"

#include <algorithm>
#include <array>

#include "core/device/Commands.h"

namespace rivo::cli {
namespace {

// Commands that change the unit or start a procedure in it.
constexpr std::array<std::string_view, 5> kWritePrefixes{"RVS", "RVW", "RVZ", "RVE", "RVU"};

}  // namespace

bool FailureEndsSeries(std::string_view command) {
  return command != cmd::Handshake().text && command != cmd::Restart(true).text;
}

std::optional<std::string> FirstRefusal(std::span<const Exchanged> journal) {
  for (const Exchanged& exchange : journal) {
    const bool write = std::ranges::any_of(kWritePrefixes, [&](std::string_view p) { return exchange.command.starts_with(p); });
    if (!write || exchange.status == kAccepted || exchange.status == kNoValidReply) continue;
    return "the unit refused " + exchange.command + " (status " + std::to_string(exchange.status) + ")";
  }
  return std::nullopt;
}

UnitLine::UnitLine(PortMap portMap) : link_(std::move(portMap)) {
  link_.ObserveExchanges([this](const ExchangeTrace& exchange) { Observe(exchange); });
}

bool UnitLine::TraceTo(const std::filesystem::path& file) { return trace_.Open(file); }

void UnitLine::Observe(const ExchangeTrace& exchange) {
  // With the port closed nothing went over the line.
  if (exchange.sent.empty()) return;
  trace_.Write(exchange);
  std::string command(exchange.sent.substr(0, exchange.sent.size() - 1));  // without CR
  journal_.push_back({command, exchange.reply.status});
  if (endSeries_ && !failure_ && exchange.reply.status == kNoValidReply && FailureEndsSeries(command)) {
    failure_ = std::move(command);
    link_.ClosePort();
  }
}

}  // namespace rivo::cli
