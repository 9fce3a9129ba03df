#include "sim/Console.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <optional>
#include <sstream>

#include "core/link/NumberText.h"
#include "sim/ByteEscapes.h"
#include "sim/CoinChange.h"
#include "sim/Sale.h"
#include "sim/SimServer.h"

namespace rivo::sim {
namespace {

using Clock = std::chrono::steady_clock;

[[nodiscard]] std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A number as the operator types it (decimal, or hex after "0x" or "$").
[[nodiscard]] std::optional<int> Number(const std::string& word) {
  const int first = ParseIntegerOr(word, -1);
  if (first == -1 && ParseIntegerOr(word, -2) == -2) return std::nullopt;
  return first;
}

[[nodiscard]] std::optional<bool> OnOff(const std::string& word) {
  if (word == "on" || word == "1") return true;
  if (word == "off" || word == "0") return false;
  return std::nullopt;
}

[[nodiscard]] ConsoleCommand Verb(ConsoleVerb verb) {
  ConsoleCommand command;
  command.verb = verb;
  return command;
}

[[nodiscard]] ConsoleCommand Invalid(std::string error) {
  ConsoleCommand command;
  command.verb = ConsoleVerb::Invalid;
  command.error = std::move(error);
  return command;
}

// The numbers after the verb, each within [low, high]; `count` of them, or at
// least one when `count` is 0.
[[nodiscard]] bool TakeNumbers(const std::vector<std::string>& words, std::size_t count, int low, int high,
                               ConsoleCommand& command) {
  if (words.size() < 2 || (count > 0 && words.size() != count + 1)) return false;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::optional<int> value = Number(words[i]);
    if (!value || *value < low || *value > high) return false;
    command.numbers.push_back(*value);
  }
  return true;
}

// Whether the fault kind takes a number right after its name, and what it sets.
[[nodiscard]] bool TakesValue(FaultKind kind) {
  switch (kind) {
    case FaultKind::Delay:
    case FaultKind::CutShort:
    case FaultKind::DeviceError:
    case FaultKind::StrayBurst:
    case FaultKind::ShortPayload:
    case FaultKind::Unplug:
      return true;
    default:
      return false;
  }
}

// The largest value a valued fault takes. The unit's error header has two
// digits, and a burst of noise beyond this would stall the line for minutes
// and take memory without end: either is a typing slip.
inline constexpr int kHighestErrorNumber = 99;
inline constexpr int kMostStrayBytes = 65536;

[[nodiscard]] int HighestFaultValue(FaultKind kind) {
  switch (kind) {
    case FaultKind::DeviceError: return kHighestErrorNumber;
    case FaultKind::StrayBurst: return kMostStrayBytes;
    default: return std::numeric_limits<int>::max();
  }
}

void SetFaultValue(Fault& fault, int value) {
  switch (fault.kind) {
    case FaultKind::Delay: fault.delay = std::chrono::milliseconds(value); break;
    case FaultKind::CutShort: fault.keepBytes = static_cast<std::size_t>(value); break;
    case FaultKind::DeviceError: fault.errorNumber = value; break;
    case FaultKind::StrayBurst: fault.strayBytes = static_cast<std::size_t>(value); break;
    case FaultKind::ShortPayload: fault.keepChars = static_cast<std::size_t>(value); break;
    case FaultKind::Unplug: fault.replugAfter = std::chrono::milliseconds(value); break;
    default: break;
  }
}

[[nodiscard]] ConsoleCommand ParseFault(const std::vector<std::string>& words) {
  constexpr const char* kUsage = "fault <kind> [value] [next N | on COMMAND [N] | prefix TEXT [N] | always]";
  if (words.size() == 2 && words[1] == "clear") return Verb(ConsoleVerb::FaultClear);
  if (words.size() < 2) return Invalid(kUsage);
  const std::optional<FaultKind> kind = FaultKindFromName(words[1]);
  if (!kind) return Invalid("no such fault: " + words[1] + " (see help)");

  ConsoleCommand command;
  command.verb = ConsoleVerb::Fault;
  command.fault.kind = *kind;
  std::size_t i = 2;
  if (TakesValue(*kind) && i < words.size()) {
    if (const std::optional<int> value = Number(words[i]); value && *value >= 0) {
      if (*value > HighestFaultValue(*kind)) {
        return Invalid("fault " + words[1] + " takes at most " + std::to_string(HighestFaultValue(*kind)));
      }
      SetFaultValue(command.fault, *value);
      ++i;
    }
  }
  if (i == words.size()) return command;  // the next reply

  const std::string& scope = words[i++];
  std::optional<int> times = 1;
  if (scope == "always" && i == words.size()) {
    command.scope = FaultScope::Always;
    return command;
  }
  if (scope == "next" && i + 1 == words.size()) {
    times = Number(words[i]);
    command.scope = FaultScope::Next;
  } else if ((scope == "on" || scope == "prefix") && (i + 1 == words.size() || i + 2 == words.size())) {
    command.scope = scope == "on" ? FaultScope::Command : FaultScope::Prefix;
    command.commandText = words[i++];
    if (i < words.size()) times = Number(words[i]);
  } else {
    return Invalid(kUsage);
  }
  if (!times || *times < 1) return Invalid(kUsage);
  command.times = *times;
  return command;
}

struct SimpleVerb {
  std::string_view word;
  ConsoleVerb verb;
};

constexpr std::array kSimpleVerbs{
    SimpleVerb{"help", ConsoleVerb::Help},     SimpleVerb{"?", ConsoleVerb::Help},
    SimpleVerb{"refund", ConsoleVerb::Refund}, SimpleVerb{"state", ConsoleVerb::State},
    SimpleVerb{"unplug", ConsoleVerb::Unplug}, SimpleVerb{"replug", ConsoleVerb::Replug},
    SimpleVerb{"restart", ConsoleVerb::Restart}, SimpleVerb{"quit", ConsoleVerb::Quit},
    SimpleVerb{"exit", ConsoleVerb::Quit},
};

[[nodiscard]] std::string Join(const std::array<int, kTubes>& values) {
  std::string text;
  for (int value : values) text += (text.empty() ? "" : " ") + std::to_string(value);
  return text;
}

}  // namespace

ConsoleCommand ParseConsoleLine(std::string_view line) {
  const std::vector<std::string> words = Words(line);
  if (words.empty()) return ConsoleCommand{};
  const std::string& verb = words[0];
  for (const SimpleVerb& simple : kSimpleVerbs) {
    if (verb != simple.word) continue;
    if (words.size() != 1) return Invalid(verb + " takes nothing after it");
    return Verb(simple.verb);
  }

  ConsoleCommand command;
  if (verb == "insert") {
    command.verb = ConsoleVerb::Insert;
    if (!TakeNumbers(words, 0, 10, kInsertLimit, command)) return Invalid("insert <yen> [<yen> ...], e.g. insert 100");
    for (int yen : command.numbers) {
      if (CoinsMaking(yen).empty()) return Invalid("the unit takes 10, 50, 100 and 500 yen coins");
    }
    return command;
  }
  if (verb == "sell") {
    command.verb = ConsoleVerb::Sell;
    if (!TakeNumbers(words, 1, 1, 4, command)) return Invalid("sell <column 1-4>");
    return command;
  }
  if (verb == "lamps") {
    command.verb = ConsoleVerb::Lamps;
    if (!TakeNumbers(words, 2, 0, 1, command)) return Invalid("lamps <lower 0|1> <upper 0|1>");
    return command;
  }
  if (verb == "input") {
    command.verb = ConsoleVerb::Input;
    const std::optional<int> input = words.size() == 3 ? Number(words[1]) : std::nullopt;
    const std::optional<bool> on = words.size() == 3 ? OnOff(words[2]) : std::nullopt;
    if (!input || *input < 0 || *input > 7 || !on) return Invalid("input <0-7> on|off");
    command.numbers.push_back(*input);
    command.on = *on;
    return command;
  }
  if (verb == "firmware") {
    command.verb = ConsoleVerb::Firmware;
    if (!TakeNumbers(words, 1, 0, 999, command)) return Invalid("firmware <version, e.g. 123 or 200>");
    return command;
  }
  if (verb == "version-text") {
    // The rest of the line, blanks inside it included.
    std::string_view rest = line.substr(line.find(verb) + verb.size());
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t")));
    rest = rest.substr(0, rest.find_last_not_of(" \t") + 1);
    const std::optional<std::string> bytes = BytesFromEscapedText(rest);
    if (!bytes) return Invalid("version-text <text>; \\xHH is the byte HH, \\\\ a backslash");
    command.verb = ConsoleVerb::VersionText;
    command.bytes = *bytes;
    return command;
  }
  if (verb == "flags") {
    command.verb = ConsoleVerb::Flags;
    if (!TakeNumbers(words, 1, 0, 255, command)) return Invalid("flags <0-255> (2: automatic change matching off)");
    return command;
  }
  if (verb == "pace" || verb == "trace") {
    command.verb = verb == "pace" ? ConsoleVerb::Pace : ConsoleVerb::Trace;
    const std::optional<bool> on = words.size() == 2 ? OnOff(words[1]) : std::nullopt;
    if (!on) return Invalid(verb + " on|off");
    command.on = *on;
    return command;
  }
  if (verb == "fault") return ParseFault(words);
  return Invalid("unknown command: " + verb + " (type help)");
}

std::string ConsoleHelp() {
  return "Commands:\n"
         "  insert <yen> [...]    coins into the unit (10, 50, 100, 500; 380 is made of coins)\n"
         "  sell <1-4>            sell a column for the money inserted\n"
         "  refund                hand the inserted money back\n"
         "  state                 show the unit\n"
         "  lamps <0|1> <0|1>     the lower and upper square lamps\n"
         "  input <0-7> on|off    an input signal, as a switch outside the unit drives it\n"
         "  firmware <n>          firmware version: 123 (ver1.23) or 200 (ver2.00, refund total)\n"
         "  version-text <text>   what the version text says before verX.YZ; \\xHH is the byte HH\n"
         "  flags <n>             configuration flags (2: automatic change matching off)\n"
         "  restart               power cycle: RBUSY for a moment, held writes lost\n"
         "  fault <kind> [value] [next N | on COMMAND [N] | prefix TEXT [N] | always]\n"
         "                        kinds: silence, delay <ms>, cut <bytes kept>, nocr, header,\n"
         "                        error <nn>, rbusy, bbusy, ebusy, stray <bytes>, short <chars kept>,\n"
         "                        garble, unplug [<ms to replug>]\n"
         "                        e.g. fault silence on RVP 3 | fault delay 900 next 2 | fault header always\n"
         "  fault clear           no more faults\n"
         "  unplug / replug       the line goes away / comes back under the same number\n"
         "  pace on|off           bytes at the line's rate (260 us each)\n"
         "  trace on|off          print every command and reply\n"
         "  help                  this text\n"
         "  quit                  end (the port's link is removed)\n";
}

std::string RunConsoleCommand(const ConsoleCommand& command, SimServer& server) {
  std::ostringstream out;
  const Clock::time_point now = Clock::now();
  switch (command.verb) {
    case ConsoleVerb::Empty:
    case ConsoleVerb::Quit:
    case ConsoleVerb::Trace:
      break;
    case ConsoleVerb::Invalid: out << command.error << "\n"; break;
    case ConsoleVerb::Help: out << ConsoleHelp(); break;
    case ConsoleVerb::Insert:
      for (int yen : command.numbers) {
        for (int coin : CoinsMaking(yen)) {
          const bool taken = server.WithUnit([&](UnitModel& unit) { return unit.Insert(coin, now); });
          if (!taken) out << coin << " yen rejected\n";
        }
      }
      out << "inserted: " << server.WithUnit([](UnitModel& unit) { return InsertedAmount(unit.State()); })
          << " yen\n";
      break;
    case ConsoleVerb::Sell: {
      const SaleResult result = server.WithUnit([&](UnitModel& unit) { return unit.Sell(command.numbers[0], now); });
      out << "column " << command.numbers[0] << ": " << SaleResultName(result) << "\n";
      break;
    }
    case ConsoleVerb::Refund:
      out << "refunded " << server.WithUnit([&](UnitModel& unit) { return unit.Refund(now); }) << " yen\n";
      break;
    case ConsoleVerb::State: out << DescribeUnit(server); break;
    case ConsoleVerb::Fault: {
      FaultControl faults = server.Faults();
      if (command.scope == FaultScope::Next) faults.Next(command.times, command.fault);
      if (command.scope == FaultScope::Always) faults.Always(command.fault);
      if (command.scope == FaultScope::Command) faults.ForCommand(command.commandText, command.fault, command.times);
      if (command.scope == FaultScope::Prefix) faults.ForPrefix(command.commandText, command.fault, command.times);
      out << "fault " << FaultKindName(command.fault.kind) << " armed\n";
      break;
    }
    case ConsoleVerb::FaultClear:
      server.Faults().Clear();
      out << "no faults\n";
      break;
    case ConsoleVerb::Unplug:
      server.Unplug();
      out << "unplugged: " << server.LinkPath().string() << " removed\n";
      break;
    case ConsoleVerb::Replug:
      server.Replug();
      out << (server.Plugged() ? "plugged in: " + server.LinkPath().string() + " -> " + server.DevicePath()
                               : std::string("could not plug in"))
          << "\n";
      break;
    case ConsoleVerb::Restart:
      server.WithUnit([&](UnitModel& unit) { unit.Restart(now); });
      out << "restarting\n";
      break;
    case ConsoleVerb::Lamps:
      server.WithUnit([&](UnitModel& unit) {
        unit.State().lowerSquareLamp = command.numbers[0] == 1;
        unit.State().upperSquareLamp = command.numbers[1] == 1;
      });
      out << "square lamps: lower " << command.numbers[0] << ", upper " << command.numbers[1] << "\n";
      break;
    case ConsoleVerb::Input:
      server.WithUnit([&](UnitModel& unit) {
        const auto bit = static_cast<std::uint8_t>(1u << command.numbers[0]);
        std::uint8_t& inputs = unit.State().inputs;
        inputs = command.on ? static_cast<std::uint8_t>(inputs | bit) : static_cast<std::uint8_t>(inputs & ~bit);
      });
      out << "input " << command.numbers[0] << (command.on ? " on" : " off") << "\n";
      break;
    case ConsoleVerb::Firmware:
      server.WithUnit([&](UnitModel& unit) { unit.State().firmwareVersion = command.numbers[0]; });
      out << "firmware version " << command.numbers[0] << "\n";
      break;
    case ConsoleVerb::VersionText:
      server.WithUnit([&](UnitModel& unit) { unit.State().modelName = command.bytes; });
      out << "version text: " << command.bytes.size() << " bytes before the version number\n";
      break;
    case ConsoleVerb::Flags:
      server.WithUnit([&](UnitModel& unit) { unit.State().configFlags = command.numbers[0]; });
      out << "configuration flags " << command.numbers[0] << "\n";
      break;
    case ConsoleVerb::Pace:
      server.SetPaced(command.on);
      out << "pacing " << (command.on ? "on" : "off") << "\n";
      break;
  }
  return out.str();
}

std::string DescribeUnit(SimServer& server) {
  // The line first: the server's lock is not taken twice.
  const std::string device = server.DevicePath();
  const std::string line = "COM" + std::to_string(server.PortNumber()) + " " +
                           (device.empty() ? std::string("unplugged") : server.LinkPath().string() + " -> " + device);
  return server.WithUnit([&](UnitModel& unit) {
    unit.Advance(Clock::now());
    const UnitState& s = unit.State();
    std::ostringstream out;
    out << line << "\n";
    out << "phase: " << PhaseName(unit.CurrentPhase()) << ", host control " << (unit.HostControl() ? "on" : "off")
        << ", firmware " << s.firmwareVersion << ", flags " << s.configFlags << "\n";
    out << "prices:   " << s.columnPrice[0] << " " << s.columnPrice[1] << " " << s.columnPrice[2] << " "
        << s.columnPrice[3] << "\n";
    out << "counters: " << s.salesCounter[0] << " " << s.salesCounter[1] << " " << s.salesCounter[2] << " "
        << s.salesCounter[3] << "\n";
    out << "options:  " << s.salesOption[0] << " " << s.salesOption[1] << " " << s.salesOption[2] << "\n";
    out << "tubes:     " << Join(s.tubeCount) << "\n";
    out << "reference: " << Join(s.referenceCount) << "\n";
    out << "maximum:   " << Join(s.maximumCount) << "\n";
    out << "total sales " << s.totalSales << ", refunds " << s.totalRefunds << ", change matchings "
        << s.changeMatchCount << ", inserted " << InsertedAmount(s) << "\n";
    out << "inputs " << ToHex(s.inputs, 2) << ", outputs " << ToHex(unit.Outputs(), 2) << ", square lamps "
        << s.lowerSquareLamp << s.upperSquareLamp << "\n";
    return out.str();
  });
}

}  // namespace rivo::sim
