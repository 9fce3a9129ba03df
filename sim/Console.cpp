/*
 * Turns a typed line into a ConsoleCommand and carries it out on the simulated unit or its server.
 * ParseConsoleLine splits the line into words, and the first word picks the parser; counts and
 * ranges are checked there, and a bad line comes back as Invalid with its refusal text.
 * RunConsoleCommand then acts without checking again, so both halves must agree on what `numbers`
 * holds for each verb. The unit is reached through SimServer::WithUnit, which holds the server's
 * lock, so texts that need other server calls are put together outside it.
 */
#include "sim/Console.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>

#include "core/link/NumberText.h"
#include "sim/ByteEscapes.h"
#include "sim/CoinChange.h"
#include "sim/Sale.h"
#include "sim/SimServer.h"
#include "sim/SimTiming.h"
#include "sim/UnitModel.h"
#include "sim/UnitState.h"

namespace rivo::sim {
namespace {

using Clock = std::chrono::steady_clock;

// Stream extraction splits at whitespace and swallows runs of it, so a blank line gives no words
// and inner spacing is lost. A verb that needs the spacing has to go back to the raw line.
[[nodiscard]] std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A number as the operator types it (decimal, or hex after "0x" or "$").
[[nodiscard]] std::optional<int> Number(const std::string& word) {
  // The fallback is itself a number that can be typed, so one call cannot tell "-1" from a word
  // that is no number. Two different fallbacks can: "-1" gives -1 both times, while "abc" gives -1
  // and then -2.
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
  // words[0] is the verb, hence count + 1. On a refusal `command.numbers` may already hold the
  // values before the bad one, so callers drop the command and return Invalid instead.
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
  // Keep this list in step with SetFaultValue: a kind listed here without a case there would have
  // its number read and then ignored, and a kind missing here would have its number taken for a
  // scope.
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

// The limit is also quoted in the refusal. Kinds without a bound of their own get the largest int,
// which no parsed value can exceed.
[[nodiscard]] int HighestFaultValue(FaultKind kind) {
  switch (kind) {
    case FaultKind::DeviceError: return kHighestErrorNumber;
    case FaultKind::StrayBurst: return kMostStrayBytes;
    default: return std::numeric_limits<int>::max();
  }
}

// Expects a value of zero or more, already checked by ParseFault: a negative one would become a
// huge count in the casts to std::size_t. Each kind has its own field in Fault, and the others
// keep their defaults.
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

constexpr std::string_view kFaultUsage = "fault <kind> [value] [next N | on COMMAND [N] | prefix TEXT [N] | always]";

// Reads from left to right, with `i` at the next unread word: kind, value, scope, count. For
// "fault delay 900 next 2" the value moves i from 2 to 3, "next" is read as the scope, and the
// remaining 2 becomes `times`.
[[nodiscard]] ConsoleCommand ParseFault(const std::vector<std::string>& words) {
  const std::string usage(kFaultUsage);
  if (words.size() == 2 && words[1] == "clear") return Verb(ConsoleVerb::FaultClear);
  if (words.size() < 2) return Invalid(usage);
  const std::optional<FaultKind> kind = FaultKindFromName(words[1]);
  if (!kind) return Invalid("no such fault: " + words[1] + " (see help)");

  ConsoleCommand command;
  command.verb = ConsoleVerb::Fault;
  command.fault.kind = *kind;
  std::size_t i = 2;
  // The value is optional. A word that is not a number of zero or more stays unread and is tried
  // as the scope, so "fault delay next 2" keeps the default delay, while "fault delay -5" ends in
  // the usage text.
  if (TakesValue(*kind) && i < words.size()) {
    if (const std::optional<int> value = Number(words[i]); value && *value >= 0) {
      if (*value > HighestFaultValue(*kind)) {
        return Invalid("fault " + words[1] + " takes at most " + std::to_string(HighestFaultValue(*kind)));
      }
      SetFaultValue(command.fault, *value);
      ++i;
    }
  }
  // Nothing after the kind or its value: the defaults of ConsoleCommand, scope Next and one time,
  // stand.
  if (i == words.size()) return command;  // the next reply

  const std::string& scope = words[i++];
  // Once is the default for "on" and "prefix" without a count. An optional, because a count that
  // is no number must reach the check below as no value rather than as 1.
  std::optional<int> times = 1;
  if (scope == "always" && i == words.size()) {
    command.scope = FaultScope::Always;
    return command;
  }
  // "next" needs its count and nothing after it: "fault silence next" is refused, as "fault
  // silence" already says that.
  if (scope == "next" && i + 1 == words.size()) {
    times = Number(words[i]);
    command.scope = FaultScope::Next;
  } else if ((scope == "on" || scope == "prefix") && (i + 1 == words.size() || i + 2 == words.size())) {
    command.scope = scope == "on" ? FaultScope::Command : FaultScope::Prefix;
    // One word only, since the line was split at blanks: a command or prefix with a blank in it
    // cannot be given here.
    command.commandText = words[i++];
    if (i < words.size()) times = Number(words[i]);
  } else {
    return Invalid(usage);
  }
  // Catches a count that is no number as well as zero and negative ones, so a fault that would
  // apply to no reply is never armed.
  if (!times || *times < 1) return Invalid(usage);
  command.times = *times;
  return command;
}

// A word that stands alone on its line. Several words may lead to the same verb, as "quit" and
// "exit" do.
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

// The ranges the console's numbers take, shared by the checks, their refusals
// and the help: the unit's eight input signals are the bits of a byte, as are
// its configuration flags; a firmware version is three digits (verX.YZ).
constexpr int kHighestInput = std::numeric_limits<decltype(UnitState::inputs)>::digits - 1;
constexpr int kHighestFlags = std::numeric_limits<std::uint8_t>::max();
constexpr int kHighestFirmware = 999;
// The lower bound for insert: zero and negative amounts are refused by the range check before they
// are split into coins.
constexpr int kSmallestCoin = kCoinValues.front();

[[nodiscard]] std::string Range(int low, int high) { return std::to_string(low) + "-" + std::to_string(high); }

// "10, 50, 100" followed by `last` and the last coin.
[[nodiscard]] std::string CoinList(std::string_view last) {
  std::string text;
  for (std::size_t i = 0; i < kCoinValues.size(); ++i) {
    if (i > 0) text += i + 1 == kCoinValues.size() ? std::string(last) : ", ";
    text += std::to_string(kCoinValues[i]);
  }
  return text;
}

// Checks the whole line before any coin goes in: "insert 100 15" is refused altogether, not
// carried out up to the 100. kInsertLimit bounds each amount by itself, not their sum.
[[nodiscard]] ConsoleCommand ParseInsert(const std::vector<std::string>& words) {
  ConsoleCommand command;
  command.verb = ConsoleVerb::Insert;
  if (!TakeNumbers(words, 0, kSmallestCoin, kInsertLimit, command)) {
    return Invalid("insert <yen> [<yen> ...], e.g. insert 100");
  }
  for (int yen : command.numbers) {
    // An amount within the range can still be impossible: 15 leaves 5 after a 10 yen coin, so
    // CoinsMaking gives no coins.
    if (CoinsMaking(yen).empty()) return Invalid("the unit takes " + CoinList(" and ") + " yen coins");
  }
  return command;
}

// A verb followed by `count` numbers within [low, high].
[[nodiscard]] ConsoleCommand ParseNumbers(ConsoleVerb verb, const std::vector<std::string>& words, std::size_t count,
                                          int low, int high, const std::string& usage) {
  ConsoleCommand command;
  command.verb = verb;
  if (!TakeNumbers(words, count, low, high, command)) return Invalid(usage);
  return command;
}

[[nodiscard]] ConsoleCommand ParseInput(const std::vector<std::string>& words) {
  // The count is tested before words[1] and words[2] are read. A line of the wrong length leaves
  // both optionals empty and falls into the same refusal as a bad number or switch word.
  const std::optional<int> input = words.size() == 3 ? Number(words[1]) : std::nullopt;
  const std::optional<bool> on = words.size() == 3 ? OnOff(words[2]) : std::nullopt;
  if (!input || *input < 0 || *input > kHighestInput || !on) {
    return Invalid("input <" + Range(0, kHighestInput) + "> on|off");
  }
  ConsoleCommand command;
  command.verb = ConsoleVerb::Input;
  command.numbers.push_back(*input);
  command.on = *on;
  return command;
}

// The rest of the line after the verb, blanks inside it included.
[[nodiscard]] ConsoleCommand ParseVersionText(std::string_view line, const std::string& verb) {
  // The verb is the first word, so only blanks can stand before it and find() meets the verb
  // itself, not a repeat of it inside the text.
  std::string_view rest = line.substr(line.find(verb) + verb.size());
  // With nothing but blanks left, find_first_not_of gives npos; the min cuts that to the length,
  // so the rest becomes empty.
  rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t")));
  // For an empty rest npos + 1 wraps round to 0, which makes substr give an empty text.
  // "version-text" alone is therefore valid and sets no bytes. Trimming comes before the escapes
  // are resolved, so a blank at either end can still be given as \x20.
  rest = rest.substr(0, rest.find_last_not_of(" \t") + 1);
  const std::optional<std::string> bytes = BytesFromEscapedText(rest);
  if (!bytes) return Invalid("version-text <text>; \\xHH is the byte HH, \\\\ a backslash");
  ConsoleCommand command;
  command.verb = ConsoleVerb::VersionText;
  command.bytes = *bytes;
  return command;
}

// pace and trace: on or off.
[[nodiscard]] ConsoleCommand ParseSwitch(const std::vector<std::string>& words) {
  const std::string& verb = words[0];
  const std::optional<bool> on = words.size() == 2 ? OnOff(words[1]) : std::nullopt;
  if (!on) return Invalid(verb + " on|off");
  ConsoleCommand command;
  // Only "pace" and "trace" are sent here, so whatever is not the first is the second. Another
  // switch verb would need its own case.
  command.verb = verb == "pace" ? ConsoleVerb::Pace : ConsoleVerb::Trace;
  command.on = *on;
  return command;
}

// "ver2.00" for firmware 200: how the version text writes the version.
[[nodiscard]] std::string FirmwareName(int version) {
  // Expects three digits, the first being the part before the point: 123 gives "ver1.23". With
  // fewer the point would land wrongly, as 45 would read "ver4.5".
  const std::string digits = std::to_string(version);
  return "ver" + digits.substr(0, 1) + "." + digits.substr(1);
}

[[nodiscard]] std::string FlagsMeaning() {
  return "(" + std::to_string(kAutoChangeMatchOffBit) + ": automatic change matching off)";
}

// A verb that takes words after it; no value for a word that is none.
[[nodiscard]] std::optional<ConsoleCommand> ParseVerbWithWords(const std::vector<std::string>& words,
                                                               std::string_view line) {
  // No value means the verb is unknown, and the caller says so. A known verb with bad words gives
  // a value instead, an Invalid command with that verb's own usage.
  const std::string& verb = words[0];
  if (verb == "insert") return ParseInsert(words);
  if (verb == "sell") {
    return ParseNumbers(ConsoleVerb::Sell, words, 1, 1, kColumns, "sell <column " + Range(1, kColumns) + ">");
  }
  if (verb == "lamps") return ParseNumbers(ConsoleVerb::Lamps, words, 2, 0, 1, "lamps <lower 0|1> <upper 0|1>");
  if (verb == "input") return ParseInput(words);
  if (verb == "firmware") {
    return ParseNumbers(ConsoleVerb::Firmware, words, 1, 0, kHighestFirmware,
                        "firmware <version, e.g. 123 or " + std::to_string(kRefundFirmware) + ">");
  }
  // Takes the raw line because the split words no longer show how many blanks stood between them.
  if (verb == "version-text") return ParseVersionText(line, verb);
  if (verb == "flags") {
    return ParseNumbers(ConsoleVerb::Flags, words, 1, 0, kHighestFlags,
                        "flags <" + Range(0, kHighestFlags) + "> " + FlagsMeaning());
  }
  if (verb == "pace" || verb == "trace") return ParseSwitch(words);
  if (verb == "fault") return ParseFault(words);
  return std::nullopt;
}

[[nodiscard]] std::string Join(const std::array<int, kTubes>& values) {
  std::string text;
  for (int value : values) text += (text.empty() ? "" : " ") + std::to_string(value);
  return text;
}

// One command of the help: its form, padded to the column of what it does.
// A form too long for the column stands on a line of its own.
[[nodiscard]] std::string HelpLine(std::string_view form, std::string_view what) {
  // "restart" has 7 characters and gets 15 blanks. A form of 22 or more would leave no gap, so its
  // description moves to the next line, indented by 24: the two leading blanks and this width. The
  // fault entry in ConsoleHelp indents its further lines by hand to the same column and must
  // follow a change here.
  constexpr std::size_t kFormWidth = 22;
  std::string line = "  " + std::string(form);
  if (form.size() < kFormWidth) return line + std::string(kFormWidth - form.size(), ' ') + std::string(what) + "\n";
  return line + "\n" + std::string(kFormWidth + 2, ' ') + std::string(what) + "\n";
}

// What one console command does to the unit or the server, and the line
// that says so.
std::string RunInsert(const std::vector<int>& amounts, SimServer& server, Clock::time_point now) {
  // Each coin is its own call into the unit, and a rejected one does not stop those after it.
  // "insert 380" tries 100, 100, 100, 50, 10, 10 and 10, and names each coin that is turned away.
  std::string out;
  for (int yen : amounts) {
    for (int coin : CoinsMaking(yen)) {
      const bool taken = server.WithUnit([&](UnitModel& unit) { return unit.Insert(coin, now); });
      if (!taken) out += std::to_string(coin) + " yen rejected\n";
    }
  }
  // Read back from the unit rather than added up here, so money from earlier inserts counts and
  // rejected coins do not.
  const int inserted = server.WithUnit([](UnitModel& unit) { return InsertedAmount(unit.State()); });
  return out + "inserted: " + std::to_string(inserted) + " yen\n";
}

std::string RunSell(int column, SimServer& server, Clock::time_point now) {
  const SaleResult result = server.WithUnit([&](UnitModel& unit) { return unit.Sell(column, now); });
  return "column " + std::to_string(column) + ": " + SaleResultName(result) + "\n";
}

std::string RunFault(const ConsoleCommand& command, SimServer& server) {
  FaultControl faults = server.Faults();
  // `times` goes to three of the scopes; Always has no count. A bare "fault silence" arrives as
  // Next with one time.
  switch (command.scope) {
    case FaultScope::Next: faults.Next(command.times, command.fault); break;
    case FaultScope::Always: faults.Always(command.fault); break;
    case FaultScope::Command: faults.ForCommand(command.commandText, command.fault, command.times); break;
    case FaultScope::Prefix: faults.ForPrefix(command.commandText, command.fault, command.times); break;
  }
  return std::string("fault ") + FaultKindName(command.fault.kind) + " armed\n";
}

std::string RunReplug(SimServer& server) {
  server.Replug();
  // Whether the replug worked is read from the server's state afterwards, and the paths are only
  // reported when it did.
  if (!server.Plugged()) return "could not plug in\n";
  return "plugged in: " + server.LinkPath().string() + " -> " + server.DevicePath() + "\n";
}

std::string RunLamps(const std::vector<int>& lamps, SimServer& server) {
  server.WithUnit([&](UnitModel& unit) {
    // ParseNumbers has let through exactly two numbers, each 0 or 1, so both indexes exist and
    // anything but 1 means off.
    unit.State().lowerSquareLamp = lamps[0] == 1;
    unit.State().upperSquareLamp = lamps[1] == 1;
  });
  return "square lamps: lower " + std::to_string(lamps[0]) + ", upper " + std::to_string(lamps[1]) + "\n";
}

std::string RunInput(int input, bool on, SimServer& server) {
  server.WithUnit([&](UnitModel& unit) {
    // Input 3 is the mask 8. The parser keeps the number within 0 to kHighestInput, so the shifted
    // bit fits the byte.
    const auto bit = static_cast<std::uint8_t>(1u << input);
    std::uint8_t& inputs = unit.State().inputs;
    // The operators promote to int, where ~bit has all its high bits set; the casts bring the
    // result back to a byte. Switching input 3 off in 0x0A gives 0x02 and leaves the other inputs
    // alone.
    inputs = on ? static_cast<std::uint8_t>(inputs | bit) : static_cast<std::uint8_t>(inputs & ~bit);
  });
  return "input " + std::to_string(input) + (on ? " on" : " off") + "\n";
}

// firmware, version-text and flags: a field of the unit set as typed.
std::string RunUnitField(const ConsoleCommand& command, SimServer& server) {
  // One call for three verbs, of which exactly one condition holds. The reply below is made from
  // the command, so it needs no second call into the unit.
  server.WithUnit([&](UnitModel& unit) {
    UnitState& state = unit.State();
    if (command.verb == ConsoleVerb::Firmware) state.firmwareVersion = command.numbers[0];
    if (command.verb == ConsoleVerb::VersionText) state.modelName = command.bytes;
    if (command.verb == ConsoleVerb::Flags) state.configFlags = command.numbers[0];
  });
  switch (command.verb) {
    case ConsoleVerb::Firmware: return "firmware version " + std::to_string(command.numbers[0]) + "\n";
    case ConsoleVerb::VersionText:
      // Counts bytes after the escapes are resolved: "\x83\x8A" is 2, not 8. The bytes themselves
      // are not echoed, as they need not be text a terminal can show.
      return "version text: " + std::to_string(command.bytes.size()) + " bytes before the version number\n";
    default: return "configuration flags " + std::to_string(command.numbers[0]) + "\n";
  }
}

}  // namespace

// The table of lone words is searched first, so a word listed there can never take arguments. A
// blank line gives the default command, whose verb is Empty and which does nothing when run.
ConsoleCommand ParseConsoleLine(std::string_view line) {
  const std::vector<std::string> words = Words(line);
  if (words.empty()) return ConsoleCommand{};
  const std::string& verb = words[0];
  for (const SimpleVerb& simple : kSimpleVerbs) {
    if (verb != simple.word) continue;
    if (words.size() != 1) return Invalid(verb + " takes nothing after it");
    return Verb(simple.verb);
  }
  if (std::optional<ConsoleCommand> command = ParseVerbWithWords(words, line)) return *std::move(command);
  return Invalid("unknown command: " + verb + " (type help)");
}

// Ranges, coins and the fault usage come from the constants the parsers check against, so the help
// follows when one changes. The list of fault kinds is written out by hand and has to be kept up
// with FaultKindFromName.
std::string ConsoleHelp() {
  const std::string byteMicroseconds = std::to_string(kByteTimeOnLine.count());
  return "Commands:\n" +
         HelpLine("insert <yen> [...]", "coins into the unit (" + CoinList(", ") + "; 380 is made of coins)") +
         HelpLine("sell <" + Range(1, kColumns) + ">", "sell a column for the money inserted") +
         HelpLine("refund", "hand the inserted money back") +
         HelpLine("state", "show the unit") +
         HelpLine("lamps <0|1> <0|1>", "the lower and upper square lamps") +
         HelpLine("input <" + Range(0, kHighestInput) + "> on|off",
                  "an input signal, as a switch outside the unit drives it") +
         HelpLine("firmware <n>", "firmware version: 123 (" + FirmwareName(123) + ") or " +
                                      std::to_string(kRefundFirmware) + " (" + FirmwareName(kRefundFirmware) +
                                      ", refund total)") +
         HelpLine("version-text <text>", "what the version text says before verX.YZ; \\xHH is the byte HH") +
         HelpLine("flags <n>", "configuration flags " + FlagsMeaning()) +
         HelpLine("restart", "power cycle: RBUSY for a moment, held writes lost") +
         HelpLine(kFaultUsage,
                  "kinds: silence, delay <ms>, cut <bytes kept>, nocr, header,\n"
                  "                        error <nn>, rbusy, bbusy, ebusy, stray <bytes>, short <chars kept>,\n"
                  "                        garble, unplug [<ms to replug>]\n"
                  "                        e.g. fault silence on RVP 3 | fault delay 900 next 2 | fault header always") +
         HelpLine("fault clear", "no more faults") +
         HelpLine("unplug / replug", "the line goes away / comes back under the same number") +
         HelpLine("pace on|off", "bytes at the line's rate (" + byteMicroseconds + " us each)") +
         HelpLine("trace on|off", "print every command and reply") +
         HelpLine("help", "this text") +
         HelpLine("quit", "end (the port's link is removed)");
}

std::string RunConsoleCommand(const ConsoleCommand& command, SimServer& server) {
  // Taken once, so all coins of one insert carry the same time.
  const Clock::time_point now = Clock::now();
  switch (command.verb) {
    case ConsoleVerb::Empty:
    case ConsoleVerb::Quit:
    case ConsoleVerb::Trace: return {};
    case ConsoleVerb::Invalid: return command.error + "\n";
    case ConsoleVerb::Help: return ConsoleHelp();
    case ConsoleVerb::Insert: return RunInsert(command.numbers, server, now);
    // numbers[0] is read unchecked here and in the cases below. A command not made by
    // ParseConsoleLine must bring the numbers its verb needs.
    case ConsoleVerb::Sell: return RunSell(command.numbers[0], server, now);
    case ConsoleVerb::Refund:
      return "refunded " + std::to_string(server.WithUnit([&](UnitModel& unit) { return unit.Refund(now); })) +
             " yen\n";
    case ConsoleVerb::State: return DescribeUnit(server);
    case ConsoleVerb::Fault: return RunFault(command, server);
    case ConsoleVerb::FaultClear: server.Faults().Clear(); return "no faults\n";
    case ConsoleVerb::Unplug: server.Unplug(); return "unplugged: " + server.LinkPath().string() + " removed\n";
    case ConsoleVerb::Replug: return RunReplug(server);
    case ConsoleVerb::Restart: server.WithUnit([&](UnitModel& unit) { unit.Restart(now); }); return "restarting\n";
    case ConsoleVerb::Lamps: return RunLamps(command.numbers, server);
    case ConsoleVerb::Input: return RunInput(command.numbers[0], command.on, server);
    case ConsoleVerb::Firmware:
    case ConsoleVerb::VersionText:
    case ConsoleVerb::Flags: return RunUnitField(command, server);
    case ConsoleVerb::Pace:
      server.SetPaced(command.on);
      return std::string("pacing ") + (command.on ? "on" : "off") + "\n";
  }
  // Every verb returns inside the switch. Leaving out a default case lets the compiler warn when a
  // new verb has none.
  return {};
}

std::string DescribeUnit(SimServer& server) {
  // The line first: the server's lock is not taken twice.
  const std::string device = server.DevicePath();
  // An empty device path is how the server shows that the line is unplugged.
  const std::string line = "COM" + std::to_string(server.PortNumber()) + " " +
                           (device.empty() ? std::string("unplugged") : server.LinkPath().string() + " -> " + device);
  // The whole text is written within one call, so its figures belong to the same moment. The state
  // is used by reference and must not outlive the call.
  return server.WithUnit([&](UnitModel& unit) {
    // Brings the unit up to the present first; otherwise the phase shown could be one whose time
    // has already run out.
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
    // The two lamps print as neighbouring digits, lower first: "10" is lower on, upper off.
    out << "inputs " << ToHex(s.inputs, 2) << ", outputs " << ToHex(unit.Outputs(), 2) << ", square lamps "
        << s.lowerSquareLamp << s.upperSquareLamp << "\n";
    return out.str();
  });
}

}  // namespace rivo::sim
