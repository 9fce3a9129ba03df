#include <QComboBox>

#include "core/operations/OperationTexts.h"
#include "core/operations/UnitWrites.h"
#include "window/UnitSession.h"
#include "window/sales/SalesPage.h"
#include "window/widgets/MessageBox.h"

namespace rivo {

// The three options go as a batch, after which the unit restarts.
void SalesPage::SendSalesOptions() {
  if (!ConfirmInformation(window(), QString::fromStdString(WriteAndRestartQuestion()))) return;
  WriteSalesOptions(session_.link,
                    {repeatSalesBox_->currentIndex(), buzzerBox_->currentIndex(), priceStepBox_->currentIndex()});
  emit BatchWritten();
}

}  // namespace rivo
