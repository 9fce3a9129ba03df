#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <chrono>
#include <vector>

#include "window/MainWindow.h"
#include "window/change/ChangePage.h"
#include "window/look/Fonts.h"
#include "window/pictures/ResourcePicture.h"
#include "window/sales/SalesPage.h"
#include "window/settings/SettingsPage.h"
#include "window/widgets/Controls.h"
#include "window/widgets/PageTabs.h"

namespace rivo {

namespace {

using namespace std::chrono_literals;
// The pause between the end of one poll tick and the start of the next.
constexpr std::chrono::milliseconds kPollInterval = 100ms;

constexpr int kWindowFontPixels = 13;
constexpr int kConnectFontPixels = 16;

}  // namespace

void MainWindow::CreateTopPanel() {
  topPanel_ = MakeSunkenPanel(this, 1, 0, 0, 632, 32);

  connectButton_ = MakeButton(topPanel_, QStringLiteral("接続"), 8, 3, 73, 25);
  connectButton_->setFont(PixelFont(kGothicFace, kConnectFontPixels, true));
  connectButton_->setToolTip(QStringLiteral("RIVOを探索し接続します"));
  connectButton_->setIcon(LoadResourceIcon({QStringLiteral("PlugJoined")}));
  connectButton_->setIconSize(QSize(16, 16));

  connectionStatus_ = MakeReadOnlyEdit(topPanel_, QStringLiteral("未接続"), 88, 5, 89, 21);
  powerOnHint_ = MakeLabel(topPanel_, QStringLiteral("電源投入後に接続して下さい"), 448, 8, 175, 13);
}

void MainWindow::CreateControls() {
  setFont(PixelFont(kGothicFace, kWindowFontPixels));

  CreateTopPanel();

  pages_ = Place(new PageTabs(this), 0, 32, 632, 311);
  salesPage_ = new SalesPage(session_, pages_);
  changePage_ = new ChangePage(session_, pages_);
  settingsPage_ = new SettingsPage(session_, pages_);
  // The writes on every page ask the panel whether it holds the unit in host
  // control.
  session_.portPanel = &settingsPage_->Panel();
  // The tab's text; the tab itself is drawn with the caption of its look.
  pages_->addTab(salesPage_, QStringLiteral("販売管理"));
  pages_->addTab(changePage_, QStringLiteral("つり銭管理"));
  pages_->addTab(settingsPage_, QStringLiteral("設定・保守"));
  pages_->setCurrentWidget(settingsPage_);

  statusLine_ = Place(new QStatusBar(this), 0, 343, 632, 23);
  statusLine_->setSizeGripEnabled(false);

  pollTimer_ = new QTimer(this);
  pollTimer_->setInterval(kPollInterval);
}

void MainWindow::SetFocusOrder() {
  // The pages first, then the top panel; within each page its controls in
  // their order, group boxes' contents in their place in the page's order.
  std::vector<QWidget*> order{pages_};
  for (const std::vector<QWidget*>& pageOrder :
       {salesPage_->FocusOrder(), changePage_->FocusOrder(), settingsPage_->FocusOrder()}) {
    order.insert(order.end(), pageOrder.begin(), pageOrder.end());
  }
  order.push_back(connectButton_);
  order.push_back(connectionStatus_);
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
}

}  // namespace rivo
