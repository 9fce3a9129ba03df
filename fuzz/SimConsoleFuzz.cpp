// The simulator's console: each line of the input is typed at its prompt. A
// line is either refused with a reason or parsed into numbers within the
// verb's range; it is then carried out on a server that is not serving (no
// pty), and an armed fault's reply is built for a few commands as the
// serving thread would build it.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/Check.h"
#include "fuzz/Lines.h"
#include "core/link/Reply.h"
#include "sim/Console.h"
#include "sim/FaultPlan.h"
#include "sim/SimServer.h"
#include "sim/UnitModel.h"

namespace {

using rivo::sim::ConsoleCommand;
using rivo::sim::ConsoleVerb;
using rivo::sim::Fault;
using rivo::sim::FaultKind;

[[nodiscard]] bool AllWithin(const ConsoleCommand& command, std::size_t count, int low, int high) {
  if (count > 0 && command.numbers.size() != count) return false;
  if (command.numbers.empty()) return false;
  for (int n : command.numbers) {
    if (n < low || n > high) return false;
  }
  return true;
}

void CheckParsed(const ConsoleCommand& command) {
  FUZZ_CHECK((command.verb == ConsoleVerb::Invalid) == !command.error.empty());
  switch (command.verb) {
    case ConsoleVerb::Insert:
      FUZZ_CHECK(AllWithin(command, 0, 10, rivo::sim::kInsertLimit));
      for (int yen : command.numbers) FUZZ_CHECK(yen % 10 == 0);
      break;
    case ConsoleVerb::Sell: FUZZ_CHECK(AllWithin(command, 1, 1, 4)); break;
    case ConsoleVerb::Lamps: FUZZ_CHECK(AllWithin(command, 2, 0, 1)); break;
    case ConsoleVerb::Input: FUZZ_CHECK(AllWithin(command, 1, 0, 7)); break;
    case ConsoleVerb::Firmware: FUZZ_CHECK(AllWithin(command, 1, 0, 999)); break;
    case ConsoleVerb::Flags: FUZZ_CHECK(AllWithin(command, 1, 0, 255)); break;
    case ConsoleVerb::Fault:
      FUZZ_CHECK(command.times >= 1);
      if (command.scope == rivo::sim::FaultScope::Command || command.scope == rivo::sim::FaultScope::Prefix) {
        FUZZ_CHECK(!command.commandText.empty());
      }
      break;
    default: FUZZ_CHECK(command.numbers.empty()); break;
  }
}

// The reply a fault puts on the line for `command`, as the serving thread
// makes it, and what the host reads from it.
constexpr std::size_t kHeaderLength = 6;

// The characters between the header and the final CR of a framed reply.
[[nodiscard]] std::size_t PayloadSize(const std::string& reply) {
  if (reply.size() <= kHeaderLength) return 0;
  return reply.size() - kHeaderLength - (reply.ends_with('\r') ? 1 : 0);
}

void CheckFaultReply(const Fault& fault, std::string_view command) {
  rivo::sim::UnitModel unit;
  const rivo::sim::UnitModel::Clock::time_point now{};
  const int expected = unit.ExpectedLength(command, now);
  if (!rivo::sim::UnitActs(fault.kind)) {
    const std::string reply = rivo::sim::ReplacementReply(fault, expected);
    const bool noReply = fault.kind == FaultKind::Silence || fault.kind == FaultKind::Unplug;
    FUZZ_CHECK(reply.empty() == noReply);
    if (!noReply) FUZZ_CHECK(reply.size() == static_cast<std::size_t>(expected) + 7);
    if (fault.kind == FaultKind::UnknownHeader) FUZZ_CHECK(rivo::DecodeReply(reply).status == rivo::kNoValidReply);
    // The host reads the very error number that was asked for.
    if (fault.kind == FaultKind::DeviceError && fault.errorNumber >= 2) {
      FUZZ_CHECK(rivo::DecodeReply(reply).status == fault.errorNumber);
    }
    return;
  }
  const std::string whole = unit.Respond(command, now);
  const std::string reply = rivo::sim::SpoiledReply(fault, whole);
  switch (fault.kind) {
    case FaultKind::CutShort: FUZZ_CHECK(reply == whole.substr(0, fault.keepBytes)); break;
    case FaultKind::NoFinalCr: FUZZ_CHECK(reply + '\r' == whole); break;
    case FaultKind::StrayBurst:
      FUZZ_CHECK(reply.size() == fault.strayBytes + whole.size() && reply.ends_with(whole));
      FUZZ_CHECK(reply.substr(0, fault.strayBytes).find('\r') == std::string::npos);
      break;
    case FaultKind::ShortPayload: {
      // The header and the CR stay; the payload keeps at most its first characters.
      const std::size_t payload = PayloadSize(whole);
      const std::size_t kept = std::min(payload, fault.keepChars);
      FUZZ_CHECK(reply.size() == whole.size() - (payload - kept));
      FUZZ_CHECK(reply.starts_with(whole.substr(0, std::min(whole.size(), kHeaderLength + kept))));
      FUZZ_CHECK(reply.ends_with('\r') == whole.ends_with('\r'));
      break;
    }
    case FaultKind::Garbled: {
      // Same length and header; no payload character is a digit of any kind.
      const std::size_t payload = PayloadSize(whole);
      FUZZ_CHECK(reply.size() == whole.size());
      FUZZ_CHECK(reply.substr(0, std::min(whole.size(), kHeaderLength)) == whole.substr(0, std::min(whole.size(), kHeaderLength)));
      const std::string_view payloadText = std::string_view(reply).substr(std::min(reply.size(), kHeaderLength), payload);
      FUZZ_CHECK(std::none_of(payloadText.begin(), payloadText.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }));
      FUZZ_CHECK(reply.ends_with('\r') == whole.ends_with('\r'));
      break;
    }
    default: FUZZ_CHECK(reply == whole); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view typed(reinterpret_cast<const char*>(data), size);
  // Never started: nothing is published in this directory.
  rivo::sim::SimServer server(std::filesystem::path("/nonexistent/rivo-fuzz"), 3);
  for (const std::string_view line : Lines(typed)) {
    const ConsoleCommand command = rivo::sim::ParseConsoleLine(line);
    CheckParsed(command);
    (void)rivo::sim::RunConsoleCommand(command, server);
    if (command.verb != ConsoleVerb::Fault) continue;
    for (std::string_view wire : {"RV", "RVV", "RVMN", "RVER", "RVF", "RVX"}) CheckFaultReply(command.fault, wire);
    if (!command.commandText.empty()) CheckFaultReply(command.fault, command.commandText);
  }
  return 0;
}
