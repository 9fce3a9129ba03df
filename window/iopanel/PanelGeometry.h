#pragma once

#include <QPoint>

#include "window/iopanel/PortImage.h"

namespace rivo {

// Places on the panel's surface, from its width w (251 on the window; w / 2
// truncates). Lamp row i is output i on the left and input i on the right.
inline constexpr int LampRowTop = 50;
inline constexpr int LampRowPitch = 30;
inline constexpr int kUpperSquareLampY = 200;  // beside input 5, "[ユーザ入力#1]"
inline constexpr int kLowerSquareLampY = 230;  // beside input 6, "[ユーザ入力#2]"
inline constexpr int kBusLineWidth = 3;
inline constexpr int kHeaderTop = 10;
inline constexpr int kHeaderBottom = 40;        // excluded
inline constexpr QPoint kOutHeaderText{70, 20};
inline constexpr QPoint kInHeaderText{150, 20};

[[nodiscard]] constexpr int LampRowY(int row) { return LampRowTop + LampRowPitch * row; }
[[nodiscard]] constexpr int OutputLampX(int w) { return w / 2 - 20; }
[[nodiscard]] constexpr int InputLampX(int w) { return w / 2; }
// Output names end where the output lamps begin; input names start here.
[[nodiscard]] constexpr int OutputNameRight(int w) { return w / 2 - 20; }
[[nodiscard]] constexpr int InputNameLeft(int w) { return w / 2 + 15; }
// The bus lines run through the lamps' centres.
[[nodiscard]] constexpr int OutputBusX(int w) { return w / 2 - 14; }
[[nodiscard]] constexpr int InputBusX(int w) { return w / 2 + 6; }
[[nodiscard]] constexpr int SquareLampX(int w) { return w - 18; }

[[nodiscard]] constexpr QPoint OutputLampPlace(int row, int w) { return {OutputLampX(w), LampRowY(row)}; }
[[nodiscard]] constexpr QPoint InputLampPlace(int row, int w) { return {InputLampX(w), LampRowY(row)}; }
[[nodiscard]] constexpr QPoint UpperSquareLampPlace(int w) { return {SquareLampX(w), kUpperSquareLampY}; }
[[nodiscard]] constexpr QPoint LowerSquareLampPlace(int w) { return {SquareLampX(w), kLowerSquareLampY}; }

// The input lamp whose hit area (13 x 13 pixels from the lamp's place, both
// edges included) holds (x, y), or -1 for none.
[[nodiscard]] int InputLampAt(int x, int y, int w);

}  // namespace rivo
