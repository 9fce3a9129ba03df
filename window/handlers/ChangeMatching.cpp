#include "core/operations/ChangeMatchReportText.h"
#include "core/operations/OperationTexts.h"
#include "core/operations/UnitWrites.h"
#include "window/MainWindow.h"
#include "window/widgets/MessageBox.h"

namespace rivo {

// The unit pays out its surplus coins and reports the shortage; the report box
// stays open while the operator refills. OK: the operator refilled and the
// unit matches the reference counts. Either way the procedure is ended.
void MainWindow::RunChangeMatching() {
  if (!ConfirmInformation(this, QString::fromStdString(ChangeMatchingQuestion()))) return;
  const ChangeMatchReport report = StartChangeMatching(link_, deviceState_);
  const bool refilled = ConfirmInformation(this, QString::fromStdString(ChangeMatchReportText(report)));
  FinishChangeMatching(link_, deviceState_, refilled, ManualMode(), [this] { ShowSettings(); });
}

}  // namespace rivo
