#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rivo {

// Integer conversion with a default, used for every number the operator types
// and every field the unit sends. Leading blanks (spaces) are skipped; then an optional
// sign; then decimal digits, or hexadecimal digits after "$", "x", "X", "0x" or
// "0X", up to the end of the text. Anything else (empty text, a trailing blank,
// a stray character, a value that does not fit 32 bits) gives `fallback`.
// Eight hexadecimal digits are read as a 32-bit two's-complement pattern, so
// "0x80000000" is INT32_MIN. A sign has no effect on a hexadecimal number.
[[nodiscard]] std::int32_t ParseIntegerOr(std::string_view text, std::int32_t fallback);

// The same conversion, with no value where ParseIntegerOr would give its default.
[[nodiscard]] std::optional<std::int32_t> ParseInteger(std::string_view text);

// Decimal only: leading blanks, an optional sign, then decimal digits to the
// end of the text, within 32 bits; anything else has no value.
[[nodiscard]] std::optional<std::int32_t> ParseDecimalInteger(std::string_view text);

// A reply field: "0x" put in front of its characters, converted with default 0.
[[nodiscard]] std::int32_t FieldValue(std::string_view field);

// Upper-case hexadecimal, zero-padded to at least `minWidth` digits; a negative
// value is written as the eight digits of its 32-bit two's-complement pattern.
[[nodiscard]] std::string ToHex(std::int32_t value, int minWidth);

// The four-digit counter form: the decimal text of value + 10000 without its
// first character (7 -> "0007", 12345 -> "2345").
[[nodiscard]] std::string FourDigitForm(std::int32_t value);

}  // namespace rivo
