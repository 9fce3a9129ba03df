// A whole number the operator types into the value entry dialog.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/Check.h"
#include "link/NumberText.h"
#include "operations/TypedNumber.h"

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

}  // namespace

// The whole input is the typed text; blanks and values come from its last bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  FuzzedDataProvider input(data, size);
  CheckAnyText(text, input);
  CheckWrittenNumber(input);
  return 0;
}
