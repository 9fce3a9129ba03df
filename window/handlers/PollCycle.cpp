#include <QStatusBar>
#include <QTimer>

#include "core/connection/StatusLineText.h"
#include "core/device/UnitReads.h"
#include "window/MainWindow.h"

namespace rivo {

// One poll tick. The timer is off while the tick runs and starts anew at its
// end, so the pause between ticks is the timer's interval however long the
// exchanges took, and ticks never overlap. A tick that refreshes the counters
// shows them before the poll's own exchanges. While the line is lost the tick
// only tries to get it back.
void MainWindow::TimerTimer() {
  Timer->stop();
  if (Link.LineLost()) {
    ReconnectLostLine();
    return;
  }
  const PollReading poll = PollTick(Link, DeviceState, TimerTag, [this] { ShowRefreshedCounters(); });
  PortImage.inputs = poll.portSignals.inputs;
  PortImage.outputs = poll.portSignals.outputs;
  StatusLine->showMessage(QString::fromStdString(StatusLineText(poll.portStatus)));
  RedrawPortLamps(poll.lampFlags.upper, poll.lampFlags.lower);
  Timer->start();
}

}  // namespace rivo
