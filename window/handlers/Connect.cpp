#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "core/connection/ConnectionTexts.h"
#include "core/connection/PortSearch.h"
#include "core/connection/StatusLineText.h"
#include "core/device/UnitReads.h"
#include "core/text/ShiftJisText.h"
#include "window/MainWindow.h"
#include "window/change/ChangePage.h"
#include "window/iopanel/PortPanel.h"
#include "window/pictures/ResourcePicture.h"
#include "window/sales/SalesPage.h"
#include "window/settings/SettingsPage.h"
#include "window/widgets/MessageBox.h"

namespace rivo {
namespace {

// Notes that the window is being closed while the search lets events through,
// so that the search stops instead of trying ports for a window that is gone.
class CloseWatch : public QObject {
 public:
  explicit CloseWatch(QWidget& window) : window_(&window) { window_->installEventFilter(this); }
  ~CloseWatch() override {
    if (window_) window_->removeEventFilter(this);
  }
  CloseWatch(const CloseWatch&) = delete;
  CloseWatch& operator=(const CloseWatch&) = delete;

  [[nodiscard]] bool Closing() const { return closing_ || !window_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Close) closing_ = true;
    return false;
  }

 private:
  QPointer<QWidget> window_;
  bool closing_ = false;
};

[[nodiscard]] QString Text(const std::string& text) { return QString::fromStdString(text); }

// A search that would end with a box: a close requested during the last
// exchange is still waiting, and the box would keep it from the window. It
// is let in first, and then the search ends without a box.
[[nodiscard]] SearchResult UnlessClosing(const CloseWatch& closeWatch, SearchResult result) {
  QCoreApplication::processEvents();
  return closeWatch.Closing() ? SearchResult::Abandoned : result;
}

// The core's search, COM255 down to COM1. Pending window events run once per
// port number before that port is opened, so the searching text is painted
// and the window stays responsive.
[[nodiscard]] SearchOutcome SearchShowingPorts(QWidget& window, DeviceLink& link, QLineEdit& status) {
  const CloseWatch closeWatch(window);
  SearchOutcome outcome = SearchForUnit(link, [&](int n) {
    status.setText(Text(SearchingText(n)));
    QCoreApplication::processEvents();
    return !closeWatch.Closing();
  });
  switch (outcome.result) {
    case SearchResult::Connected:
      status.setText(Text(ConnectedText(outcome.port)));
      break;
    case SearchResult::NotFound:
    case SearchResult::Refused:
      outcome.result = UnlessClosing(closeWatch, outcome.result);
      break;
    case SearchResult::Abandoned:
      break;
  }
  return outcome;
}

}  // namespace

std::array<MainWindow::ConnectedControl, 8> MainWindow::ConnectedControls() const {
  return {{{salesPage_->SendOptionsButton()},
           {salesPage_->RepeatSalesBox()},
           {salesPage_->BuzzerBox()},
           {salesPage_->PriceStepBox()},
           {settingsPage_->CounterClearButton()},
           {settingsPage_->Panel().ModeBox()},
           {changePage_->SendReferenceCountsButton(), true},
           {changePage_->ChangeMatchingButton(), true}}};
}

void MainWindow::ShowConnectedLook(bool connected) {
  // The button shows what a click does: the plug pulled apart while
  // connected, joined to its socket while not.
  connectButton_->setIcon(LoadResourceIcon({connected ? QStringLiteral("PlugApart") : QStringLiteral("PlugJoined")}));
  connectButton_->setText(Text(connected ? DisconnectCaption() : ConnectCaption()));
  connectButton_->setToolTip(Text(connected ? DisconnectHint() : ConnectHint()));
  session_.connected = connected;
}

void MainWindow::ToggleConnection() {
  // The search lets window events run; a click meanwhile must not start it
  // again from within itself.
  if (searching_) return;
  settingsPage_->ClearVersion();
  if (!session_.connected) {
    SearchAndConnect();
  } else {
    Disconnect();
  }
}

void MainWindow::SearchAndConnect() {
  // The window may even be deleted while the search lets events through;
  // then nothing of it may be touched afterwards.
  const QPointer<MainWindow> self(this);
  searching_ = true;
  const SearchOutcome outcome = SearchShowingPorts(*this, session_.link, *connectionStatus_);
  if (!self) return;
  searching_ = false;
  switch (outcome.result) {
    case SearchResult::Connected:
      CompleteConnect();
      return;
    case SearchResult::NotFound:
      connectionStatus_->setText(Text(NotConnectedText()));
      ShowError(this, Text(UnitNotFoundMessage(outcome.unusable)));
      return;
    case SearchResult::Refused:
      connectionStatus_->setText(Text(NotConnectedText()));
      ShowError(this, Text(UnitRefusedMessage()));
      return;
    case SearchResult::Abandoned:
      // The window is closing: no port is open and nobody is left to tell.
      connectionStatus_->setText(Text(NotConnectedText()));
      return;
  }
}

// With the port of the handshake open. Nothing here lets window events run,
// and the timer starts last, so the first tick follows a complete full read.
void MainWindow::CompleteConnect() {
  const std::string versionText = ReadVersion(session_.link, session_.deviceState);
  settingsPage_->ShowVersion(Text(ShiftJisToUtf8(versionText)));

  ShowConnectedLook(true);
  settingsPage_->Panel().SelectMonitorModeQuietly();
  for (const ConnectedControl& connectedOnly : ConnectedControls()) {
    if (!connectedOnly.needsAutoChangeMatching) connectedOnly.control->setEnabled(true);
  }
  ReadAllSettings();

  pollTickCount_ = 0;
  pollTimer_->start();
}

// No box comes up: nobody asked for this connect. A device on the port that
// does not answer as the unit, or a unit that refuses, ends in the
// disconnected look.
void MainWindow::ReconnectLostLine() {
  switch (ReopenLostPort(session_.link)) {
    case ReopenResult::StillGone:
      statusLine_->showMessage(Text(StatusLineText(kNoValidReply)));
      pollTimer_->start();
      return;
    case ReopenResult::Failed:
      Disconnect();
      return;
    case ReopenResult::Connected:
      break;
  }
  settingsPage_->ClearVersion();
  settingsPage_->Panel().ClearHoveredLamp();
  CompleteConnect();
  statusLine_->showMessage(
      Text(session_.link.LineLost() ? StatusLineText(kNoValidReply) : ReconnectedText(session_.link.PortNumber())));
}

// Nothing is sent to the unit, whatever mode it or the port panel is in.
void MainWindow::Disconnect() {
  pollTimer_->stop();
  session_.link.ClosePort();
  connectionStatus_->setText(Text(NotConnectedText()));
  statusLine_->clearMessage();

  ShowConnectedLook(false);
  // The panel mode list keeps its selection.
  for (const ConnectedControl& connectedOnly : ConnectedControls()) connectedOnly.control->setEnabled(false);
  changePage_->HideAutoChangeMatchOffNote();
  settingsPage_->Panel().ClearHoveredLamp();
}

// The unit restarts after the batch and drops the line: the window
// disconnects, and the operator connects again once it is back. (Only while
// connected: the connect button's handler would otherwise start a search.)
void MainWindow::DisconnectForRestart() {
  if (session_.connected) ToggleConnection();
}

}  // namespace rivo
