#include "core/device/Commands.h"

#include "core/device/Fields.h"

#include <string_view>

#include "core/link/NumberText.h"

namespace rivo {
namespace cmd {
namespace {

// Hexadecimal widths of written values.
constexpr int kByteWidth = 2;
constexpr int kWordWidth = 4;

// The highest tube number (1-based) of the automatically refilled tubes, whose
// reference counts travel as two digits; the manual tubes take four.
constexpr int kLastAutoTube = 4;

// "RV" letters followed by a column, option or tube number in decimal.
[[nodiscard]] std::string Numbered(std::string_view letters, int number) {
  return std::string(letters) + std::to_string(number);
}

// A numbered command that writes `value` after "=".
[[nodiscard]] std::string Assigning(std::string_view letters, int number, std::int32_t value, int width) {
  return Numbered(letters, number) + "=" + ToHex(value, width);
}

}  // namespace

Command Handshake() { return {"RV", 0}; }
Command Version() { return {"RVV", 100}; }
Command ConfigFlags() { return {"RVQ", 2}; }
Command ReadPrice(int column) { return {Numbered("RVRP", column), 4}; }
Command ReadSalesCounter(int column) { return {Numbered("RVRC", column), 4}; }
Command ReadSalesOption(int option) { return {Numbered("RVRO", option), 2}; }
Command TotalSales() { return {"RVREA", 8}; }
Command TotalRefunds() { return {"RVREB", 8}; }
Command ChangeMatchCount() { return {"RVREC", 4}; }
Command TubeCounts() { return {"RVMN", kTubeLayoutLength}; }
Command ReferenceCounts() { return {"RVMS", kTubeLayoutLength}; }
Command MaximumCounts() { return {"RVMX", kTubeLayoutLength}; }
Command InsertedAmount() { return {"RVC", 4}; }
Command LampFlags() { return {"RVY", 2}; }
Command PortSignals() { return {"RVP", 4}; }
Command EnterHostControl() { return {"RVU1", 2}; }
Command LeaveHostControl() { return {"RVU0", 2}; }

Command SetPrice(int column, std::int32_t yen) { return {Assigning("RVSP", column, yen, kWordWidth), 4}; }

Command SetSalesOption(int option, std::int32_t index) {
  return {Assigning("RVSO", option, index, kByteWidth), 2};
}

Command SetReferenceCount(int tube, std::int32_t count) {
  const int width = tube <= kLastAutoTube ? kByteWidth : kWordWidth;
  return {Assigning("RVSM", tube, count, width), width};
}

Command Store() { return {"RVW", 3}; }
// The unit answers the first restart request and is gone before the second.
Command Restart(bool first) { return {"RVF", first ? 3 : 0}; }
Command ClearCounters() { return {"RVZ0", 3}; }

Command StartChangeMatching(std::int32_t firmwareVersion) {
  return {"RVER", firmwareVersion < kRefundFirmware ? kShortReportLength : kLongReportLength};
}

// Both ask for the short report's length whatever the firmware.
Command RefillDone() { return {"RVEJ", kShortReportLength}; }
Command EndChangeMatching() { return {"RVEQ", kShortReportLength}; }
Command DriveInputs(const std::string& pattern) { return {"RVX" + pattern, 2}; }

}  // namespace cmd

std::string AllInputsPattern(const std::array<bool, kInputCount>& inputs) {
  std::string pattern(kInputCount, kInputOff);
  for (int input = 0; input < kInputCount; ++input) {
    if (inputs[input]) pattern[PatternIndexOf(input)] = kInputOn;
  }
  return pattern;
}

std::string OneInputPattern(int input, bool on) {
  std::string pattern(kInputCount, kInputUnchanged);
  if (input >= 0 && input < kInputCount) pattern[PatternIndexOf(input)] = on ? kInputOn : kInputOff;
  return pattern;
}

}  // namespace rivo
