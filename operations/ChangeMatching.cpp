#include "operations/ChangeMatchReportText.h"
#include "operations/OperationTexts.h"
#include "operations/UnitWrites.h"
#include "ui/MainForm.h"
#include "ui/MessageBox.h"

namespace rivo {

// The unit pays out its surplus coins and reports the shortage; the report box
// stays open while the operator refills. OK: the operator refilled and the
// unit matches the reference counts. Either way the procedure is ended.
void MainForm::EarnBtnClick() {
  if (!ConfirmInformation(this, QString::fromStdString(ChangeMatchingQuestion()))) return;
  const ChangeMatchReport report = StartChangeMatching(Link, DeviceState);
  const bool refilled = ConfirmInformation(this, QString::fromStdString(ChangeMatchReportText(report)));
  FinishChangeMatching(Link, DeviceState, refilled, ManualMode(), [this] { ShowSettings(); });
}

}  // namespace rivo
