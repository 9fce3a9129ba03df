#pragma once

#include <QImage>
#include <QPoint>

namespace rivo::test {

// Whether the lamp-sized square at `place` on the panel's canvas shows
// `picture`, pixel for pixel.
[[nodiscard]] bool ShowsLamp(const QImage& canvas, QPoint place, const QImage& picture);

}  // namespace rivo::test
