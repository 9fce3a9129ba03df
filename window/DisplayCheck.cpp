#include "window/DisplayCheck.h"

namespace rivo {

bool DisplayAvailable(const QString& platform, const QString& x11Display, const QString& waylandDisplay) {
  return !platform.isEmpty() || !x11Display.isEmpty() || !waylandDisplay.isEmpty();
}

QString NoDisplayMessage(const QString& program) {
  return QStringLiteral(
             "%1: there is no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
             "To look at the program without a screen, run it under a virtual X server:\n"
             "  xvfb-run -a %1\n"
             "or render its pages to PNG files with the screenshot tool:\n"
             "  cmake --build build --target screenshots\n")
      .arg(program);
}

}  // namespace rivo
