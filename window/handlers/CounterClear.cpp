#include "core/operations/OperationTexts.h"
#include "core/operations/UnitWrites.h"
#include "window/MainWindow.h"
#include "window/widgets/MessageBox.h"

namespace rivo {

// The full read at the end shows what the unit actually cleared, and also
// brings back reference counts edited but not sent.
void MainWindow::ConfirmAndClearCounters() {
  if (!ConfirmInformation(this, QString::fromStdString(CounterClearQuestion()))) return;
  ClearCounters(link_, deviceState_, ManualMode(), [this] { ShowSettings(); });
}

}  // namespace rivo
