#include "core/device/Commands.h"
#include "core/operations/ChangeMatchReportText.h"
#include "core/operations/OperationTexts.h"
#include "core/operations/UnitWrites.h"
#include "window/UnitSession.h"
#include "window/change/ChangePage.h"
#include "window/widgets/MessageBox.h"

namespace rivo {

// The unit pays out its surplus coins and reports the shortage; the report box
// stays open while the operator refills. OK: the operator refilled and the
// unit matches the reference counts. Either way the procedure is ended. With
// a ledger, a full read first, and the ledger hears of the matching when the
// unit accepted its start.
void ChangePage::RunChangeMatching() {
  if (!ConfirmInformation(window(), QString::fromStdString(ChangeMatchingQuestion()))) return;
  const auto before = session_.RecordReadingBefore();
  const ChangeMatchReport report = StartChangeMatching(session_.link, session_.deviceState);
  const bool refilled = ConfirmInformation(window(), QString::fromStdString(ChangeMatchReportText(report)));
  FinishChangeMatching(session_.link, session_.deviceState, refilled, session_.ManualMode(),
                       [this] { emit ReadAgain(); });
  session_.RecordEventAfter(
      refilled ? ledger::EventKind::ChangeMatchingWithRefill : ledger::EventKind::ChangeMatching,
      cmd::StartChangeMatching(session_.deviceState.firmwareVersion()), before);
}

}  // namespace rivo
