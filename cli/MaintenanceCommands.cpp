// clear-counters and settle: confirmed on a terminal unless --yes, in
// host-control mode from the first write to the last, and out of it on every
// way out.
#include <string>

#include "cli/LedgerAccess.h"
#include "cli/LedgerCommands.h"
#include "cli/Session.h"
#include "core/device/ValidReads.h"
#include "core/operations/ChangeMatchReportText.h"
#include "core/operations/ChangeMatchingSeries.h"
#include "core/operations/CheckedWrites.h"

namespace rivo::cli {
namespace {

[[nodiscard]] ExitCode Declined(Session& session) {
  if (session.around.stopRequested()) return session.Stopped("nothing was written");
  return session.Fail(ExitCode::Usage, "not confirmed; nothing was written");
}

}  // namespace

// As the window: host control, "RVZ0", leaving host control, a full read.
ExitCode RunClearCounters(const Invocation& invocation, Session& session) {
  if (!invocation.yes &&
      !session.Ask("Clear the sales counters, the sales and refund totals and the change-matching counter of the "
                   "unit on " + session.unit.port + "?")) {
    return Declined(session);
  }
  std::optional<ledger::UtcMilliseconds> before;
  if (const ExitCode code = StoreReadingBefore(session, before); code != ExitCode::Done) return code;
  const WriteOutcome cleared = ClearCounters(session.series);
  const ledger::UtcMilliseconds clearedAt = NowForLedger();
  if (const ExitCode code = session.WriteResult(cleared); code != ExitCode::Done) {
    // The counters may be cleared all the same (RVZ0 answered, leaving host control not): the ledger hears of it.
    if (!cleared.written.empty()) {
      static_cast<void>(StoreEventAfter(session, ledger::EventKind::CountersCleared, before, clearedAt, nullptr));
    }
    return code;
  }
  const ValidRead<DeviceState> after = FullRead(session.series, session.unit.firmwareVersion);
  const ExitCode recorded = StoreEventAfter(session, ledger::EventKind::CountersCleared, before, clearedAt,
                                           after.Valid() ? &after.Value() : nullptr);
  if (!after.Valid()) {
    session.Say("the unit accepted RVZ0 and cleared its counters; the read afterwards did not count:");
    return session.ReadFailure(after.End());
  }
  return recorded;
}

// The unit's report on standard output, the operator's answer, the end of the
// change matching. A stop at the question ends it without refilling.
ExitCode RunSettle(const Invocation& invocation, Session& session) {
  if (!invocation.yes &&
      !session.Ask("Start change matching on the unit on " + session.unit.port +
                   "? It pays out surplus coins at once.")) {
    return Declined(session);
  }
  std::optional<ledger::UtcMilliseconds> before;
  if (const ExitCode code = StoreReadingBefore(session, before); code != ExitCode::Done) return code;
  ChangeMatchingSeries matching(session.series, session.unit.firmwareVersion);
  const ValidRead<ChangeMatchReport> report = matching.Start();
  if (!report.Valid()) return session.WriteResult(matching.End());
  const ledger::UtcMilliseconds matchedAt = NowForLedger();
  session.out << ChangeMatchFiguresText(report.Value()) << std::flush;

  bool refill = invocation.refill == Refill::Yes;
  if (invocation.refill == Refill::Ask && !invocation.yes) {
    refill = session.Ask("Refilled the short tubes? y: match them to their reference counts; n: end without "
                         "refilling.");
  }
  if (!session.series.StopRequested()) static_cast<void>(matching.Finish(refill));
  const ExitCode code = session.WriteResult(matching.End());
  if (session.ledger == nullptr) return code;
  // The unit matched its change (and paid out): the ledger hears of it, with the read after.
  const ValidRead<DeviceState> after = FullRead(session.series, session.unit.firmwareVersion);
  const ExitCode recorded =
      StoreEventAfter(session, refill ? ledger::EventKind::ChangeMatchingWithRefill : ledger::EventKind::ChangeMatching,
                      before, matchedAt, after.Valid() ? &after.Value() : nullptr);
  return code != ExitCode::Done ? code : recorded;
}

}  // namespace rivo::cli
