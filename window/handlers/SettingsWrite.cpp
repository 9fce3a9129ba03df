#include "core/operations/OperationTexts.h"
#include "core/operations/UnitWrites.h"
#include "window/MainWindow.h"
#include "window/widgets/MessageBox.h"

#include <QComboBox>

namespace rivo {

namespace {

[[nodiscard]] bool ConfirmWriteAndRestart(MainWindow& window) {
  return ConfirmInformation(&window, QString::fromStdString(WriteAndRestartQuestion()));
}

// The unit restarts after the batch and drops the line: the window
// disconnects, and the operator connects again once it is back. (Only while
// connected: the connect button's handler would otherwise start a search.)
void DisconnectForRestart(MainWindow& window) {
  if (window.ConBtnTag != 0) window.ConBtnClick();
}

}  // namespace

void MainWindow::SendSalesBtnClick() {
  if (!ConfirmWriteAndRestart(*this)) return;
  WriteSalesOptions(Link, {Opt1Sel->currentIndex(), Opt2Sel->currentIndex(), Opt3Sel->currentIndex()});
  DisconnectForRestart(*this);
}

void MainWindow::SendCoinBtnClick() {
  if (!ConfirmWriteAndRestart(*this)) return;
  WriteReferenceCounts(Link, DeviceState);
  DisconnectForRestart(*this);
}

}  // namespace rivo
