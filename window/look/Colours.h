#pragma once

#include <QRgb>

namespace rivo {

// Page backgrounds; each page's tab is filled with the same colour.
inline constexpr QRgb kSalesPageColour = qRgb(0xB1, 0xD8, 0xAA);     // light green
inline constexpr QRgb kChangePageColour = qRgb(0xEF, 0xE0, 0x90);    // light yellow
inline constexpr QRgb kSettingsPageColour = qRgb(0xCD, 0xD1, 0xEA);  // light lavender

// Fixed (caption) cells of each grid.
inline constexpr QRgb kSalesFixedColour = qRgb(0x7C, 0xB9, 0x78);   // medium green
inline constexpr QRgb kCoinFixedColour = qRgb(0xDC, 0xCA, 0x5D);    // ochre yellow
inline constexpr QRgb kTotalFixedColour = qRgb(0xFF, 0xC0, 0xC0);   // light red
inline constexpr QRgb kMirrorFixedColour = qRgb(0xAD, 0xAF, 0xE5);  // light blue-violet

// Coin tube rows holding more or fewer coins than their reference count.
inline constexpr QRgb kSurplusColour = qRgb(0xFF, 0xE8, 0xE8);   // pale red
inline constexpr QRgb kShortageColour = qRgb(0xE8, 0xE8, 0xFF);  // pale blue

}  // namespace rivo
