/*
 * Converts between text and 32-bit integers in both directions. On the way in, blanks and a sign
 * are stripped first, then ParseInteger picks hexadecimal or decimal by prefix, while
 * ParseDecimalInteger skips that choice, so "x10" has no value there. The digit loops refuse the
 * whole text at the first bad character or overflow and leave their output untouched. FieldValue
 * and ParseIntegerOr rest on ParseInteger and put a default in place of a missing value.
 */
#include "core/link/NumberText.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace rivo {
namespace {

[[nodiscard]] int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Hexadecimal digits to the end of the text, up to a 32-bit pattern.
[[nodiscard]] bool ParseHex(std::string_view digits, std::int32_t& out) {
  if (digits.empty()) return false;
  std::uint64_t value = 0;
  for (char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return false;
    value = value * 16 + static_cast<std::uint64_t>(d);
    // Tested after each digit, so the value entering the next round fits 32 bits and 64-bit
    // arithmetic cannot wrap, however long the text is.
    if (value > std::numeric_limits<std::uint32_t>::max()) return false;
  }
  out = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return true;
}

[[nodiscard]] bool ParseDecimal(std::string_view digits, bool negative, std::int32_t& out) {
  if (digits.empty()) return false;
  // The magnitude is gathered as a positive number and negated last, so the negative limit is one
  // larger: "-2147483648" passes, "2147483648" does not.
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                      : std::numeric_limits<std::int32_t>::max();
  std::int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    if (value > limit) return false;
  }
  out = static_cast<std::int32_t>(negative ? -value : value);
  return true;
}

// Leading blanks skipped and an optional sign taken: whether it was a minus,
// and the rest of the text.
[[nodiscard]] std::pair<bool, std::string_view> SkipBlanksAndSign(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  return {negative, text.substr(i)};
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  const auto [negative, rest] = SkipBlanksAndSign(text);
  std::int32_t value = 0;
  bool ok = false;
  if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
    ok = ParseHex(rest.substr(1), value);
  } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
    ok = ParseHex(rest.substr(2), value);
  } else {
    ok = ParseDecimal(rest, negative, value);
  }
  if (!ok) return std::nullopt;
  return value;
}

std::optional<std::int32_t> ParseDecimalInteger(std::string_view text) {
  const auto [negative, digits] = SkipBlanksAndSign(text);
  std::int32_t value = 0;
  if (!ParseDecimal(digits, negative, value)) return std::nullopt;
  return value;
}

std::int32_t ParseIntegerOr(std::string_view text, std::int32_t fallback) {
  return ParseInteger(text).value_or(fallback);
}

// The prefix forces hexadecimal, so "10" gives 16. A blank or sign in the field lands behind the
// prefix, where it is no digit: " 1F" gives 0.
std::int32_t FieldValue(std::string_view field) {
  std::string text = "0x";
  text.append(field);
  return ParseIntegerOr(text, 0);
}

std::string ToHex(std::int32_t value, int minWidth) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Unsigned, so the shift brings in zeros and the loop ends for negative values too.
  auto pattern = static_cast<std::uint32_t>(value);
  std::string digits;
  // The body runs once even for 0, which gives "0" rather than empty text.
  do {
    digits.insert(digits.begin(), kDigits[pattern & 0xF]);
    pattern >>= 4;
  } while (pattern != 0);
  if (static_cast<int>(digits.size()) < minWidth) digits.insert(0, static_cast<std::size_t>(minWidth) - digits.size(), '0');
  return digits;
}

std::string FourDigitForm(std::int32_t value) {
  // Widened to 64 bits first, because adding 10000 near INT32_MAX would overflow.
  const std::string text = std::to_string(static_cast<std::int64_t>(value) + 10000);
  return text.substr(1, 4);
}

}  // namespace rivo
