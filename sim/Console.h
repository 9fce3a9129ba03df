#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sim/FaultPlan.h"

namespace rivo::sim {

class SimServer;

enum class ConsoleVerb {
  Empty,
  Invalid,
  Help,
  Insert,     // coins, or amounts made of coins
  Sell,       // column 1-4
  Refund,
  State,
  Fault,      // a fault with its scope
  FaultClear,
  Unplug,
  Replug,
  Restart,    // a power cycle: "RBUSY:" for a moment, held writes lost
  Lamps,      // the two square lamps
  Input,      // one input signal, as a switch outside the unit drives it
  Firmware,
  VersionText,  // what the version text says before verX.YZ
  Flags,      // configuration flags
  Pace,
  Trace,
  Quit,
};

// Which replies a console fault takes.
enum class FaultScope { Next, Command, Prefix, Always };

struct ConsoleCommand {
  ConsoleVerb verb = ConsoleVerb::Empty;
  std::vector<int> numbers;  // the verb's numbers (yen, column, lamp flags, …)
  bool on = false;           // pace/trace/input on or off
  Fault fault;
  FaultScope scope = FaultScope::Next;
  int times = 1;             // for Next, Command and Prefix
  std::string commandText;   // for Command and Prefix
  std::string bytes;         // VersionText: the bytes, escapes resolved
  std::string error;         // why the line is Invalid
};

// One console line. Words are separated by blanks; verbs and fault names are
// lower case, unit commands upper case as on the wire.
[[nodiscard]] ConsoleCommand ParseConsoleLine(std::string_view line);

[[nodiscard]] std::string ConsoleHelp();

// Carries out a parsed line on the server and says what happened (lines each
// ending in a newline). Quit and Trace belong to the program around the
// server and are left to the caller.
[[nodiscard]] std::string RunConsoleCommand(const ConsoleCommand& command, SimServer& server);

// A text summary of the unit: phase, host control, prices, counters, tubes.
[[nodiscard]] std::string DescribeUnit(SimServer& server);

}  // namespace rivo::sim
