// clear-counters and settle: confirmed on a terminal unless --yes, in
// host-control mode from the first write to the last, and out of it on every
// way out.
#include <string>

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
  if (const ExitCode code = session.WriteResult(ClearCounters(session.series)); code != ExitCode::Done) return code;
  const ValidRead<DeviceState> after = FullRead(session.series, session.unit.firmwareVersion);
  if (!after.Valid()) {
    session.Say("the unit accepted RVZ0 and cleared its counters; the read afterwards did not count:");
    return session.ReadFailure(after.End());
  }
  return ExitCode::Done;
}

// The unit's report on standard output, the operator's answer, the end of the
// change matching. A stop at the question ends it without refilling.
ExitCode RunSettle(const Invocation& invocation, Session& session) {
  if (!invocation.yes &&
      !session.Ask("Start change matching on the unit on " + session.unit.port +
                   "? It pays out surplus coins at once.")) {
    return Declined(session);
  }
  ChangeMatchingSeries matching(session.series, session.unit.firmwareVersion);
  const ValidRead<ChangeMatchReport> report = matching.Start();
  if (!report.Valid()) return session.WriteResult(matching.End());
  session.out << ChangeMatchFiguresText(report.Value()) << std::flush;

  bool refill = invocation.refill == Refill::Yes;
  if (invocation.refill == Refill::Ask && !invocation.yes) {
    refill = session.Ask("Refilled the short tubes? y: match them to their reference counts; n: end without "
                         "refilling.");
  }
  if (!session.series.StopRequested()) static_cast<void>(matching.Finish(refill));
  return session.WriteResult(matching.End());
}

}  // namespace rivo::cli
