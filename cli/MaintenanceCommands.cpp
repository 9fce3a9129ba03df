// clear-counters and settle: confirmed on a terminal unless --yes, in
// host-control mode from the first write to the last.
#include <iostream>
#include <string>

#include "cli/ReadOutput.h"
#include "cli/Session.h"
#include "cli/UnitSeries.h"
#include "device/Fields.h"
#include "operations/ChangeMatchReportText.h"

namespace rivo::cli {
namespace {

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

[[nodiscard]] ReplyStatus Send(Session& session, const Command& command) {
  return session.line.Exchange(command).status;
}

[[nodiscard]] bool Refused(ReplyStatus status) { return status != kAccepted && status != kNoValidReply; }

}  // namespace

ExitCode RunClearCounters(const Invocation& invocation, Session& session) {
  if (!invocation.yes &&
      !Ask(session, "Clear the sales counters, the sales and refund totals and the change-matching counter of the "
                    "unit on " + session.unit.port + "?")) {
    return Declined(session);
  }
  static_cast<void>(Send(session, cmd::EnterHostControl()));
  const ReplyStatus cleared = Send(session, cmd::ClearCounters());
  static_cast<void>(Send(session, cmd::LeaveHostControl()));
  if (session.LineFailed()) return session.LineFailure();
  if (Refused(cleared)) return session.Fail(ExitCode::UnitError, RefusalMessage(cmd::ClearCounters().text, cleared));
  return ExitCode::Done;
}

ExitCode RunSettle(const Invocation& invocation, Session& session) {
  if (!invocation.yes &&
      !Ask(session, "Start change matching on the unit on " + session.unit.port +
                        "? It pays out surplus coins at once.")) {
    return Declined(session);
  }
  DeviceState state;
  state.firmwareVersion() = session.unit.firmwareVersion;
  static_cast<void>(Send(session, cmd::EnterHostControl()));
  const Command start = cmd::StartChangeMatching(state.firmwareVersion());
  const Reply report = session.line.Exchange(start);
  if (session.LineFailed()) return session.LineFailure();
  if (Refused(report.status)) {
    // The unit did not start: there is nothing to end, only host control to leave.
    static_cast<void>(Send(session, cmd::LeaveHostControl()));
    return session.Fail(ExitCode::UnitError, RefusalMessage(start.text, report.status));
  }
  session.out << ChangeMatchReportText(ParseChangeMatchReport(report.payload)).toStdString() << std::flush;

  bool refill = invocation.refill == Refill::Yes;
  if (invocation.refill == Refill::Ask && !invocation.yes) {
    refill = Ask(session, "Refilled the short tubes? y: match them to their reference counts; n: end without "
                          "refilling.");
  }
  if (refill) {
    static_cast<void>(Send(session, cmd::RefillDone()));
    ReadAll(session.line, state);
  }
  static_cast<void>(Send(session, cmd::EndChangeMatching()));
  ReadAll(session.line, state);
  static_cast<void>(Send(session, cmd::LeaveHostControl()));
  if (session.LineFailed()) return session.LineFailure();
  return ExitCode::Done;
}

}  // namespace rivo::cli
