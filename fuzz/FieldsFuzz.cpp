// Payload fields: the tube layout, the I/O signals, the square-lamp flags, the
// version text and the change-matching report. Any payload is read without
// fault and within the fields' widths; payloads the simulated unit writes
// read back as the values written, whatever stands between the fields. The
// strict reading takes a payload only when every field parses whole.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/device/Commands.h"
#include "core/device/Fields.h"
#include "core/device/WholeReplies.h"
#include "core/link/NumberText.h"
#include "fuzz/Check.h"
#include "sim/ReplyText.h"

namespace {

constexpr std::int32_t kTwoDigits = 0xFF;
constexpr std::int32_t kFourDigits = 0xFFFF;
constexpr int kAutoTubes = 4;

[[nodiscard]] std::int32_t TubeMask(int tube) { return tube < kAutoTubes ? kTwoDigits : kFourDigits; }

// The characters between fields put back as other bytes: the reading must
// not look at them. `isField` says which positions hold field characters.
template <typename IsField>
[[nodiscard]] std::string OtherSeparators(std::string text, IsField isField, FuzzedDataProvider& input) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isField(i)) text[i] = static_cast<char>(input.ConsumeIntegral<std::uint8_t>());
  }
  return text;
}

[[nodiscard]] bool InField(std::size_t index, rivo::FieldPlace place) {
  const auto first = static_cast<std::size_t>(place.first - 1);
  return index >= first && index < first + static_cast<std::size_t>(place.width);
}

[[nodiscard]] bool InTubeField(std::size_t index, int offset) {
  for (int tube = 0; tube < rivo::kTubeCount; ++tube) {
    rivo::FieldPlace place = rivo::TubeFieldPlace(tube);
    place.first += offset;
    if (InField(index, place)) return true;
  }
  return false;
}

void CheckFieldText(std::string_view payload, FuzzedDataProvider& input) {
  const rivo::FieldPlace place{input.ConsumeIntegralInRange(-2, 300), input.ConsumeIntegralInRange(-2, 12)};
  const std::string_view field = rivo::FieldText(payload, place);
  FUZZ_CHECK(field.size() <= static_cast<std::size_t>(std::max(place.width, 0)));
  if (!field.empty()) {
    FUZZ_CHECK(field.data() == payload.data() + (place.first - 1));
  }
}

void CheckAnyPayload(std::string_view payload) {
  const rivo::TubeLayout tubes = rivo::ParseTubes(payload);
  for (int tube = 0; tube < rivo::kTubeCount; ++tube) {
    FUZZ_CHECK(tubes[tube] >= 0 && tubes[tube] <= TubeMask(tube));
  }
  // Only the first four characters carry signals.
  FUZZ_CHECK(rivo::ParsePortSignals(payload) == rivo::ParsePortSignals(payload.substr(0, 4)));

  const rivo::LampFlags lamps = rivo::ParseLampFlags(payload);
  if (payload.size() != 2) FUZZ_CHECK(!lamps.lower && !lamps.upper);
  if (payload.size() == 2) FUZZ_CHECK(lamps.lower == (payload[0] == '1') && lamps.upper == (payload[1] == '1'));

  const std::int32_t version = rivo::ParseFirmwareVersion(payload);
  FUZZ_CHECK(version >= 0 && version <= 999);

  const rivo::ChangeMatchReport report = rivo::ParseChangeMatchReport(payload);
  FUZZ_CHECK(report.changeMatchCount >= 0 && report.changeMatchCount <= kFourDigits);
  for (int tube = 0; tube < rivo::kTubeCount; ++tube) {
    FUZZ_CHECK(report.shortage[tube] >= 0 && report.shortage[tube] <= TubeMask(tube));
  }
  // The refund total begins at character 47: a shorter payload has none.
  if (payload.size() < 47) FUZZ_CHECK(report.totalRefunds == 0);
}

// A field parses whole: its full width, and its characters a hexadecimal number.
[[nodiscard]] bool FieldParses(std::string_view payload, rivo::FieldPlace place) {
  const std::string_view text = rivo::FieldText(payload, place);
  return text.size() == static_cast<std::size_t>(place.width) &&
         rivo::ParseInteger("0x" + std::string(text)).has_value();
}

// The strict reading: a payload is taken only when it has its full length and
// every field parses whole; otherwise the reading is refused.
void CheckWholeRule(std::string_view payload) {
  for (const rivo::Command& command : {rivo::cmd::ConfigFlags(), rivo::cmd::ReadPrice(1), rivo::cmd::TotalSales()}) {
    const bool parses = payload.size() == static_cast<std::size_t>(command.payloadLength) && FieldParses(payload, {1, command.payloadLength});
    FUZZ_CHECK(rivo::PayloadWhole(command, payload) == parses);
  }
  bool tubesParse = payload.size() == static_cast<std::size_t>(rivo::kTubeLayoutLength);
  for (int tube = 0; tube < rivo::kTubeCount; ++tube) tubesParse = tubesParse && FieldParses(payload, rivo::TubeFieldPlace(tube));
  FUZZ_CHECK(rivo::PayloadWhole(rivo::cmd::TubeCounts(), payload) == tubesParse);
  const bool signalsParse = payload.size() == 4 && FieldParses(payload, {1, 2}) && FieldParses(payload, {3, 2});
  FUZZ_CHECK(rivo::PayloadWhole(rivo::cmd::PortSignals(), payload) == signalsParse);
  // A whole version text gives the version its digits spell.
  if (rivo::PayloadWhole(rivo::cmd::Version(), payload)) {
    const std::size_t at = payload.find("ver");
    FUZZ_CHECK(rivo::ParseFirmwareVersion(payload) ==
               100 * (payload[at + 3] - '0') + 10 * (payload[at + 5] - '0') + (payload[at + 6] - '0'));
  }
}

void CheckTubeRoundTrip(FuzzedDataProvider& input) {
  std::array<int, rivo::kTubeCount> written{};
  for (int& count : written) count = input.ConsumeIntegral<std::uint16_t>();
  const std::string text = OtherSeparators(
      rivo::sim::TubeLayout(written), [](std::size_t i) { return InTubeField(i, 0); }, input);
  FUZZ_CHECK(text.size() == static_cast<std::size_t>(rivo::kTubeLayoutLength));
  const rivo::TubeLayout read = rivo::ParseTubes(text);
  for (int tube = 0; tube < rivo::kTubeCount; ++tube) FUZZ_CHECK(read[tube] == (written[tube] & TubeMask(tube)));
  // What the simulated unit writes is whole, whatever stands between the fields.
  FUZZ_CHECK(rivo::PayloadWhole(rivo::cmd::TubeCounts(), text));
}

void CheckSignalAndLampRoundTrip(FuzzedDataProvider& input) {
  const auto inputs = input.ConsumeIntegral<std::uint8_t>();
  const auto outputs = input.ConsumeIntegral<std::uint8_t>();
  const rivo::PortSignals signals = rivo::ParsePortSignals(rivo::sim::SignalText(inputs, outputs));
  for (std::size_t i = 0; i < signals.inputs.size(); ++i) {
    FUZZ_CHECK(signals.inputs[i] == ((inputs >> i & 1) != 0));
    FUZZ_CHECK(signals.outputs[i] == ((outputs >> i & 1) != 0));
  }
  const bool lower = input.ConsumeBool();
  const bool upper = input.ConsumeBool();
  FUZZ_CHECK(rivo::ParseLampFlags(rivo::sim::LampText(lower, upper)) == (rivo::LampFlags{lower, upper}));
}

void CheckVersionRoundTrip(std::string_view modelName, FuzzedDataProvider& input) {
  const int version = input.ConsumeIntegralInRange(0, 999);
  // A model name holding "ver" itself would be read first, as on the unit.
  if (modelName.find("ver") != std::string_view::npos) return;
  FUZZ_CHECK(rivo::ParseFirmwareVersion(rivo::sim::VersionText(modelName, version)) == version);
}

void CheckReportRoundTrip(FuzzedDataProvider& input) {
  rivo::sim::ChangeReport written;
  written.counter = input.ConsumeIntegral<std::uint16_t>();
  written.totalSales = input.ConsumeIntegral<std::uint32_t>();
  for (int& shortage : written.shortage) shortage = input.ConsumeIntegral<std::uint16_t>();
  written.totalRefunds = input.ConsumeIntegral<std::uint32_t>();
  const bool longForm = input.ConsumeBool();

  constexpr rivo::FieldPlace kCounter{1, 4};
  constexpr rivo::FieldPlace kSales{6, 8};
  constexpr rivo::FieldPlace kRefunds{47, 8};
  constexpr int kTubeOffset = 14;
  const std::string text = OtherSeparators(
      rivo::sim::ReportText(written, longForm),
      [&](std::size_t i) { return InField(i, kCounter) || InField(i, kSales) || InField(i, kRefunds) || InTubeField(i, kTubeOffset); },
      input);
  FUZZ_CHECK(text.size() == (longForm ? 54u : 45u));

  const rivo::ChangeMatchReport read = rivo::ParseChangeMatchReport(text);
  FUZZ_CHECK(read.changeMatchCount == written.counter);
  FUZZ_CHECK(read.totalSales == static_cast<std::int32_t>(written.totalSales));
  for (int tube = 0; tube < rivo::kTubeCount; ++tube) {
    FUZZ_CHECK(read.shortage[tube] == (written.shortage[tube] & TubeMask(tube)));
  }
  FUZZ_CHECK(read.totalRefunds == (longForm ? static_cast<std::int32_t>(written.totalRefunds) : 0));
}

}  // namespace

// The whole input is a payload; the values written for the round trips come
// from its last bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view payload(reinterpret_cast<const char*>(data), size);
  FuzzedDataProvider input(data, size);
  CheckAnyPayload(payload);
  CheckWholeRule(payload);
  CheckFieldText(payload, input);
  CheckTubeRoundTrip(input);
  CheckSignalAndLampRoundTrip(input);
  CheckVersionRoundTrip(payload.substr(0, 120), input);
  CheckReportRoundTrip(input);
  return 0;
}
