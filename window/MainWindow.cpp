#include "window/MainWindow.h"

#include <QCloseEvent>
#include <QTimer>

#include "window/iopanel/PortPanel.h"
#include "window/look/Fonts.h"
#include "window/settings/SettingsPage.h"

namespace rivo {

MainWindow::MainWindow(PortMap ports, QWidget* parent, LineFactory makeLine)
    : QWidget(parent), session_(std::move(ports), std::move(makeLine)) {
  InstallJapaneseFonts();
  setWindowTitle(QString::fromLatin1(kApplicationTitle));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setGeometry(200, 120, 632, 366);
  setFixedSize(632, 366);
  // The link opens no port by itself: its handle starts at the no-port value.
  // The I/O port panel loads the lamp pictures; loading throws when one is
  // missing, and the window is never shown.
  CreateControls();
  SetFocusOrder();
  ConnectEvents();
}

MainWindow::~MainWindow() { pollTimer_->stop(); }

void MainWindow::TidyUpOnClose() {
  // No tick runs once the window is closing.
  pollTimer_->stop();
  settingsPage_->Panel().FreeLamps();
  // Nothing is sent to the unit, whatever mode it or the port panel is in.
  if (session_.link.IsOpen()) session_.link.ClosePort();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  TidyUpOnClose();
  event->accept();
}

}  // namespace rivo
