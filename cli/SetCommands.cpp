// set-price, set-options, set-references: the window's write series, each
// computed only from figures the unit sent, with every reply looked at, host
// control left on every way out and, after a restart, what the unit stored
// read back.
#include <algorithm>

#include "cli/SeriesMessages.h"
#include "cli/Session.h"
#include "cli/ValueChecks.h"
#include "core/device/OptionEntry.h"
#include "core/device/SalesOptions.h"
#include "core/device/ValidReads.h"
#include "core/operations/CheckedWrites.h"
#include "core/operations/RecordEntries.h"
#include "core/operations/SettingsWriteSeries.h"
#include "core/operations/TypedNumber.h"

namespace rivo::cli {
namespace {

// Makes a copy, which the read-back lambdas need: the read they take the values from ends with the
// lambda.
[[nodiscard]] std::vector<std::int32_t> AsVector(std::span<const std::int32_t> values) {
  return {values.begin(), values.end()};
}

// After the store and restart: the unit back (a bounded wait), then what it
// stored compared with what was sent, through `readStored`.
template <typename ReadStored>
[[nodiscard]] ExitCode AfterRestart(Session& session, const BatchOutcome& batch, const std::string& what,
                                    const std::vector<std::int32_t>& wanted, ReadStored readStored) {
  // The restart is judged before the writes, because WriteResult looks only at the write series
  // and would not tell of a unit that stayed away.
  if (batch.restart == RestartOutcome::NotBack) {
    session.Say("the unit on " + session.unit.port + " did not come back from its restart within " +
                std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kRestartLimit).count()) +
                " s; what it stored is not known");
    const std::string hostControl = HostControlText(batch.write, session.unit.port);
    if (!hostControl.empty()) session.Say(hostControl);
    return ExitCode::LineFailed;
  }
  if (batch.restart == RestartOutcome::Stopped) {
    session.Say("stopped on request while the unit restarted; " + WrittenText(batch.write));
    const std::string hostControl = HostControlText(batch.write, session.unit.port);
    if (!hostControl.empty()) session.Say(hostControl);
    return session.around.stopExitCode();
  }
  // Writes that ended early, or host control that could not be left, end the command here without
  // a read-back.
  if (const ExitCode code = session.WriteResult(batch.write); code != ExitCode::Done) return code;
  // Has to run before the comparison: the set-options lambda fills gaps in wanted, which is a
  // reference to the caller's vector.
  const ValidRead<std::vector<std::int32_t>> stored = readStored();
  if (!stored.Valid()) return session.ReadFailure(stored.End());
  if (const std::optional<ExitCode> stopped = session.StopBeforeResult()) return *stopped;
  std::string differences;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    // Both lists are matched by position, so readStored must return at least as many values as
    // wanted holds. With 0 wanted and 1 stored at index 2 the text is "option 3 is 1, not 0".
    if (wanted[i] == stored.Value()[i]) continue;
    differences += (differences.empty() ? "" : ", ") + what + " " + std::to_string(i + 1) + " is " +
                   std::to_string(stored.Value()[i]) + ", not " + std::to_string(wanted[i]);
  }
  if (!differences.empty()) return session.Fail(ExitCode::UnitError, "the unit stored otherwise: " + differences);
  return ExitCode::Done;
}

}  // namespace

ExitCode RunSetPrice(const Invocation& invocation, Session& session) {
  const ValidRead<std::int32_t> priceUnit = ReadSingle(session.series, cmd::ReadSalesOption(kPriceUnitOption));
  if (!priceUnit.Valid()) return session.ReadFailure(priceUnit.End());
  DeviceState state;
  if (EnterPrice(state, invocation.column, ParseTypedNumber(invocation.yenText),
                 PriceUnitFromOption(priceUnit.Value())) != PriceVerdict::Accepted) {
    // RefusePriceForUnit supplies the reason; the fallback covers a price that EnterPrice turns
    // down but that function has no words for.
    return session.Fail(ExitCode::Usage,
                        RefusePriceForUnit(invocation.yenText, priceUnit.Value()).value_or("price refused") +
                            "; nothing was written");
  }
  // Columns count from 1, so column 3 is index 2; a column of 0 would wrap to a huge index. The
  // price sent is the one EnterPrice placed in state, not the typed text.
  const auto yen = state.columnPrice()[static_cast<std::size_t>(invocation.column - 1)];
  // The outcome carries no restart, so there is no read-back as there is for the options.
  return session.WriteResult(WritePrice(session.series, invocation.column, yen));
}

ExitCode RunSetOptions(const Invocation& invocation, Session& session) {
  const ValidRead<SalesOptionValues> current = ReadSalesOptions(session.series);
  if (!current.Valid()) return session.ReadFailure(current.End());
  SalesOptionChoice choice{};
  for (int option = 1; option <= kOptionCount; ++option) {
    const std::size_t index = OptionIndex(option);
    // Starts from what the unit holds, so options not named keep their value. A value outside the
    // option's list comes out negative and is left unsent.
    choice[index] = OptionEntryFor(current.Value()[index], OptionEntryCount(option));
  }
  for (const Assignment& assignment : invocation.assignments) {
    // Assignments go in order over the unit's values, so the last one for a repeated option wins.
    choice[OptionIndex(assignment.target)] = AssignedValue(assignment);
  }
  const BatchOutcome batch = WriteAndRestart(session.series, SalesOptionCommands(choice));
  std::vector<std::int32_t> wanted(choice.begin(), choice.end());
  return AfterRestart(session, batch, "option", wanted, [&]() -> ValidRead<std::vector<std::int32_t>> {
    const ValidRead<SalesOptionValues> stored = ReadSalesOptions(session.series);
    if (!stored.Valid()) return stored.End();
    // An option the unit held outside its list was not sent: nothing to compare.
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      // With wanted {0, -1, 2} and stored {0, 7, 2}, wanted becomes {0, 7, 2} and no difference is
      // reported.
      if (wanted[i] < 0) wanted[i] = stored.Value()[i];
    }
    return AsVector(stored.Value());
  });
}

ExitCode RunSetReferences(const Invocation& invocation, Session& session) {
  const ValidRead<std::int32_t> flags = ReadSingle(session.series, cmd::ConfigFlags());
  if (!flags.Valid()) return session.ReadFailure(flags.End());
  // Checked before the counts are read or written, since with this bit set the command cannot set
  // them.
  if ((flags.Value() & kAutoChangeMatchOff) != 0) {
    return session.Fail(ExitCode::UnitError, "the unit's automatic change matching is set not to be used, so its "
                                             "reference counts cannot be set; nothing was written");
  }
  const ValidRead<TubeLayout> current = ReadTubes(session.series, cmd::ReferenceCounts());
  if (!current.Valid()) return session.ReadFailure(current.End());
  DeviceState state;
  // The unit's own counts go in first, so tubes the command does not name are passed on and
  // compared with the values they had.
  std::ranges::copy(current.Value(), state.referenceCount().begin());
  for (const Assignment& assignment : invocation.assignments) {
    static_cast<void>(EnterReferenceCount(state, assignment.target, ParseTypedNumber(assignment.valueText)));
  }
  const BatchOutcome batch = WriteAndRestart(session.series, ReferenceCountCommands(state.referenceCount()));
  return AfterRestart(session, batch, "tube", AsVector(state.referenceCount()),
                      [&]() -> ValidRead<std::vector<std::int32_t>> {
                        // A fresh read after the restart; state holds only what was meant to be
                        // written, not what the unit stored.
                        const ValidRead<TubeLayout> stored = ReadTubes(session.series, cmd::ReferenceCounts());
                        if (!stored.Valid()) return stored.End();
                        return AsVector(stored.Value());
                      });
}

}  // namespace rivo::cli
