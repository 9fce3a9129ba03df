#pragma once

#include <QString>

namespace rivo {

// Whether the program can open a window: a platform was chosen explicitly
// (QT_QPA_PLATFORM), or an X11 or Wayland display is named.
[[nodiscard]] bool DisplayAvailable(const QString& platform, const QString& x11Display, const QString& waylandDisplay);

// What the program prints when there is no display, naming `program`.
[[nodiscard]] QString NoDisplayMessage(const QString& program);

}  // namespace rivo
