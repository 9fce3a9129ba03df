// A whole number the operator types into the value entry dialog, and the
// price and reference-count rules that judge it. What the rules accept, the
// host writes in the catalogue's form and the simulated unit reads back as
// the same value; in 10-yen units the unit takes exactly the prices the
// window accepts.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/device/Commands.h"
#include "fuzz/Check.h"
#include "core/link/NumberText.h"
#include "core/link/Reply.h"
#include "core/operations/PriceRules.h"
#include "core/operations/ReferenceCountRules.h"
#include "core/operations/TypedNumber.h"
#include "sim/UnitCommand.h"
#include "sim/UnitModel.h"

namespace {

constexpr std::string_view kBlankCharacters = " \t\r\n\v\f";

[[nodiscard]] std::string Blanks(FuzzedDataProvider& input) {
  std::string blanks;
  for (std::size_t n = input.ConsumeIntegralInRange(0, 3); n > 0; --n) {
    blanks += kBlankCharacters[input.ConsumeIntegralInRange<std::size_t>(0, kBlankCharacters.size() - 1)];
  }
  return blanks;
}

// Any text: a number read from it is the one the integer conversion reads
// from the text without its outer blanks, and blanks added around the text
// change nothing.
void CheckAnyText(const std::string& text, FuzzedDataProvider& input) {
  const std::optional<std::int32_t> typed = rivo::ParseTypedNumber(text);
  const std::size_t first = text.find_first_not_of(kBlankCharacters);
  const std::string_view inner =
      first == std::string::npos
          ? std::string_view{}
          : std::string_view(text).substr(first, text.find_last_not_of(kBlankCharacters) - first + 1);
  FUZZ_CHECK(typed == rivo::ParseInteger(inner));
  FUZZ_CHECK(rivo::ParseTypedNumber(Blanks(input) + text + Blanks(input)) == typed);
}

// A number written in decimal or in hexadecimal after "$", with blanks
// around it, reads back as itself.
void CheckWrittenNumber(FuzzedDataProvider& input) {
  const auto value = input.ConsumeIntegral<std::int32_t>();
  const std::string decimal = Blanks(input) + std::to_string(value) + Blanks(input);
  FUZZ_CHECK(rivo::ParseTypedNumber(decimal) == value);
  const std::string hex = Blanks(input) + "$" + rivo::ToHex(value, 4) + Blanks(input);
  FUZZ_CHECK(rivo::ParseTypedNumber(hex) == value);
}

void CheckPrice(std::optional<std::int32_t> typed, int column) {
  const rivo::PriceVerdict tenYen = rivo::CheckPrice(typed, rivo::PriceUnit::TenYen);
  const rivo::PriceVerdict hundredYen = rivo::CheckPrice(typed, rivo::PriceUnit::HundredYen);
  for (const rivo::PriceVerdict verdict : {tenYen, hundredYen}) {
    FUZZ_CHECK(rivo::PriceRefusalText(verdict).empty() == (verdict == rivo::PriceVerdict::Accepted));
  }
  // 100-yen units only narrow the 10-yen steps.
  if (hundredYen == rivo::PriceVerdict::Accepted) FUZZ_CHECK(tenYen == rivo::PriceVerdict::Accepted);
  if (!typed) {
    FUZZ_CHECK(tenYen == rivo::PriceVerdict::NotValid && hundredYen == rivo::PriceVerdict::NotValid);
    return;
  }

  rivo::sim::UnitModel unit;
  const rivo::sim::UnitModel::Clock::time_point now{};
  (void)unit.Respond(rivo::cmd::EnterHostControl().text, now);
  const rivo::Command write = rivo::cmd::SetPrice(column, *typed);
  const rivo::Reply reply = rivo::DecodeReply(unit.Respond(write.text, now));
  const bool accepted = tenYen == rivo::PriceVerdict::Accepted;
  FUZZ_CHECK((reply.status == rivo::kAccepted) == accepted);
  if (accepted) {
    FUZZ_CHECK(write.text.size() == std::string_view("RVSPn=XXXX").size());
    FUZZ_CHECK(unit.State().columnPrice[static_cast<std::size_t>(column - 1)] == *typed);
  }
}

void CheckReferenceCount(std::optional<std::int32_t> typed, int tube, std::int32_t maximumCount) {
  (void)rivo::TubeLabel(tube);
  (void)rivo::ReferenceCountHint(tube, maximumCount);
  const bool accepted = rivo::ReferenceCountAccepted(tube, typed);
  // Every tube takes 0 to 99.
  if (typed && *typed >= 0 && *typed <= 99) FUZZ_CHECK(accepted);
  if (!accepted) return;
  FUZZ_CHECK(*typed >= 0 && *typed <= rivo::HighestReferenceCount(tube));
  // Written in the catalogue's width, two digits for the automatically
  // refilled tubes and four for the others, and read back as written.
  const rivo::Command write = rivo::cmd::SetReferenceCount(tube, *typed);
  FUZZ_CHECK(write.text.size() == std::string_view("RVSMn=").size() + (tube <= 4 ? 2 : 4));
  const rivo::sim::UnitCommand read = rivo::sim::ParseCommand(write.text);
  FUZZ_CHECK(read.wellFormed && read.number == tube && read.value == *typed);
}

}  // namespace

// The whole input is the typed text; blanks, values, the column, the tube and
// its maximum count come from its last bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  FuzzedDataProvider input(data, size);
  CheckAnyText(text, input);
  CheckWrittenNumber(input);
  const std::optional<std::int32_t> typed = rivo::ParseTypedNumber(text);
  CheckPrice(typed, input.ConsumeIntegralInRange(1, rivo::kColumnCount));
  CheckReferenceCount(typed, input.ConsumeIntegralInRange(1, rivo::kTubeCount),
                      input.ConsumeIntegral<std::int32_t>());
  return 0;
}
