// set-price, set-options, set-references: the window's write series, with the
// unit's answers looked at and, after a restart, what it stored read back.
#include <algorithm>

#include "cli/Session.h"
#include "cli/ValueChecks.h"
#include "device/Fields.h"
#include "device/OptionEntry.h"
#include "operations/RestartWait.h"
#include "operations/SettingsWriteSeries.h"

namespace rivo::cli {
namespace {

constexpr int kPriceUnitOption = 3;

[[nodiscard]] bool IsRestart(const Command& command) { return command.text == cmd::Restart(true).text; }

// A write is done when the unit accepted it; a busy header or an error number
// means it did not act on it.
[[nodiscard]] std::optional<std::string> SendWrite(Session& session, const Command& command) {
  const Reply reply = session.line.Exchange(command);
  if (reply.status == kAccepted || reply.status == kNoValidReply) return std::nullopt;
  return RefusalMessage(command.text, reply.status);
}

// The series up to the restart: every command is sent whatever the one before
// got, as the window does, so that the unit is never left half way; the
// first refusal is reported afterwards. The restart's own answers are busy by
// nature and do not end the series.
[[nodiscard]] std::optional<std::string> SendStoreAndRestart(Session& session, const std::vector<Command>& series) {
  std::optional<std::string> refusal;
  for (const Command& command : series) {
    if (IsRestart(command)) {
      static_cast<void>(session.line.Probe(command));
      continue;
    }
    std::optional<std::string> refused = SendWrite(session, command);
    if (!refusal) refusal = std::move(refused);
  }
  return refusal;
}

[[nodiscard]] ExitCode AwaitRestart(Session& session) {
  const bool back = WaitForRestart([&] { return session.line.Probe(cmd::Handshake()).status; });
  if (back) return ExitCode::Done;
  return session.Fail(ExitCode::LineFailed, "the unit on " + session.unit.port + " did not come back from its restart within " +
                                                std::to_string(kRestartLimit.count() / 1000) +
                                                " s: the settings may not be stored");
}

[[nodiscard]] std::int32_t ReadOption(Session& session, int option) {
  return ParseSingleField(session.line.Exchange(cmd::ReadSalesOption(option)).payload);
}

[[nodiscard]] TubeLayout ReadReferenceCounts(Session& session) {
  return ParseTubes(session.line.Exchange(cmd::ReferenceCounts()).payload);
}

// The sets the automatic change matching's settings belong to are closed while
// the unit has that function set off, as the window's coin grid is.
[[nodiscard]] bool ChangeMatchingOff(Session& session) {
  return (ParseSingleField(session.line.Exchange(cmd::ConfigFlags()).payload) & kAutoChangeMatchOff) != 0;
}

[[nodiscard]] std::string Differences(const std::string& what, const std::vector<std::int32_t>& wanted,
                                      const std::vector<std::int32_t>& stored) {
  std::string text;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (wanted[i] == stored[i]) continue;
    text += (text.empty() ? "" : ", ") + what + " " + std::to_string(i + 1) + " is " + std::to_string(stored[i]) +
            ", not " + std::to_string(wanted[i]);
  }
  return text;
}

// After the restart: what the unit stored, compared with what was sent.
[[nodiscard]] ExitCode ReportStored(Session& session, const std::optional<std::string>& refusal,
                                    const std::string& differences) {
  if (session.LineFailed()) return session.LineFailure();
  if (refusal) return session.Fail(ExitCode::UnitError, *refusal + (differences.empty() ? "" : "; " + differences));
  if (!differences.empty()) return session.Fail(ExitCode::UnitError, "the unit stored otherwise: " + differences);
  return ExitCode::Done;
}

}  // namespace

ExitCode RunSetPrice(const Invocation& invocation, Session& session) {
  const std::int32_t priceUnit = ReadOption(session, kPriceUnitOption);
  if (session.LineFailed()) return session.LineFailure();
  if (const auto refusal = RefusePriceForUnit(invocation.yenText, priceUnit)) {
    return session.Fail(ExitCode::Usage, *refusal + "; nothing was written");
  }
  const std::int32_t yen = AssignedValue({invocation.column, invocation.yenText});
  static_cast<void>(SendWrite(session, cmd::EnterHostControl()));
  const Command price = cmd::SetPrice(invocation.column, yen);
  const std::optional<std::string> refusal = SendWrite(session, price);
  static_cast<void>(SendWrite(session, cmd::LeaveHostControl()));
  if (session.LineFailed()) return session.LineFailure();
  if (refusal) return session.Fail(ExitCode::UnitError, *refusal);
  return ExitCode::Done;
}

ExitCode RunSetOptions(const Invocation& invocation, Session& session) {
  SalesOptionChoice choice{};
  for (int option = 1; option <= kOptionCount; ++option) {
    choice[static_cast<std::size_t>(option - 1)] = OptionEntryFor(ReadOption(session, option), OptionEntryCount(option));
  }
  if (session.LineFailed()) return session.LineFailure();
  for (const Assignment& assignment : invocation.assignments) {
    choice[static_cast<std::size_t>(assignment.target - 1)] = AssignedValue(assignment);
  }
  const std::optional<std::string> refusal = SendStoreAndRestart(session, SalesOptionWriteSeries(choice));
  if (session.LineFailed()) return session.LineFailure();
  if (const ExitCode code = AwaitRestart(session); code != ExitCode::Done) return code;

  std::vector<std::int32_t> wanted;
  std::vector<std::int32_t> stored;
  for (int option = 1; option <= kOptionCount; ++option) {
    // An option the unit held out of its list was not sent: nothing to compare.
    const std::int32_t sent = choice[static_cast<std::size_t>(option - 1)];
    const std::int32_t now = ReadOption(session, option);
    wanted.push_back(sent < 0 ? now : sent);
    stored.push_back(now);
  }
  return ReportStored(session, refusal, Differences("option", wanted, stored));
}

ExitCode RunSetReferences(const Invocation& invocation, Session& session) {
  const bool off = ChangeMatchingOff(session);
  if (session.LineFailed()) return session.LineFailure();
  if (off) {
    return session.Fail(ExitCode::UnitError, "the unit's automatic change matching is set not to be used, so its "
                                             "reference counts cannot be set; nothing was written");
  }
  TubeLayout counts = ReadReferenceCounts(session);
  if (session.LineFailed()) return session.LineFailure();
  for (const Assignment& assignment : invocation.assignments) {
    counts[static_cast<std::size_t>(assignment.target - 1)] = AssignedValue(assignment);
  }
  const std::optional<std::string> refusal = SendStoreAndRestart(session, ReferenceCountWriteSeries(counts));
  if (session.LineFailed()) return session.LineFailure();
  if (const ExitCode code = AwaitRestart(session); code != ExitCode::Done) return code;

  const TubeLayout stored = ReadReferenceCounts(session);
  return ReportStored(session, refusal,
                      Differences("tube", {counts.begin(), counts.end()}, {stored.begin(), stored.end()}));
}

}  // namespace rivo::cli
