// The number helpers: the integer conversion with a default, the field
// conversion, the decimal-only conversion, hexadecimal rendering and the
// four-digit counter form. The text side is checked against a second,
// independent reading of the conversion rule built on std::from_chars.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz/Check.h"
#include "core/link/NumberText.h"

namespace {

enum class Digits { DecimalOrHex, DecimalOnly };

// Leading blanks, an optional sign, then decimal digits or (unless decimal
// only) hexadecimal digits after "$", "x", "X", "0x" or "0X", to the end of
// the text. A hexadecimal number is a 32-bit pattern and ignores the sign.
[[nodiscard]] std::optional<std::int32_t> Reference(std::string_view text, Digits digits) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text.remove_prefix(first);
  bool negative = false;
  if (text.starts_with('+') || text.starts_with('-')) {
    negative = text.starts_with('-');
    text.remove_prefix(1);
  }
  int base = 10;
  if (digits == Digits::DecimalOrHex) {
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
      if (!text.starts_with(prefix)) continue;
      text.remove_prefix(prefix.size());
      base = 16;
      break;
    }
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (base == 16) {
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  }
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : std::numeric_limits<std::int32_t>::max();
  if (value > limit) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
}

void CheckConversions(const std::string& text, std::int32_t fallback) {
  const std::optional<std::int32_t> expected = Reference(text, Digits::DecimalOrHex);
  FUZZ_CHECK(rivo::ParseInteger(text) == expected);
  FUZZ_CHECK(rivo::ParseIntegerOr(text, fallback) == expected.value_or(fallback));
  FUZZ_CHECK(rivo::ParseDecimalInteger(text) == Reference(text, Digits::DecimalOnly));
  // A reply field: "0x" in front of its characters, 0 by default.
  FUZZ_CHECK(rivo::FieldValue(text) == Reference("0x" + text, Digits::DecimalOrHex).value_or(0));
}

[[nodiscard]] bool UpperHexDigits(const std::string& text) {
  return text.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

// The digits a value needs without padding: its 32-bit pattern's, at least one.
[[nodiscard]] std::size_t NeededDigits(std::int32_t value) {
  std::size_t digits = 1;
  for (auto pattern = static_cast<std::uint32_t>(value) >> 4; pattern != 0; pattern >>= 4) ++digits;
  return digits;
}

void CheckHexRendering(std::int32_t value, int minWidth) {
  const std::string hex = rivo::ToHex(value, minWidth);
  FUZZ_CHECK(UpperHexDigits(hex));
  const std::size_t width = minWidth > 0 ? static_cast<std::size_t>(minWidth) : 0;
  FUZZ_CHECK(hex.size() == std::max(width, NeededDigits(value)));
  if (value < 0) FUZZ_CHECK(hex.size() == std::max<std::size_t>(width, 8));
  // Read back as a field, or typed after "$", it is the value again.
  FUZZ_CHECK(rivo::FieldValue(hex) == value);
  FUZZ_CHECK(rivo::ParseInteger("$" + hex) == value);
}

void CheckDecimalRoundTrip(std::int32_t value, std::int32_t fallback, std::size_t blanks) {
  const std::string decimal = std::to_string(value);
  FUZZ_CHECK(rivo::ParseInteger(decimal) == value);
  FUZZ_CHECK(rivo::ParseDecimalInteger(std::string(blanks, ' ') + decimal) == value);
  FUZZ_CHECK(rivo::ParseIntegerOr(std::string(blanks, ' ') + decimal, fallback) == value);
  // A trailing blank makes it no number.
  FUZZ_CHECK(!rivo::ParseInteger(decimal + " ").has_value());
}

void CheckFourDigitForm(std::int32_t value) {
  const std::string form = rivo::FourDigitForm(value);
  FUZZ_CHECK(form.size() <= 4);
  // The counters the unit sends, 0 to 65535: the value modulo 10000 in four digits.
  if (value >= 0 && value <= 0xFFFF) {
    char expected[8];
    std::snprintf(expected, sizeof expected, "%04d", static_cast<int>(value % 10000));
    FUZZ_CHECK(form == expected);
  }
}

}  // namespace

// The whole input is the text; the values for rendering come from its last
// bytes, and the number the text holds, if any, is rendered too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  FuzzedDataProvider input(data, size);
  const auto value = input.ConsumeIntegral<std::int32_t>();
  const auto fallback = input.ConsumeIntegral<std::int32_t>();
  const int minWidth = input.ConsumeIntegralInRange(-2, 12);
  const std::size_t blanks = input.ConsumeIntegralInRange(0, 3);

  CheckConversions(text, fallback);
  for (const std::int32_t rendered : {value, rivo::ParseIntegerOr(text, value)}) {
    CheckHexRendering(rendered, minWidth);
    CheckDecimalRoundTrip(rendered, fallback, blanks);
    CheckFourDigitForm(rendered);
  }
  return 0;
}
