#include <QStatusBar>
#include <QTimer>

#include "connection/StatusLineText.h"
#include "device/Commands.h"
#include "device/Fields.h"
#include "ui/MainForm.h"

namespace rivo {
namespace {

// Every fifth tick also refreshes the counters.
inline constexpr int kTicksPerRefresh = 5;

}  // namespace

// One poll tick. The timer is off while the tick runs and starts anew at its
// end, so the pause between ticks is the timer's interval however long the
// exchanges took, and ticks never overlap.
void MainForm::TimerTimer() {
  Timer->stop();
  if (++TimerTag >= kTicksPerRefresh) {
    TimerTag = 0;
    RefreshCounters();
  }

  const Command lampFlags = cmd::LampFlags();
  const LampFlags squares = ParseLampFlags(Transact(lampFlags.text, lampFlags.a).payload);

  const Command portSignals = cmd::PortSignals();
  const Reply port = Transact(portSignals.text, portSignals.a);
  const PortSignals states = ParsePortSignals(port.payload);
  PortImage.inputs = states.inputs;
  PortImage.outputs = states.outputs;

  StatusLine->showMessage(StatusLineText(port.status));
  RedrawPortLamps(squares.upper, squares.lower);
  Timer->start();
}

}  // namespace rivo
