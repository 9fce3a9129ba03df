#pragma once

#include <QFont>

namespace rivo {

// The panel's text font: a proportional Japanese Gothic face about as high as
// a lamp, so that the longest output name fits left of the output lamps.
inline constexpr int kPanelFontPixels = 12;

[[nodiscard]] QFont PanelFont();

}  // namespace rivo
