#include "operations/Exchange.h"
#include "operations/OperationTexts.h"
#include "ui/MessageBox.h"

namespace rivo {

// The full read at the end shows what the unit actually cleared, and also
// brings back reference counts edited but not sent.
void MainForm::CntClrBtnClick() {
  if (!ConfirmInformation(this, CounterClearQuestion())) return;
  SendCommand(*this, cmd::EnterHostControl());
  SendCommand(*this, cmd::ClearCounters());
  LeaveHostControlUnlessManual(*this);
  ReadAllSettings();
}

}  // namespace rivo
