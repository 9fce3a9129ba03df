#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/link/Command.h"

namespace rivo {

// Beside each command: its text and its reply's payload length.
// Column, option and tube numbers are 1-based and written in decimal; written
// values in upper-case hexadecimal of the given minimum width.
namespace cmd {

[[nodiscard]] Command Handshake();                       // "RV", 0
[[nodiscard]] Command Version();                         // "RVV", 100
[[nodiscard]] Command ConfigFlags();                     // "RVQ", 2
[[nodiscard]] Command ReadPrice(int column);             // "RVRPn", 4
[[nodiscard]] Command ReadSalesCounter(int column);      // "RVRCn", 4
[[nodiscard]] Command ReadSalesOption(int option);       // "RVROn", 2
[[nodiscard]] Command TotalSales();                      // "RVREA", 8
[[nodiscard]] Command TotalRefunds();                    // "RVREB", 8
[[nodiscard]] Command ChangeMatchCount();                // "RVREC", 4
[[nodiscard]] Command TubeCounts();                      // "RVMN", 31
[[nodiscard]] Command ReferenceCounts();                 // "RVMS", 31
[[nodiscard]] Command MaximumCounts();                   // "RVMX", 31
[[nodiscard]] Command InsertedAmount();                  // "RVC", 4
[[nodiscard]] Command LampFlags();                       // "RVY", 2
[[nodiscard]] Command PortSignals();                     // "RVP", 4
[[nodiscard]] Command EnterHostControl();                // "RVU1", 2
[[nodiscard]] Command LeaveHostControl();                // "RVU0", 2
[[nodiscard]] Command SetPrice(int column, std::int32_t yen);          // "RVSPn=XXXX", 4
[[nodiscard]] Command SetSalesOption(int option, std::int32_t index);  // "RVSOn=XX", 2
// "RVSMn=XX" for tubes 1-4 (payload 2), "RVSMn=XXXX" for tubes 5-8 (payload 4).
[[nodiscard]] Command SetReferenceCount(int tube, std::int32_t count);
[[nodiscard]] Command Store();                           // "RVW", 3
[[nodiscard]] Command Restart(bool first);               // "RVF", 3 the first time, 0 the second
[[nodiscard]] Command ClearCounters();                   // "RVZ0", 3
[[nodiscard]] Command StartChangeMatching(std::int32_t firmwareVersion);  // "RVER", 45 below 200, else 54
[[nodiscard]] Command RefillDone();                      // "RVEJ", 45
[[nodiscard]] Command EndChangeMatching();               // "RVEQ", 45
// "RVX" + 8 pattern characters, input 7 first: '1' on, '0' off, '*' unchanged.
[[nodiscard]] Command DriveInputs(const std::string& pattern);  // payload 2

}  // namespace cmd

// The firmware version from which the unit has the refund total and the long
// change-matching report.
inline constexpr std::int32_t kRefundFirmware = 200;

// Lengths of the change-matching report: without and with the refund total.
inline constexpr int kShortReportLength = 45;
inline constexpr int kLongReportLength = 54;

// The "RVX" input pattern: one character per input signal, input 7 first.
inline constexpr int kInputCount = 8;
inline constexpr char kInputOn = '1';
inline constexpr char kInputOff = '0';
inline constexpr char kInputUnchanged = '*';

// Where input i stands in a pattern (0-based): input 7 first, input 0 last.
[[nodiscard]] constexpr int PatternIndexOf(int input) { return kInputCount - 1 - input; }

// Every input driven to the state given, index i being input i.
[[nodiscard]] std::string AllInputsPattern(const std::array<bool, kInputCount>& inputs);
// Input i driven on or off, the others left unchanged. An input number outside
// 0..7 gives a pattern that changes nothing.
[[nodiscard]] std::string OneInputPattern(int input, bool on);

}  // namespace rivo
