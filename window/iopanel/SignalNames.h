#pragma once

#include <QString>

namespace rivo {

// The names written beside the lamps: row i shows output i on the left and
// input i on the right.
[[nodiscard]] QString OutputSignalName(int row);
[[nodiscard]] QString InputSignalName(int row);

[[nodiscard]] QString OutHeader();
[[nodiscard]] QString InHeader();

}  // namespace rivo
