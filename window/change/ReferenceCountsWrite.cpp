#include "core/operations/OperationTexts.h"
#include "core/operations/UnitWrites.h"
#include "window/UnitSession.h"
#include "window/change/ChangePage.h"
#include "window/widgets/MessageBox.h"

namespace rivo {

// The eight reference counts go as a batch, after which the unit restarts.
void ChangePage::SendReferenceCounts() {
  if (!ConfirmInformation(window(), QString::fromStdString(WriteAndRestartQuestion()))) return;
  WriteReferenceCounts(session_.link, session_.deviceState);
  emit BatchWritten();
}

}  // namespace rivo
