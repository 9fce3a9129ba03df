#include "core/operations/OperationTexts.h"
#include "core/operations/UnitWrites.h"
#include "window/MainForm.h"
#include "window/widgets/MessageBox.h"

#include <QComboBox>

namespace rivo {

namespace {

[[nodiscard]] bool ConfirmWriteAndRestart(MainForm& form) {
  return ConfirmInformation(&form, QString::fromStdString(WriteAndRestartQuestion()));
}

// The unit restarts after the batch and drops the line: the window
// disconnects, and the operator connects again once it is back. (Only while
// connected: the connect button's handler would otherwise start a search.)
void DisconnectForRestart(MainForm& form) {
  if (form.ConBtnTag != 0) form.ConBtnClick();
}

}  // namespace

void MainForm::SendSalesBtnClick() {
  if (!ConfirmWriteAndRestart(*this)) return;
  WriteSalesOptions(Link, {Opt1Sel->currentIndex(), Opt2Sel->currentIndex(), Opt3Sel->currentIndex()});
  DisconnectForRestart(*this);
}

void MainForm::SendCoinBtnClick() {
  if (!ConfirmWriteAndRestart(*this)) return;
  WriteReferenceCounts(Link, DeviceState);
  DisconnectForRestart(*this);
}

}  // namespace rivo
