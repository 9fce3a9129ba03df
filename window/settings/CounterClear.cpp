#include "core/device/Commands.h"
#include "core/operations/OperationTexts.h"
#include "core/operations/UnitWrites.h"
#include "window/UnitSession.h"
#include "window/settings/SettingsPage.h"
#include "window/widgets/MessageBox.h"

namespace rivo {

// The full read at the end shows what the unit actually cleared, and also
// brings back reference counts edited but not sent. With a ledger, a full
// read first keeps the sales up to the clear, and the ledger hears of it.
void SettingsPage::ConfirmAndClearCounters() {
  if (!ConfirmInformation(window(), QString::fromStdString(CounterClearQuestion()))) return;
  const auto before = session_.RecordReadingBefore();
  SendCounterClear(session_.link, session_.deviceState, session_.ManualMode(), [this] { emit ReadAgain(); });
  session_.RecordEventAfter(ledger::EventKind::CountersCleared, cmd::ClearCounters(), before);
}

}  // namespace rivo
