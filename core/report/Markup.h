#pragma once

#include <string>
#include <string_view>

namespace rivo::report {

// Text made safe inside HTML and SVG, in an element or a quoted attribute:
// & < > " ' as character references.
[[nodiscard]] std::string EscapeMarkup(std::string_view text);

}  // namespace rivo::report
