#include <QComboBox>

#include "core/device/SalesOptions.h"
#include "core/operations/OperationTexts.h"
#include "core/operations/UnitWrites.h"
#include "window/UnitSession.h"
#include "window/sales/SalesPage.h"
#include "window/widgets/MessageBox.h"

namespace rivo {

// The three options go as a batch, after which the unit restarts.
void SalesPage::SendSalesOptions() {
  if (!ConfirmInformation(window(), QString::fromStdString(WriteAndRestartQuestion()))) return;
  SalesOptionChoice choice{};
  for (int option = 1; option <= kOptionCount; ++option) {
    choice[OptionIndex(option)] = OptionBox(option)->currentIndex();
  }
  WriteSalesOptions(session_.link, choice);
  emit BatchWritten();
}

}  // namespace rivo
