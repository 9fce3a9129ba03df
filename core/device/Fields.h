#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/device/DeviceState.h"

namespace rivo {

// Reply payloads read field by field. A field is hexadecimal, read with "0x"
// put in front and 0 as the default; positions count from 1 at the payload's
// first character. A field cut short by the payload's end is read from the
// characters that are there; a field beyond the end is empty and reads 0.

// Where one field of a multi-field payload lies.
struct FieldPlace {
  int first = 1;  // 1-based position of its first character
  int width = 0;  // its characters
};

// The characters of a field, cut at the payload's end (possibly empty).
[[nodiscard]] std::string_view FieldText(std::string_view payload, FieldPlace place);
// The value of a field by the field rule.
[[nodiscard]] std::int32_t ReadField(std::string_view payload, FieldPlace place);
// A payload that is one field ("RVQ", "RVRP", "RVRC", "RVRO", "RVRE*", "RVC").
[[nodiscard]] std::int32_t ParseSingleField(std::string_view payload);

// The eight values of "RVMN", "RVMS" and "RVMX", by tube index: four two-digit
// fields for the automatically refilled tubes, four four-digit fields for the
// manually refilled ones, one character between neighbours (31 in all).
using TubeLayout = std::array<std::int32_t, kTubeCount>;
inline constexpr int kTubeLayoutLength = 31;
[[nodiscard]] FieldPlace TubeFieldPlace(int tubeIndex);
[[nodiscard]] TubeLayout ParseTubes(std::string_view payload);

// "RVP": characters 1-2 the inputs, 3-4 the outputs, bit i for signal i.
struct PortSignals {
  std::array<bool, 8> inputs{};
  std::array<bool, 8> outputs{};

  friend bool operator==(const PortSignals&, const PortSignals&) = default;
};
[[nodiscard]] PortSignals ParsePortSignals(std::string_view payload);

// "RVY": the first character lights the lower square lamp, the second the
// upper one, each when it is '1'; a payload that is not exactly two
// characters long lights neither.
struct LampFlags {
  bool lower = false;
  bool upper = false;

  friend bool operator==(const LampFlags&, const LampFlags&) = default;
};
[[nodiscard]] LampFlags ParseLampFlags(std::string_view payload);

// The version number in the "RVV" text: with p the 1-based position of the
// first "ver" (0 without one), the digits at p + 3, p + 5 and p + 6 as
// hundreds, tens and units; a missing character or a non-digit counts 0.
// "ver1.23" gives 123.
[[nodiscard]] std::int32_t ParseFirmwareVersion(std::string_view payload);

// "RVER": the change-matching report, 45 characters, or 54 with the refund
// total that units from firmware 200 add (absent: 0).
struct ChangeMatchReport {
  std::int32_t changeMatchCount = 0;
  std::int32_t totalSales = 0;
  TubeLayout shortage{};  // coins short per tube, by tube index
  std::int32_t totalRefunds = 0;

  friend bool operator==(const ChangeMatchReport&, const ChangeMatchReport&) = default;
};
[[nodiscard]] ChangeMatchReport ParseChangeMatchReport(std::string_view payload);

}  // namespace rivo
