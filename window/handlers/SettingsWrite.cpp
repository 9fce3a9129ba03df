#include "core/operations/OperationTexts.h"
#include "core/operations/UnitWrites.h"
#include "window/MainWindow.h"
#include "window/widgets/MessageBox.h"

#include <QComboBox>

namespace rivo {

namespace {

[[nodiscard]] bool ConfirmWriteAndRestart(QWidget& window) {
  return ConfirmInformation(&window, QString::fromStdString(WriteAndRestartQuestion()));
}

}  // namespace

// The unit restarts after the batch and drops the line: the window
// disconnects, and the operator connects again once it is back. (Only while
// connected: the connect button's handler would otherwise start a search.)
void MainWindow::DisconnectForRestart() {
  if (connected_) ToggleConnection();
}

void MainWindow::SendSalesOptions() {
  if (!ConfirmWriteAndRestart(*this)) return;
  WriteSalesOptions(link_,
                    {repeatSalesBox_->currentIndex(), buzzerBox_->currentIndex(), priceStepBox_->currentIndex()});
  DisconnectForRestart();
}

void MainWindow::SendReferenceCounts() {
  if (!ConfirmWriteAndRestart(*this)) return;
  WriteReferenceCounts(link_, deviceState_);
  DisconnectForRestart();
}

}  // namespace rivo
