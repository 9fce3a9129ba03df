#include <QStatusBar>
#include <QTimer>

#include "core/connection/StatusLineText.h"
#include "core/device/UnitReads.h"
#include "window/MainWindow.h"
#include "window/iopanel/PortPanel.h"
#include "window/settings/SettingsPage.h"

namespace rivo {

// One poll tick. The timer is off while the tick runs and starts anew at its
// end, so the pause between ticks is the timer's interval however long the
// exchanges took, and ticks never overlap. A tick that refreshes the counters
// shows them before the poll's own exchanges. While the line is lost the tick
// only tries to get it back.
void MainWindow::OnPollTick() {
  pollTimer_->stop();
  if (session_.link.LineLost()) {
    ReconnectLostLine();
    return;
  }
  const PollReading poll =
      PollTick(session_.link, session_.deviceState, pollTickCount_, [this] { ShowRefreshedCounters(); });
  statusLine_->showMessage(QString::fromStdString(StatusLineText(poll.portStatus)));
  settingsPage_->Panel().ShowSignals(poll.portSignals, poll.lampFlags.upper, poll.lampFlags.lower);
  pollTimer_->start();
}

}  // namespace rivo
