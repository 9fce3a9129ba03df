// export, apply and check: a unit's settings as a file, written to another
// unit through the write series, and compared with a unit. The file was read
// and checked before the unit was looked for (Run); every figure compared or
// written comes from a read that counted.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "cli/OutputFile.h"
#include "cli/Platform.h"
#include "cli/SeriesMessages.h"
#include "cli/Session.h"
#include "cli/SettingsFile.h"
#include "cli/SettingsOutput.h"
#include "core/device/SalesOptions.h"
#include "core/operations/RestartWait.h"
#include "core/settings/SettingsReads.h"
#include "core/settings/SettingsWrite.h"
#include "core/text/Utf8Path.h"

namespace rivo::cli {
namespace {

[[nodiscard]] std::string SettingCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " setting" : " settings");
}

// After a write series that did not run to its end: setting by setting, what
// the unit took, what it may have taken and what it did not, and whether the
// options and reference counts it took were stored.
void SayWhatWasWritten(const Session& session, const std::string& file, const std::vector<PlannedWrite>& planned,
                       const WriteOutcome& outcome) {
  const WriteAccount account = AccountOf(planned, outcome);
  session.Say("settings written: " + KeyList(account.written));
  if (account.unknown) session.Say("whether the unit took " + KeyList({*account.unknown}) + " is not known");
  if (!account.notWritten.empty()) session.Say("settings not written: " + KeyList(account.notWritten));
  const auto heldForTheStore = [](const SettingItem& item) { return item.kind != SettingKind::Price; };
  const bool held = std::ranges::any_of(account.written, heldForTheStore) ||
                    (account.unknown && heldForTheStore(*account.unknown));
  if (held && outcome.unconfirmed == cmd::Store().text) {
    session.Say("whether the unit stored the options and reference counts (RVW) is not known: see with "
                "`rivo-cli check " + file + "`, or read the unit");
  } else if (held && !account.stored) {
    session.Say("the options and reference counts written were not stored (RVW): the unit drops them at its "
                "next restart");
  }
}

// The restart that did not end with the unit back: every setting was written
// and stored, but what the unit stored is not known.
[[nodiscard]] ExitCode RestartUnfinished(const Session& session, const BatchOutcome& batch) {
  if (batch.restart == RestartOutcome::NotBack) {
    session.Say("the unit on " + session.unit.port + " did not come back from its restart within " +
                std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kRestartLimit).count()) +
                " s; it accepted every setting and the store (RVW), but what it stored is not known");
  } else {
    session.Say("stopped on request while the unit restarted; it accepted every setting and the store (RVW), but "
                "what it stored was not read back");
  }
  const std::string hostControl = HostControlText(batch.write, session.unit.port);
  if (!hostControl.empty()) session.Say(hostControl);
  return batch.restart == RestartOutcome::NotBack ? ExitCode::LineFailed : session.around.stopExitCode();
}

// apply's steps after the first read. Each says why it ends the command with
// the exit code; no value lets the next step go on.

// The file against the rules, with the price unit in force after the apply:
// the file's, or where it names none, the unit's.
[[nodiscard]] std::optional<ExitCode> RefuseByRules(const Session& session, const std::string& file,
                                                    const UnitSettings& wanted, const DeviceState& unit) {
  const std::vector<SettingProblem> problems = RuleProblems(wanted, unit.salesOption()[kPriceUnitOption - 1]);
  if (problems.empty()) return std::nullopt;
  for (const SettingProblem& problem : problems) {
    session.Say(file + ": " + SettingKey(problem.item) + ": " + problem.rule +
                (problem.item.kind == SettingKind::Price && !wanted.options[kPriceUnitOption - 1]
                     ? " (the unit prices in 100-yen units)"
                     : ""));
  }
  return session.Fail(ExitCode::Usage, "the settings file is refused; nothing was written");
}

// What differs, whether it can be written, and the operator's yes.
[[nodiscard]] std::optional<ExitCode> ProposeWrites(const Invocation& invocation, Session& session,
                                                    const std::string& file,
                                                    const std::vector<SettingDifference>& differences,
                                                    const DeviceState& unit) {
  if (differences.empty()) {
    session.out << "The unit on " << session.unit.port << " has every setting " << file
                << " names; nothing to write.\n"
                << std::flush;
    return ExitCode::Done;
  }
  session.out << "The unit on " << session.unit.port << " differs from " << file << " in "
              << SettingCount(differences.size()) << ":\n"
              << DifferencesText(differences);
  if (ReferenceCountDiffers(differences) && unit.autoChangeMatchOff()) {
    session.out << "The unit's automatic change matching is set not to be used: its reference counts cannot be "
                   "set.\n"
                << std::flush;
    return session.Fail(ExitCode::UnitError, "the unit's reference counts cannot be set; nothing was written");
  }
  session.out << (NeedsRestart(differences) ? "Writing them stores the settings and restarts the unit.\n"
                                            : "The prices take effect at once; no restart.\n")
              << std::flush;
  if (invocation.dryRun) return ExitCode::Done;
  if (!invocation.yes && !session.Ask("Write these settings to the unit on " + session.unit.port + "?")) {
    if (session.around.stopRequested()) return session.Stopped("nothing was written");
    return session.Fail(ExitCode::Usage, "not confirmed; nothing was written");
  }
  if (session.series.StopRequested()) return session.Stopped("nothing was written");
  return std::nullopt;
}

// The write series, and what it left written when it did not run to its end.
[[nodiscard]] std::optional<ExitCode> WriteWhatDiffers(Session& session, const std::string& file,
                                                       const std::vector<SettingDifference>& differences) {
  const std::vector<PlannedWrite> planned = PlannedWrites(differences);
  const BatchOutcome batch = WriteDifferences(session.series, differences);
  if (batch.restart == RestartOutcome::NotBack || batch.restart == RestartOutcome::Stopped) {
    return RestartUnfinished(session, batch);
  }
  if (const ExitCode code = session.WriteResult(batch.write); code != ExitCode::Done) {
    if (!batch.write.Done()) SayWhatWasWritten(session, file, planned, batch.write);
    return code;
  }
  return std::nullopt;
}

// The unit read again and compared with the file.
[[nodiscard]] ExitCode CompareReadBack(Session& session, const std::string& file, const UnitSettings& wanted) {
  const ValidRead<DeviceState> after = ReadSettings(session.series);
  if (!after.Valid()) {
    session.Say("the unit accepted every setting; the read afterwards did not count:");
    return session.ReadFailure(after.End());
  }
  if (const std::optional<ExitCode> stopped = session.StopBeforeResult()) return *stopped;
  const std::vector<SettingDifference> remaining = Differences(wanted, after.Value());
  if (!remaining.empty()) {
    session.out << "Read back, the unit on " << session.unit.port << " still differs from " << file << " in "
                << SettingCount(remaining.size()) << ":\n"
                << DifferencesText(remaining) << std::flush;
    return session.Fail(ExitCode::UnitError, "the unit stored otherwise than the file says");
  }
  session.out << "Read back, the unit on " << session.unit.port << " has every setting " << file << " names.\n"
              << std::flush;
  return ExitCode::Done;
}

}  // namespace

ExitCode RunExport(const Invocation& invocation, Session& session) {
  const ValidRead<DeviceState> read = ReadSettings(session.series);
  if (!read.Valid()) return session.ReadFailure(read.End());
  if (const std::optional<ExitCode> stopped = session.StopBeforeResult()) return *stopped;
  const std::string document =
      FormatSettingsFile(SettingsOf(read.Value()), {IsoTimeStamp(LocalTimeNow()), session.unit.port,
                                                    session.unit.versionText, session.unit.firmwareVersion});
  if (!invocation.outputFile) {
    session.out << document << std::flush;
    return ExitCode::Done;
  }
  if (const std::optional<std::string> why = WriteWholeFile(*invocation.outputFile, document)) {
    return session.Fail(ExitCode::Usage, "cannot write " + Utf8FromPath(*invocation.outputFile) + ": " + *why);
  }
  return ExitCode::Done;
}

ExitCode RunApply(const Invocation& invocation, Session& session) {
  const UnitSettings& wanted = *session.fileSettings;
  const std::string file = Utf8FromPath(*invocation.settingsFile);
  const ValidRead<DeviceState> before = ReadSettings(session.series);
  if (!before.Valid()) return session.ReadFailure(before.End());
  if (const std::optional<ExitCode> stopped = session.StopBeforeResult()) return *stopped;
  const DeviceState& unit = before.Value();

  if (const std::optional<ExitCode> refused = RefuseByRules(session, file, wanted, unit)) return *refused;
  const std::vector<SettingDifference> differences = Differences(wanted, unit);
  if (const std::optional<ExitCode> ended = ProposeWrites(invocation, session, file, differences, unit)) {
    return *ended;
  }
  if (const std::optional<ExitCode> ended = WriteWhatDiffers(session, file, differences)) return *ended;
  return CompareReadBack(session, file, wanted);
}

ExitCode RunCheck(const Invocation& invocation, Session& session) {
  const std::string file = Utf8FromPath(*invocation.settingsFile);
  const ValidRead<DeviceState> read = ReadSettings(session.series);
  if (!read.Valid()) return session.ReadFailure(read.End());
  if (const std::optional<ExitCode> stopped = session.StopBeforeResult()) return *stopped;
  const std::vector<SettingDifference> differences = Differences(*session.fileSettings, read.Value());
  if (invocation.format == ReadFormat::Json) {
    session.out << DifferencesJson(session.unit.port, file, differences);
  } else if (differences.empty()) {
    session.out << "The unit on " << session.unit.port << " has every setting " << file << " names.\n";
  } else {
    session.out << "The unit on " << session.unit.port << " differs from " << file << " in "
                << SettingCount(differences.size()) << ":\n"
                << DifferencesText(differences);
  }
  session.out.flush();
  return differences.empty() ? ExitCode::Done : ExitCode::UnitError;
}

}  // namespace rivo::cli
