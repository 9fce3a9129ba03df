/*
 * Strips blanks around typed text and leaves the conversion, and the refusal, to ParseInteger.
 */
#include "core/operations/TypedNumber.h"

#include "core/link/NumberText.h"

namespace rivo {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

[[nodiscard]] std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  // With blanks alone `first` is npos, and substr would throw on it.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::int32_t> ParseTypedNumber(std::string_view text) {
  return ParseInteger(TrimBlanks(text));
}

}  // namespace rivo
