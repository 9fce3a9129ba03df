#include "core/operations/ChangeMatchReportText.h"
#include "core/operations/OperationTexts.h"
#include "core/operations/UnitWrites.h"
#include "window/UnitSession.h"
#include "window/change/ChangePage.h"
#include "window/widgets/MessageBox.h"

namespace rivo {

// The unit pays out its surplus coins and reports the shortage; the report box
// stays open while the operator refills. OK: the operator refilled and the
// unit matches the reference counts. Either way the procedure is ended.
void ChangePage::RunChangeMatching() {
  if (!ConfirmInformation(window(), QString::fromStdString(ChangeMatchingQuestion()))) return;
  const ChangeMatchReport report = StartChangeMatching(session_.link, session_.deviceState);
  const bool refilled = ConfirmInformation(window(), QString::fromStdString(ChangeMatchReportText(report)));
  FinishChangeMatching(session_.link, session_.deviceState, refilled, session_.ManualMode(),
                       [this] { emit ReadAgain(); });
}

}  // namespace rivo
