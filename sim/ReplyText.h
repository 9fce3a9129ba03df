#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "sim/UnitState.h"

namespace rivo::sim {

inline constexpr std::string_view kAcceptedHeader = "OK   :";
inline constexpr std::string_view kResettingHeader = "RBUSY:";
inline constexpr std::string_view kSettlingHeader = "BBUSY:";
inline constexpr std::string_view kChangeMatchingHeader = "EBUSY:";
// The unit puts this between the fields of a multi-field payload.
inline constexpr char kFieldSeparator = ',';
inline constexpr std::size_t kVersionTextLength = 100;

// "ERRnn:" with nn two decimal digits.
[[nodiscard]] std::string ErrorHeader(int errorNumber);

// One reply on the line: header, payload, CR.
[[nodiscard]] std::string Frame(std::string_view header, std::string_view payload);

// The payload of a reply that carries no figures: `length` zeros, so the host
// still gets the length it waits for.
[[nodiscard]] std::string Filler(int length);

// Upper-case hex of exactly `width` digits; larger values keep their low digits.
[[nodiscard]] std::string HexField(std::uint32_t value, int width);

// "RVMN", "RVMS", "RVMX": tubes 0-3 as 2 digits, 4-7 as 4, separated (31 chars).
[[nodiscard]] std::string TubeLayout(const std::array<int, kTubes>& values);

// The change-matching report: counter, total sales, shortages per tube and, in
// the long form, total refunds (45 or 54 characters).
struct ChangeReport {
  int counter = 0;
  std::uint32_t totalSales = 0;
  std::array<int, kTubes> shortage{};
  std::uint32_t totalRefunds = 0;
};
[[nodiscard]] std::string ReportText(const ChangeReport& report, bool longForm);

// "RVV": the model name and "verX.YZ", padded with blanks to 100 characters.
[[nodiscard]] std::string VersionText(std::string_view modelName, int firmwareVersion);

// "RVP": inputs then outputs, two hex digits each.
[[nodiscard]] std::string SignalText(std::uint8_t inputs, std::uint8_t outputs);

// "RVY": lower square lamp first, then the upper one, '1' when lit.
[[nodiscard]] std::string LampText(bool lowerLamp, bool upperLamp);

}  // namespace rivo::sim
