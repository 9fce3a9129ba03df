// clear-counters and settle: confirmed on a terminal unless --yes, in
// host-control mode from the first write to the last.
#include <iostream>
#include <string>

#include "cli/Session.h"
#include "core/device/Commands.h"
#include "core/operations/ChangeMatchReportText.h"
#include "core/operations/UnitWrites.h"

namespace rivo::cli {
namespace {

constexpr bool kNoManualMode = false;  // the command line has no I/O port panel

// Run only where a terminal is there to answer (checked before anything is
// sent); anything but y or yes is no.
[[nodiscard]] bool Ask(Session& session, const std::string& question) {
  session.err << question << " [y/N] " << std::flush;
  std::string answer;
  if (!std::getline(std::cin, answer)) return false;
  return answer == "y" || answer == "Y" || answer == "yes";
}

[[nodiscard]] ExitCode Declined(Session& session) {
  return session.Fail(ExitCode::Usage, "not confirmed; nothing was written");
}

[[nodiscard]] DeviceState StateOf(const Session& session) {
  DeviceState state;
  state.firmwareVersion() = session.unit.firmwareVersion;
  return state;
}

}  // namespace

// As the window: host control, "RVZ0", leaving host control, a full read.
ExitCode RunClearCounters(const Invocation& invocation, Session& session) {
  if (!invocation.yes &&
      !Ask(session, "Clear the sales counters, the sales and refund totals and the change-matching counter of the "
                    "unit on " + session.unit.port + "?")) {
    return Declined(session);
  }
  DeviceState state = StateOf(session);
  ClearCounters(session.line.Link(), state, kNoManualMode);
  return session.SeriesOutcome();
}

ExitCode RunSettle(const Invocation& invocation, Session& session) {
  if (!invocation.yes &&
      !Ask(session, "Start change matching on the unit on " + session.unit.port +
                        "? It pays out surplus coins at once.")) {
    return Declined(session);
  }
  DeviceState state = StateOf(session);
  const ChangeMatchReport report = StartChangeMatching(session.line.Link(), state);
  if (session.LineFailed()) return session.LineFailure();
  if (FirstRefusal(session.line.Journal())) {
    // The unit did not start: there is nothing to end, only host control to leave.
    LeaveHostControlUnlessManual(session.line.Link(), kNoManualMode);
    return session.SeriesOutcome();
  }
  session.out << ChangeMatchReportText(report) << std::flush;

  bool refill = invocation.refill == Refill::Yes;
  if (invocation.refill == Refill::Ask && !invocation.yes) {
    refill = Ask(session, "Refilled the short tubes? y: match them to their reference counts; n: end without "
                          "refilling.");
  }
  FinishChangeMatching(session.line.Link(), state, refill, kNoManualMode);
  return session.SeriesOutcome();
}

}  // namespace rivo::cli
