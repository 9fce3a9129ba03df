#include <QPushButton>
#include <QTimer>

#include "window/MainWindow.h"
#include "window/change/ChangePage.h"
#include "window/sales/SalesPage.h"
#include "window/settings/SettingsPage.h"
#include "window/widgets/PageTabs.h"

namespace rivo {

// The pages bind their own controls' events; the window binds its own and
// what the pages report.
void MainWindow::ConnectEvents() {
  connect(pollTimer_, &QTimer::timeout, this, &MainWindow::OnPollTick);
  connect(connectButton_, &QPushButton::clicked, this, &MainWindow::ToggleConnection);
  connect(salesPage_, &SalesPage::BatchWritten, this, &MainWindow::DisconnectForRestart);
  connect(changePage_, &ChangePage::BatchWritten, this, &MainWindow::DisconnectForRestart);
  connect(changePage_, &ChangePage::ReadAgain, this, &MainWindow::ShowSettings);
  connect(settingsPage_, &SettingsPage::ReadAgain, this, &MainWindow::ShowSettings);
  pages_->SideBar()->SetDrawTabHandler([this](QPainter& painter, int index, const QRect& rect, bool active) {
    DrawPageTab(painter, index, rect, active);
  });
}

}  // namespace rivo
