#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// A Windows icon file (.ico) holding the given pictures, one entry each: the
// small ones as 32-bit bitmaps with an alpha channel and a mask, which every
// reader of icons knows, and the 256-pixel one as PNG, as Windows' own icons
// carry it.
[[nodiscard]] QByteArray IconFile(const QList<QImage>& pictures);
