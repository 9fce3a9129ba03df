/*
 * Turns the text of one command into a UnitCommand, and fixes for each kind whether it is a write
 * and how long its reply payload is. ParseCommand tries the whole names first, then the numbered
 * prefixes, then the three forms with parameters of their own. A recognised name keeps its kind
 * even when its parameters are bad, because the reply length and the write check depend on the
 * kind alone or nearly so. Nothing here holds state, so the functions may be called in any order.
 */
#include "sim/UnitCommand.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/link/NumberText.h"
#include "sim/UnitState.h"

namespace rivo::sim {
namespace {

// Compared as a whole, so trailing text makes the command unknown: "RVQ1" is not "RVQ" with a bad
// parameter.
struct ExactName {
  std::string_view text;
  CommandKind kind;
};

// Commands without parameters.
constexpr std::array kExactNames{
    ExactName{"RV", CommandKind::Handshake},
    ExactName{"RVV", CommandKind::Version},
    ExactName{"RVQ", CommandKind::ConfigFlags},
    ExactName{"RVREA", CommandKind::TotalSales},
    ExactName{"RVREB", CommandKind::TotalRefunds},
    ExactName{"RVREC", CommandKind::ChangeMatchCount},
    ExactName{"RVMN", CommandKind::TubeCounts},
    ExactName{"RVMS", CommandKind::ReferenceCounts},
    ExactName{"RVMX", CommandKind::MaximumCounts},
    ExactName{"RVC", CommandKind::InsertedAmount},
    ExactName{"RVY", CommandKind::LampFlags},
    ExactName{"RVP", CommandKind::PortSignals},
    ExactName{"RVW", CommandKind::Store},
    ExactName{"RVF", CommandKind::Restart},
    ExactName{"RVER", CommandKind::StartChangeMatching},
    ExactName{"RVEJ", CommandKind::RefillDone},
    ExactName{"RVEQ", CommandKind::EndChangeMatching},
};

// The number is read as a single digit, so highest must stay at 9 or below.
struct NumberedName {
  std::string_view prefix;
  CommandKind kind;
  int highest;       // numbers run 1 .. highest
  bool takesValue;   // "=" and hex digits follow the number
};

constexpr std::array kNumberedNames{
    NumberedName{"RVRP", CommandKind::ReadPrice, kColumns, false},
    NumberedName{"RVRC", CommandKind::ReadSalesCounter, kColumns, false},
    NumberedName{"RVRO", CommandKind::ReadSalesOption, kOptions, false},
    NumberedName{"RVSP", CommandKind::SetPrice, kColumns, true},
    NumberedName{"RVSO", CommandKind::SetSalesOption, kOptions, true},
    NumberedName{"RVSM", CommandKind::SetReferenceCount, kTubes, true},
};

// One to eight hexadecimal digits: the unit takes a value of any width the
// host writes, up to a 32-bit pattern.
[[nodiscard]] std::optional<std::int32_t> StrictHex(std::string_view digits) {
  // The limit counts digits, not size: nine digits are refused even when the leading ones are
  // zeros.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  // The cast is needed because std::isxdigit is undefined for a negative char other than EOF.
  const bool allHex = std::all_of(digits.begin(), digits.end(),
                                  [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
  if (!allHex) return std::nullopt;
  return FieldValue(digits);
}

// Each early return leaves wellFormed false but keeps the kind, and the number if it was already
// read.
[[nodiscard]] UnitCommand ParseNumbered(const NumberedName& name, std::string_view rest) {
  UnitCommand command;
  command.kind = name.kind;
  // Testing for empty first keeps rest[0] valid. With highest 4, '1' to '4' pass while '0' and '5'
  // leave number at 0.
  if (rest.empty() || rest[0] < '1' || rest[0] > '0' + name.highest) return command;
  command.number = rest[0] - '0';
  rest.remove_prefix(1);
  if (!name.takesValue) {
    // Anything after the digit spoils a read: "RVRP12" gives number 1 with "2" left over.
    command.wellFormed = rest.empty();
    return command;
  }
  if (!rest.starts_with('=')) return command;
  command.value = StrictHex(rest.substr(1));
  command.wellFormed = command.value.has_value();
  return command;
}

// The exact length matters beyond parsing: UnitModel::DriveInputs indexes eight characters without
// checking.
[[nodiscard]] bool IsInputPattern(std::string_view pattern) {
  return pattern.size() == 8 &&
         std::all_of(pattern.begin(), pattern.end(), [](char c) { return c == '0' || c == '1' || c == '*'; });
}

}  // namespace

// Never fails: text that matches nothing comes back as Unknown. The numbered prefixes all differ,
// so the order of their table does not matter.
UnitCommand ParseCommand(std::string_view text) {
  for (const ExactName& name : kExactNames) {
    if (text == name.text) return UnitCommand{name.kind, 0, std::nullopt, {}, true};
  }
  for (const NumberedName& name : kNumberedNames) {
    if (text.starts_with(name.prefix)) return ParseNumbered(name, text.substr(name.prefix.size()));
  }
  if (text.starts_with("RVU")) {
    UnitCommand command;
    command.kind = CommandKind::HostControl;
    const std::string_view mode = text.substr(3);
    command.wellFormed = mode == "0" || mode == "1";
    // The value is set only for a valid mode, so "RVU" or "RVU12" carries none and is refused as a
    // bad parameter.
    if (command.wellFormed) command.value = mode == "1" ? 1 : 0;
    return command;
  }
  if (text.starts_with("RVZ")) {
    // Other endings such as "RVZ1" stay ClearCounters but are not well formed.
    return UnitCommand{CommandKind::ClearCounters, 0, std::nullopt, {}, text == "RVZ0"};
  }
  if (text.starts_with("RVX")) {
    UnitCommand command;
    command.kind = CommandKind::DriveInputs;
    command.pattern = std::string(text.substr(3));
    command.wellFormed = IsInputPattern(command.pattern);
    return command;
  }
  return UnitCommand{};
}

// HostControl must stay out of this list: if it needed host-control mode itself, the mode could
// never be switched on. A new kind counts as a read until it is listed here.
bool IsWrite(CommandKind kind) {
  switch (kind) {
    case CommandKind::SetPrice:
    case CommandKind::SetSalesOption:
    case CommandKind::SetReferenceCount:
    case CommandKind::Store:
    case CommandKind::Restart:
    case CommandKind::ClearCounters:
    case CommandKind::StartChangeMatching:
    case CommandKind::RefillDone:
    case CommandKind::EndChangeMatching:
    case CommandKind::DriveInputs:
      return true;
    default:
      return false;
  }
}

// Ignores wellFormed, so that a refused command still gets filler of the right length.
std::optional<int> PayloadLength(const UnitCommand& command, int firmwareVersion, bool restarting) {
  const bool refundFirmware = firmwareVersion >= kRefundFirmware;
  switch (command.kind) {
    case CommandKind::Unknown: return std::nullopt;
    case CommandKind::Handshake: return 0;
    case CommandKind::Version: return 100;
    case CommandKind::ConfigFlags: return 2;
    case CommandKind::ReadPrice: return 4;
    case CommandKind::ReadSalesCounter: return 4;
    case CommandKind::ReadSalesOption: return 2;
    case CommandKind::TotalSales: return 8;
    // No length on older firmware makes UnitModel::Respond treat the command as unknown.
    case CommandKind::TotalRefunds: return refundFirmware ? std::optional<int>(8) : std::nullopt;
    case CommandKind::ChangeMatchCount: return 4;
    case CommandKind::TubeCounts:
    case CommandKind::ReferenceCounts:
    case CommandKind::MaximumCounts: return 31;
    case CommandKind::InsertedAmount: return 4;
    case CommandKind::LampFlags: return 2;
    case CommandKind::PortSignals: return 4;
    case CommandKind::HostControl: return 2;
    case CommandKind::SetPrice: return 4;
    case CommandKind::SetSalesOption: return 2;
    // A command whose number was refused has number 0 and so takes the short form.
    case CommandKind::SetReferenceCount: return command.number > kAutoTubes ? 4 : 2;
    case CommandKind::Store: return 3;
    case CommandKind::Restart: return restarting ? 0 : 3;
    case CommandKind::ClearCounters: return 3;
    // The longer length is for the report with the refund total, so this choice has to agree with
    // the form UnitModel::StartChangeMatching asks for.
    case CommandKind::StartChangeMatching: return refundFirmware ? 54 : 45;
    case CommandKind::RefillDone:
    case CommandKind::EndChangeMatching: return 45;
    case CommandKind::DriveInputs: return 2;
  }
  return std::nullopt;
}

}  // namespace rivo::sim
