#include "window/DisplayCheck.h"

namespace rivo {

bool DisplayAvailable(const QString& platform, const QString& x11Display, const QString& waylandDisplay) {
  return !platform.isEmpty() || !x11Display.isEmpty() || !waylandDisplay.isEmpty();
}

// Read by an operator who started the program where no desktop is (a text
// console, ssh): where to start it instead, and the program that works there.
QString NoDisplayMessage(const QString& program) {
  return QStringLiteral(
             "%1: there is no display here to open the window on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
             "Start RIVO Column Utility from the desktop's menu, or type rivo-utility in a terminal\n"
             "window on the desktop. Where there is no display (a text console, ssh), rivo-cli\n"
             "reads and sets the unit: see man rivo-cli.\n"
             "%1: 画面がないため、ウィンドウを開けません。\n"
             "デスクトップのメニューの「RIVO コラムユーティリティ」から起動してください。\n"
             "画面のない所(ssh など)からは rivo-cli で RIVO を読み書きできます(man rivo-cli)。\n")
      .arg(program);
}

}  // namespace rivo
