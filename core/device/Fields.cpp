#include "core/device/Fields.h"

#include <cstddef>
#include <string>

#include "core/link/NumberText.h"

namespace rivo {
namespace {

// Tube layout: the automatically refilled tubes in two digits, the manual ones
// in four, one character between neighbours.
constexpr std::array<FieldPlace, kTubeCount> kTubePlaces{{
    {1, 2}, {4, 2}, {7, 2}, {10, 2},
    {13, 4}, {18, 4}, {23, 4}, {28, 4},
}};

// Change-matching report: the counter, the sales total, the tube shortages
// (laid out as in the tube layout, 14 characters further on) and, in the long
// form, the refund total.
constexpr FieldPlace kReportCounter{1, 4};
constexpr FieldPlace kReportSales{6, 8};
constexpr int kReportTubeOffset = 14;
constexpr FieldPlace kReportRefunds{47, 8};

constexpr FieldPlace kInputField{1, 2};
constexpr FieldPlace kOutputField{3, 2};

constexpr std::size_t kLampFlagLength = 2;
constexpr char kLampLit = '1';

[[nodiscard]] std::array<bool, 8> SignalBits(std::int32_t value) {
  std::array<bool, 8> bits{};
  for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = (value >> i & 1) != 0;
  return bits;
}

// The decimal digit at a 1-based position, 0 when there is none.
[[nodiscard]] std::int32_t DigitAt(std::string_view text, std::size_t position) {
  if (position < 1 || position > text.size()) return 0;
  const char c = text[position - 1];
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

std::string_view FieldText(std::string_view payload, FieldPlace place) {
  if (place.first < 1 || place.width <= 0) return {};
  const auto start = static_cast<std::size_t>(place.first - 1);
  if (start >= payload.size()) return {};
  return payload.substr(start, static_cast<std::size_t>(place.width));
}

std::int32_t ReadField(std::string_view payload, FieldPlace place) { return FieldValue(FieldText(payload, place)); }

std::int32_t ParseSingleField(std::string_view payload) { return FieldValue(payload); }

FieldPlace TubeFieldPlace(int tubeIndex) { return kTubePlaces.at(static_cast<std::size_t>(tubeIndex)); }

TubeLayout ParseTubes(std::string_view payload) {
  TubeLayout tubes{};
  for (int tube = 0; tube < kTubeCount; ++tube) tubes[tube] = ReadField(payload, TubeFieldPlace(tube));
  return tubes;
}

PortSignals ParsePortSignals(std::string_view payload) {
  return {.inputs = SignalBits(ReadField(payload, kInputField)),
          .outputs = SignalBits(ReadField(payload, kOutputField))};
}

LampFlags ParseLampFlags(std::string_view payload) {
  if (payload.size() != kLampFlagLength) return {};
  return {.lower = payload[0] == kLampLit, .upper = payload[1] == kLampLit};
}

std::int32_t ParseFirmwareVersion(std::string_view payload) {
  const std::size_t found = payload.find("ver");
  const std::size_t p = found == std::string_view::npos ? 0 : found + 1;
  return 100 * DigitAt(payload, p + 3) + 10 * DigitAt(payload, p + 5) + DigitAt(payload, p + 6);
}

ChangeMatchReport ParseChangeMatchReport(std::string_view payload) {
  ChangeMatchReport report;
  report.changeMatchCount = ReadField(payload, kReportCounter);
  report.totalSales = ReadField(payload, kReportSales);
  for (int tube = 0; tube < kTubeCount; ++tube) {
    const FieldPlace place = TubeFieldPlace(tube);
    report.shortage[tube] = ReadField(payload, {place.first + kReportTubeOffset, place.width});
  }
  report.totalRefunds = ReadField(payload, kReportRefunds);
  return report;
}

}  // namespace rivo
