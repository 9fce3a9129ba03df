#include "core/operations/OperationTexts.h"
#include "core/operations/UnitWrites.h"
#include "window/UnitSession.h"
#include "window/settings/SettingsPage.h"
#include "window/widgets/MessageBox.h"

namespace rivo {

// The full read at the end shows what the unit actually cleared, and also
// brings back reference counts edited but not sent.
void SettingsPage::ConfirmAndClearCounters() {
  if (!ConfirmInformation(window(), QString::fromStdString(CounterClearQuestion()))) return;
  ClearCounters(session_.link, session_.deviceState, session_.ManualMode(), [this] { emit ReadAgain(); });
}

}  // namespace rivo
