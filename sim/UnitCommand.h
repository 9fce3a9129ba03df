#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rivo::sim {

// Every command the unit knows, as the unit reads it off the line.
enum class CommandKind {
  Unknown,
  Handshake,          // RV
  Version,            // RVV
  ConfigFlags,        // RVQ
  ReadPrice,          // RVRPn
  ReadSalesCounter,   // RVRCn
  ReadSalesOption,    // RVROn
  TotalSales,         // RVREA
  TotalRefunds,       // RVREB (firmware 200 and later)
  ChangeMatchCount,   // RVREC
  TubeCounts,         // RVMN
  ReferenceCounts,    // RVMS
  MaximumCounts,      // RVMX
  InsertedAmount,     // RVC
  LampFlags,          // RVY
  PortSignals,        // RVP
  HostControl,        // RVU1 / RVU0
  SetPrice,           // RVSPn=XXXX
  SetSalesOption,     // RVSOn=XX
  SetReferenceCount,  // RVSMn=XX / RVSMn=XXXX
  Store,              // RVW
  Restart,            // RVF
  ClearCounters,      // RVZ0
  StartChangeMatching,  // RVER
  RefillDone,         // RVEJ
  EndChangeMatching,  // RVEQ
  DriveInputs,        // RVX + 8 pattern characters
};

// A command split into its kind and parameters. `wellFormed` is false when the
// kind is known but its parameters are not (wrong number, bad digits, bad
// pattern): the unit refuses such a command with a parameter error.
struct UnitCommand {
  CommandKind kind = CommandKind::Unknown;
  int number = 0;                     // column, option or tube number (1-based)
  std::optional<std::int32_t> value;  // the value after "=", or RVU's mode
  std::string pattern;                // RVX: eight of '0', '1', '*'
  bool wellFormed = false;
};

[[nodiscard]] UnitCommand ParseCommand(std::string_view text);

// Whether the command changes the unit and is therefore taken only in
// host-control mode.
[[nodiscard]] bool IsWrite(CommandKind kind);

// The payload length that the host expects in the reply, as the command
// catalogue fixes it; nullopt for a command this firmware does not know.
// `restarting` is the second "RVF" of a restart, which the host reads with 0.
[[nodiscard]] std::optional<int> PayloadLength(const UnitCommand& command, int firmwareVersion,
                                               bool restarting = false);

}  // namespace rivo::sim
