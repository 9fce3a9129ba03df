#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>

#include "window/iopanel/LampSet.h"
#include "window/iopanel/PortImage.h"

namespace rivo {

inline constexpr QColor kPanelBackground{0xFF, 0xFF, 0xFF};
inline constexpr QColor kOutputColour{0xE0, 0x80, 0x80};  // bus line and header box
inline constexpr QColor kInputColour{0x80, 0xE0, 0x80};

// The fixed face, drawn once: white ground, the two bus lines, the "ＯＵＴ"
// and "ＩＮ" headers, the sixteen names and every lamp dark.
void DrawPanelFace(QImage& surface, const QFont& font, const LampPictures& lamps);

// One lamp picture, opaque, with its top-left corner at `place`.
void DrawLamp(QImage& surface, QPoint place, const QImage& picture);

// The eighteen lamp pictures for the states given; nothing else is touched.
void DrawSignalLamps(QImage& surface, const PortImage& states, bool upperFlag, bool lowerFlag,
                     const LampPictures& lamps);

}  // namespace rivo
