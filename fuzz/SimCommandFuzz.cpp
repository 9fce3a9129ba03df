// The simulated unit reading commands off the line. The input is a session,
// one line each: a wire command ("RV..."), or a customer's or the operator's
// doing in console words ("insert 500", "sell 2", "refund", "restart",
// "firmware 123", "flags 2"). Time moves on 100 ms a line, 1 s an empty line.
// Every reply has exactly the length the host waits for and decodes to one of
// the unit's statuses; writes outside host-control mode are refused; the
// unit's settings never leave the ranges it admits.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/device/Commands.h"
#include "fuzz/Check.h"
#include "fuzz/Lines.h"
#include "core/link/NumberText.h"
#include "core/link/Reply.h"
#include "sim/CoinChange.h"
#include "sim/Console.h"
#include "sim/ReplyText.h"
#include "sim/UnitModel.h"

namespace {

using rivo::sim::CommandKind;
using rivo::sim::UnitCommand;
using rivo::sim::UnitModel;

constexpr std::chrono::milliseconds kLineTime{100};
constexpr std::chrono::milliseconds kPauseTime{1000};
constexpr std::size_t kLongestLine = 512;

[[nodiscard]] bool IsUnitStatus(rivo::ReplyStatus status) {
  return status == rivo::kAccepted || status == rivo::kResetting || status == rivo::kSettling ||
         status == rivo::kChangeMatching || (status >= rivo::sim::kErrNotHostControl && status <= rivo::sim::kErrAutoChangeMatchOff);
}

[[nodiscard]] int HighestNumber(CommandKind kind) {
  switch (kind) {
    case CommandKind::ReadPrice:
    case CommandKind::ReadSalesCounter:
    case CommandKind::SetPrice: return rivo::sim::kColumns;
    case CommandKind::ReadSalesOption:
    case CommandKind::SetSalesOption: return rivo::sim::kOptions;
    case CommandKind::SetReferenceCount: return rivo::sim::kTubes;
    default: return 0;
  }
}

// What the parser makes of a line is consistent in itself.
void CheckParsed(const UnitCommand& command) {
  if (command.kind == CommandKind::Unknown) FUZZ_CHECK(!command.wellFormed);
  if (!command.wellFormed) return;
  const int highest = HighestNumber(command.kind);
  FUZZ_CHECK(highest == 0 ? command.number == 0 : command.number >= 1 && command.number <= highest);
  const bool takesValue = command.kind == CommandKind::SetPrice || command.kind == CommandKind::SetSalesOption ||
                          command.kind == CommandKind::SetReferenceCount || command.kind == CommandKind::HostControl;
  FUZZ_CHECK(command.value.has_value() == takesValue);
  if (command.kind == CommandKind::DriveInputs) {
    FUZZ_CHECK(command.pattern.size() == 8 && command.pattern.find_first_not_of("01*") == std::string::npos);
  }
}

// A write the host's catalogue builds for a column, option or tube is read
// by the unit as the same write, with the payload length the host expects.
// The value is the line's own, or, where the unit could not read one, what
// the characters after "=" mean to the host as a reply field.
void CheckAgainstCatalogue(const UnitCommand& command, std::string_view line, int firmwareVersion) {
  if (command.number == 0) return;
  const std::size_t equals = line.find('=');
  const std::int32_t value =
      command.value.value_or(equals == std::string_view::npos ? 0 : rivo::FieldValue(line.substr(equals + 1)));
  rivo::Command host;
  switch (command.kind) {
    case CommandKind::SetPrice: host = rivo::cmd::SetPrice(command.number, value); break;
    case CommandKind::SetSalesOption: host = rivo::cmd::SetSalesOption(command.number, value); break;
    case CommandKind::SetReferenceCount: host = rivo::cmd::SetReferenceCount(command.number, value); break;
    default: return;
  }
  const UnitCommand read = rivo::sim::ParseCommand(host.text);
  FUZZ_CHECK(read.wellFormed && read.kind == command.kind && read.number == command.number && read.value == value);
  FUZZ_CHECK(rivo::sim::PayloadLength(read, firmwareVersion) == host.payloadLength);
}

void CheckSettings(const rivo::sim::UnitState& state) {
  for (int price : state.columnPrice) FUZZ_CHECK(price >= 0 && price <= rivo::sim::kHighestPrice && price % 10 == 0);
  for (int option = 0; option < rivo::sim::kOptions; ++option) {
    FUZZ_CHECK(state.salesOption[option] >= 0 && state.salesOption[option] < rivo::sim::kOptionChoices[option]);
  }
  for (int tube = 0; tube < rivo::sim::kTubes; ++tube) {
    FUZZ_CHECK(state.referenceCount[tube] >= 0 && state.referenceCount[tube] <= state.maximumCount[tube]);
    FUZZ_CHECK(state.tubeCount[tube] >= 0);
  }
  for (int counter : state.salesCounter) FUZZ_CHECK(counter >= 0 && counter <= rivo::sim::kCounterLimit);
  FUZZ_CHECK(state.changeMatchCount >= 0 && state.changeMatchCount <= rivo::sim::kCounterLimit);
  FUZZ_CHECK(rivo::sim::InsertedAmount(state) <= rivo::sim::kInsertLimit);
}

void Exchange(UnitModel& unit, std::string_view line, UnitModel::Clock::time_point now) {
  const UnitCommand command = rivo::sim::ParseCommand(line);
  CheckParsed(command);
  CheckAgainstCatalogue(command, line, unit.State().firmwareVersion);

  const bool hostControl = unit.HostControl();
  const bool restarting = unit.CurrentPhase() == rivo::sim::Phase::Restarting;
  const int expected = unit.ExpectedLength(line, now);
  const std::string reply = unit.Respond(line, now);
  FUZZ_CHECK(reply.size() == static_cast<std::size_t>(expected) + 7);

  const rivo::Reply decoded = rivo::DecodeReply(reply);
  FUZZ_CHECK(IsUnitStatus(decoded.status));
  FUZZ_CHECK(decoded.payload == std::string_view(reply).substr(rivo::kHeaderLength, static_cast<std::size_t>(expected)));
  const bool known = rivo::sim::PayloadLength(command, unit.State().firmwareVersion, restarting).has_value();
  FUZZ_CHECK((decoded.status == rivo::sim::kErrUnknownCommand) == !known);
  if (known && rivo::sim::IsWrite(command.kind) && !hostControl && !restarting) {
    FUZZ_CHECK(decoded.status == rivo::sim::kErrNotHostControl);
  }
}

// The console words that act on the unit itself; false for a line that is
// no console command, which then goes to the unit as it stands.
bool Act(UnitModel& unit, std::string_view line, UnitModel::Clock::time_point now) {
  const rivo::sim::ConsoleCommand command = rivo::sim::ParseConsoleLine(line);
  switch (command.verb) {
    case rivo::sim::ConsoleVerb::Empty:
    case rivo::sim::ConsoleVerb::Invalid: return false;
    case rivo::sim::ConsoleVerb::Insert:
      for (int yen : command.numbers) {
        for (int coin : rivo::sim::CoinsMaking(yen)) (void)unit.Insert(coin, now);
      }
      break;
    case rivo::sim::ConsoleVerb::Sell: (void)unit.Sell(command.numbers.at(0), now); break;
    case rivo::sim::ConsoleVerb::Refund: (void)unit.Refund(now); break;
    case rivo::sim::ConsoleVerb::Restart: unit.Restart(now); break;
    case rivo::sim::ConsoleVerb::Firmware: unit.State().firmwareVersion = command.numbers.at(0); break;
    case rivo::sim::ConsoleVerb::Flags: unit.State().configFlags = command.numbers.at(0); break;
    default: break;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view session(reinterpret_cast<const char*>(data), size);
  UnitModel unit(rivo::sim::UnitState{}, rivo::sim::UnitTiming{});
  UnitModel::Clock::time_point now{};
  for (std::string_view line : Lines(session, "\r\n")) {
    line = line.substr(0, kLongestLine);
    if (line.empty()) {
      now += kPauseTime;
      continue;
    }
    now += kLineTime;
    if (line.starts_with("RV") || !Act(unit, line, now)) Exchange(unit, line, now);
    CheckSettings(unit.State());
  }
  return 0;
}
