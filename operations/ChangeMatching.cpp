#include "device/Fields.h"
#include "operations/ChangeMatchReportText.h"
#include "operations/Exchange.h"
#include "operations/OperationTexts.h"
#include "ui/MessageBox.h"

namespace rivo {

// The unit pays out its surplus coins and reports the shortage; the report box
// stays open while the operator refills. OK: the operator refilled and the
// unit matches the reference counts. Either way the procedure is ended.
void MainForm::EarnBtnClick() {
  if (!ConfirmInformation(this, ChangeMatchingQuestion())) return;
  SendCommand(*this, cmd::EnterHostControl());
  const Command start = cmd::StartChangeMatching(DeviceState.firmwareVersion());
  const Reply report = Transact(start.text, start.a);

  if (ConfirmInformation(this, ChangeMatchReportText(ParseChangeMatchReport(report.payload)))) {
    SendCommand(*this, cmd::RefillDone());
    ReadAllSettings();
  }
  SendCommand(*this, cmd::EndChangeMatching());
  ReadAllSettings();
  LeaveHostControlUnlessManual(*this);
}

}  // namespace rivo
