// set-price, set-options, set-references: the window's write series, with the
// unit's answers looked at and, after a restart, what it stored read back.
#include "cli/Session.h"
#include "cli/ValueChecks.h"
#include "core/device/Commands.h"
#include "core/device/Exchange.h"
#include "core/device/Fields.h"
#include "core/device/OptionEntry.h"
#include "core/operations/RestartWait.h"
#include "core/operations/UnitWrites.h"
#include "core/operations/TypedNumber.h"

namespace rivo::cli {
namespace {

constexpr int kPriceUnitOption = 3;
constexpr bool kNoManualMode = false;  // the command line has no I/O port panel

[[nodiscard]] Reply Exchange(Session& session, const Command& command) {
  return rivo::Exchange(session.line.Link(), command);
}

[[nodiscard]] std::int32_t ReadOption(Session& session, int option) {
  return ParseSingleField(Exchange(session, cmd::ReadSalesOption(option)).payload);
}

[[nodiscard]] TubeLayout ReadReferenceCounts(Session& session) {
  return ParseTubes(Exchange(session, cmd::ReferenceCounts()).payload);
}

// Reference counts belong to the automatic change matching: while the unit
// has that function set off they cannot be set, as in the window.
[[nodiscard]] bool ChangeMatchingOff(Session& session) {
  return (ParseSingleField(Exchange(session, cmd::ConfigFlags()).payload) & kAutoChangeMatchOff) != 0;
}

// After the store and restart: the unit back (a bounded wait), then what it
// stored compared with what was sent, through `readStored`.
template <typename ReadStored>
[[nodiscard]] ExitCode AfterRestart(Session& session, const std::string& what,
                                    const std::vector<std::int32_t>& wanted, ReadStored readStored) {
  if (session.LineFailed()) return session.LineFailure();
  const Command handshake = cmd::Handshake();
  if (WaitForRestart([&] { return Exchange(session, handshake).status; }) != RestartWaitEnd::Back) {
    return session.Fail(ExitCode::LineFailed,
                        "the unit on " + session.unit.port + " did not come back from its restart within " +
                            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kRestartLimit).count()) +
                            " s; what it stored is not known");
  }
  const std::vector<std::int32_t> stored = readStored();
  if (const ExitCode code = session.SeriesOutcome(); code != ExitCode::Done) return code;
  std::string differences;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (wanted[i] == stored[i]) continue;
    differences += (differences.empty() ? "" : ", ") + what + " " + std::to_string(i + 1) + " is " +
                   std::to_string(stored[i]) + ", not " + std::to_string(wanted[i]);
  }
  if (!differences.empty()) return session.Fail(ExitCode::UnitError, "the unit stored otherwise: " + differences);
  return ExitCode::Done;
}

}  // namespace

ExitCode RunSetPrice(const Invocation& invocation, Session& session) {
  const std::int32_t priceUnit = ReadOption(session, kPriceUnitOption);
  if (session.LineFailed()) return session.LineFailure();
  DeviceState state;
  if (EnterPrice(state, invocation.column, ParseTypedNumber(invocation.yenText), PriceUnitFromOption(priceUnit)) !=
      PriceVerdict::Accepted) {
    return session.Fail(ExitCode::Usage,
                        RefusePriceForUnit(invocation.yenText, priceUnit).value_or("price refused") +
                            "; nothing was written");
  }
  WritePrice(session.line.Link(), state, invocation.column, kNoManualMode);
  return session.SeriesOutcome();
}

ExitCode RunSetOptions(const Invocation& invocation, Session& session) {
  SalesOptionChoice choice{};
  for (int option = 1; option <= kOptionCount; ++option) {
    choice[static_cast<std::size_t>(option - 1)] =
        OptionEntryFor(ReadOption(session, option), OptionEntryCount(option));
  }
  if (session.LineFailed()) return session.LineFailure();
  for (const Assignment& assignment : invocation.assignments) {
    choice[static_cast<std::size_t>(assignment.target - 1)] = AssignedValue(assignment);
  }
  WriteSalesOptions(session.line.Link(), choice);
  std::vector<std::int32_t> wanted(choice.begin(), choice.end());
  return AfterRestart(session, "option", wanted, [&] {
    std::vector<std::int32_t> stored;
    for (int option = 1; option <= kOptionCount; ++option) {
      const std::int32_t now = ReadOption(session, option);
      // An option the unit held outside its list was not sent: nothing to compare.
      if (wanted[static_cast<std::size_t>(option - 1)] < 0) wanted[static_cast<std::size_t>(option - 1)] = now;
      stored.push_back(now);
    }
    return stored;
  });
}

ExitCode RunSetReferences(const Invocation& invocation, Session& session) {
  const bool off = ChangeMatchingOff(session);
  if (session.LineFailed()) return session.LineFailure();
  if (off) {
    return session.Fail(ExitCode::UnitError, "the unit's automatic change matching is set not to be used, so its "
                                             "reference counts cannot be set; nothing was written");
  }
  DeviceState state;
  const TubeLayout current = ReadReferenceCounts(session);
  if (session.LineFailed()) return session.LineFailure();
  std::ranges::copy(current, state.referenceCount().begin());
  for (const Assignment& assignment : invocation.assignments) {
    static_cast<void>(EnterReferenceCount(state, assignment.target, ParseTypedNumber(assignment.valueText)));
  }
  WriteReferenceCounts(session.line.Link(), state);
  const std::vector<std::int32_t> wanted(state.referenceCount().begin(), state.referenceCount().end());
  return AfterRestart(session, "tube", wanted, [&] {
    const TubeLayout stored = ReadReferenceCounts(session);
    return std::vector<std::int32_t>(stored.begin(), stored.end());
  });
}

}  // namespace rivo::cli
