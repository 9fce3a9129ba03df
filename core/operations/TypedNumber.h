#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rivo {

// A whole number the operator typed into the value entry dialog. Blanks
// before and after it are ignored; otherwise the text follows the program's
// integer conversion (decimal, or hexadecimal after "$", "x" or "0x").
// Text that is no number gives no value: a typing slip must be refused, not
// turned into a stand-in value the operator never typed.
[[nodiscard]] std::optional<std::int32_t> ParseTypedNumber(std::string_view text);

}  // namespace rivo
