#include "operations/Exchange.h"
#include "operations/OperationTexts.h"
#include "operations/SettingsWriteSeries.h"
#include "ui/MessageBox.h"

#include <QComboBox>

namespace rivo {

namespace {

void SendAll(MainForm& form, const std::vector<Command>& series) {
  for (const Command& command : series) SendCommand(form, command);
}

// The unit restarts after the batch and drops the line: the window
// disconnects, and the operator connects again once it is back. (Only while
// connected: the connect button's handler would otherwise start a search.)
void DisconnectForRestart(MainForm& form) {
  if (form.ConBtnTag != 0) form.ConBtnClick();
}

}  // namespace

void MainForm::SendSalesBtnClick() {
  if (!ConfirmInformation(this, WriteAndRestartQuestion())) return;
  SendAll(*this, SalesOptionWriteSeries({Opt1Sel->currentIndex(), Opt2Sel->currentIndex(), Opt3Sel->currentIndex()}));
  DisconnectForRestart(*this);
}

void MainForm::SendCoinBtnClick() {
  if (!ConfirmInformation(this, WriteAndRestartQuestion())) return;
  SendAll(*this, ReferenceCountWriteSeries(DeviceState.referenceCount()));
  DisconnectForRestart(*this);
}

}  // namespace rivo
