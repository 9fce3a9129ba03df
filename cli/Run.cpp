/*
 * Takes a parsed command line to an exit code: values and paths are checked, the files it needs
 * are opened, the unit is found, and the runner for the subcommand gets a Session. The order
 * matters, because each refusal Run makes ahead of FindUnit tells the user that nothing was sent.
 * Subcommands that need only the ledger leave before a line is made. Run owns the line, the append
 * log, the file's settings and the ledger as locals, and Session refers to them, so they have to
 * be declared before it.
 */
#include "cli/Run.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "cli/CsvLog.h"
#include "cli/LedgerAccess.h"
#include "cli/LedgerCommands.h"
#include "cli/MessageText.h"
#include "cli/PathChecks.h"
#include "cli/Platform.h"
#include "cli/SeriesMessages.h"
#include "cli/Session.h"
#include "cli/SettingsFile.h"
#include "cli/ValueChecks.h"
#include "core/text/Utf8Path.h"

namespace rivo::cli {
namespace {

constexpr std::chrono::milliseconds kStopCheckStep{10};

// An apply with dryRun writes nothing, so it needs no yes. Run uses the answer to refuse early
// where no terminal could give one.
[[nodiscard]] bool AsksForConfirmation(const Invocation& invocation) {
  if (invocation.yes) return false;
  return invocation.subcommand == Subcommand::ClearCounters || invocation.subcommand == Subcommand::Settle ||
         (invocation.subcommand == Subcommand::Apply && !invocation.dryRun);
}

using SubcommandRun = ExitCode (*)(const Invocation&, Session&);

[[nodiscard]] SubcommandRun RunnerOf(Subcommand subcommand) {
  switch (subcommand) {
    case Subcommand::Find: return RunFind;
    case Subcommand::Read: return RunRead;
    case Subcommand::Status: return RunStatus;
    case Subcommand::Watch: return RunWatch;
    case Subcommand::SetPrice: return RunSetPrice;
    case Subcommand::SetOptions: return RunSetOptions;
    case Subcommand::SetReferences: return RunSetReferences;
    case Subcommand::ClearCounters: return RunClearCounters;
    case Subcommand::Settle: return RunSettle;
    case Subcommand::Export: return RunExport;
    case Subcommand::Apply: return RunApply;
    case Subcommand::Check: return RunCheck;
    case Subcommand::Log: return RunLog;
    case Subcommand::LedgerImport:
    case Subcommand::LedgerExport:
    case Subcommand::Report: break;  // no unit: run by RunLedgerOnly
  }
  return RunFind;
}

// The platform's own where the caller gave nothing.
void FillIn(Surroundings& around) {
  if (!around.ports) around.ports = PortMap(DefaultPortDirectory());
  if (!around.stopRequested) around.stopRequested = StopRequested;
  if (!around.stopExitCode) around.stopExitCode = StopExitCode;
  if (!around.inputIsTerminal) around.inputIsTerminal = StdinIsTerminal;
  if (!around.pause) {
    // Holds its own copy of stopRequested, so the default for that has to be filled in above
    // first; otherwise the copy could be empty.
    around.pause = [stop = around.stopRequested](std::chrono::milliseconds pause) {
      using Clock = std::chrono::steady_clock;
      const auto end = Clock::now() + pause;
      while (!stop() && Clock::now() < end) {
        // A 25 ms pause sleeps 10, 10 and then about 5. If the end passes between the loop's test
        // and this line, the difference is negative and sleep_for does not wait.
        std::this_thread::sleep_for(std::min<Clock::duration>(kStopCheckStep, end - Clock::now()));
      }
    };
  }
}

// Why a path of the command line cannot serve, before anything is sent.
[[nodiscard]] std::optional<std::string> RefusePaths(const Invocation& invocation) {
  if (invocation.where.device) {
    if (auto why = NotASerialDevice(*invocation.where.device)) {
      return "--device " + Utf8FromPath(*invocation.where.device) + " " + *why;
    }
  }
  if (invocation.traceFile) {
    if (auto why = NotAFileToAppendTo(*invocation.traceFile)) {
      return "--trace " + Utf8FromPath(*invocation.traceFile) + " " + *why;
    }
  }
  if (invocation.appendFile) {
    if (auto why = NotAFileToAppendTo(*invocation.appendFile)) {
      return "--append " + Utf8FromPath(*invocation.appendFile) + " " + *why;
    }
  }
  if (invocation.outputFile) {
    if (auto why = NotAFileToReplace(*invocation.outputFile)) {
      return "--output " + Utf8FromPath(*invocation.outputFile) + " " + *why;
    }
  }
  return std::nullopt;
}

// log needs a ledger it may make; clear-counters and settle use one only
// where it exists. Opened before the unit is looked for, so that a ledger
// that cannot serve stops the command before anything is sent.
[[nodiscard]] std::optional<ledger::OpenMode> LedgerUse(Subcommand subcommand) {
  switch (subcommand) {
    case Subcommand::Log: return ledger::OpenMode::CreateIfMissing;
    case Subcommand::ClearCounters:
    case Subcommand::Settle: return ledger::OpenMode::ExistingOnly;
    default: return std::nullopt;
  }
}

// clear-counters and settle go on without a ledger where there is none, and
// where this build can keep none unless one was asked for by --ledger.
[[nodiscard]] bool NoLedgerToUse(ledger::StoreFault fault, const Invocation& invocation) {
  // A missing ledger is no obstacle even when --ledger named it, while an unsupported one is an
  // obstacle as soon as it was named. Any other fault stops the command.
  return fault == ledger::StoreFault::Missing ||
         (fault == ledger::StoreFault::Unsupported && !invocation.ledgerPlace);
}

// The default stands for report, so a new subcommand that needs only the ledger has to get its own
// case here.
[[nodiscard]] ExitCode RunLedgerOnly(const Invocation& invocation, Surroundings& around) {
  switch (invocation.subcommand) {
    case Subcommand::LedgerImport: return RunLedgerImport(invocation, around);
    case Subcommand::LedgerExport: return RunLedgerExport(invocation, around);
    default: return RunReport(invocation, around);
  }
}

}  // namespace

void Session::Say(const std::string& message) const { err << "rivo-cli: " << message << std::endl; }

ExitCode Session::Fail(ExitCode code, const std::string& message) const {
  Say(message);
  return code;
}

ExitCode Session::ReadFailure(const SeriesEnd& end) const {
  return Fail(ExitCodeFor(end, around.stopExitCode()), EndText(end, unit.port));
}

// An early end decides the exit code and is told first; trouble in leaving host control then only
// adds a second message. When the writes all ran, that trouble alone decides the code.
ExitCode Session::WriteResult(const WriteOutcome& outcome) const {
  const std::string hostControl = HostControlText(outcome, unit.port);
  if (outcome.end) {
    Say(EndText(*outcome.end, unit.port) + "; " + WrittenText(outcome));
    if (!hostControl.empty()) Say(hostControl);
    return ExitCodeFor(*outcome.end, around.stopExitCode());
  }
  if (!hostControl.empty()) {
    // Every write was done; only leaving host control failed.
    const bool answered = outcome.leaveStatus && *outcome.leaveStatus != kNoValidReply;
    // A leave status of 12 is an answer and gives UnitError; no valid reply, or no status at all,
    // gives LineFailed.
    return Fail(answered ? ExitCode::UnitError : ExitCode::LineFailed, hostControl);
  }
  return ExitCode::Done;
}

// False covers a no, the end of input and a stop alike, so a caller that must tell a stop apart
// checks stopRequested afterwards. The match is exact: YES, or yes with a trailing space, counts
// as no.
bool Session::Ask(const std::string& question) const {
  err << question << " [y/N] " << std::flush;
  std::string answer;
  if (!std::getline(around.in, answer)) return false;
  return answer == "y" || answer == "Y" || answer == "yes";
}

ExitCode Session::Stopped(const std::string& what) const {
  return Fail(around.stopExitCode(), "stopped on request; " + what);
}

// End() is dereferenced right after the test, so this relies on the series having an end recorded
// whenever StopRequested() answers true.
std::optional<ExitCode> Session::StopBeforeResult() {
  if (!series.StopRequested()) return std::nullopt;
  Say(EndText(*series.End(), unit.port) + "; no result was printed or written");
  return around.stopExitCode();
}

ExitCode Run(const Invocation& invocation) { return Run(invocation, Surroundings{}); }

ExitCode Run(const Invocation& invocation, Surroundings around) {
  FillIn(around);
  auto fail = [&around](ExitCode code, const std::string& message) {
    around.err << "rivo-cli: " << message << std::endl;
    return code;
  };
  if (const std::optional<std::string> refusal = RefuseValues(invocation)) {
    return fail(ExitCode::Usage, *refusal + "; nothing was sent");
  }
  if (const std::optional<std::string> refusal = RefusePaths(invocation)) {
    return fail(ExitCode::Usage, *refusal + "; nothing was sent");
  }
  if (UsesLedgerOnly(invocation.subcommand)) return RunLedgerOnly(invocation, around);
  // A settings file is read and checked whole before the unit is looked for.
  std::optional<UnitSettings> fileSettings;
  if (invocation.settingsFile) {
    const ParsedSettings parsed = LoadSettingsFile(*invocation.settingsFile, around.stopRequested);
    // Looked at before the errors, so a stop while the file was being read gives the stop's exit
    // code and not a usage error.
    if (parsed.stopped) return fail(around.stopExitCode(), "stopped on request; nothing was sent");
    if (!parsed.errors.empty()) {
      for (const SettingsFileError& error : parsed.errors) {
        around.err << "rivo-cli: " << Utf8FromPath(*invocation.settingsFile) << ": "
                   << (error.key ? KeyShown(*error.key) + ": " : "") << error.message << "\n";
      }
      return fail(ExitCode::Usage, "the settings file is refused; nothing was sent");
    }
    // Copied out, since parsed ends with this block and Session points at the settings until the
    // runner returns.
    fileSettings = parsed.settings;
  }
  if (AsksForConfirmation(invocation) && !around.inputIsTerminal()) {
    return fail(ExitCode::Usage, "there is no terminal to ask for confirmation on; give --yes to go ahead "
                                 "without asking. Nothing was sent");
  }

  UnitLine line(invocation.where.device ? PortMap::OneDevice(Utf8FromPath(*invocation.where.device)) : *around.ports);
  // Set up ahead of FindUnit so that the trace is open when the search starts to use the line.
  if (invocation.traceFile && !line.TraceTo(*invocation.traceFile)) {
    return fail(ExitCode::Usage,
                "cannot write the trace file " + Utf8FromPath(*invocation.traceFile) + "; nothing was sent");
  }
  std::unique_ptr<CsvLog> appendLog;
  if (invocation.appendFile) {
    appendLog = std::make_unique<CsvLog>(*invocation.appendFile);
    if (!appendLog->Opened()) {
      return fail(ExitCode::Usage, "cannot append to " + Utf8FromPath(*invocation.appendFile) + "; nothing was sent");
    }
  }

  std::unique_ptr<ledger::LedgerStore> ledger;
  if (const auto mode = LedgerUse(invocation.subcommand)) {
    auto opened = OpenInvocationLedger(invocation, *mode);
    // For log any failure here ends the command. For clear-counters and settle a failure that
    // NoLedgerToUse accepts leaves the pointer null, and they run without a ledger.
    if (opened.ok()) {
      ledger = std::move(opened).value();
    } else if (*mode == ledger::OpenMode::CreateIfMissing || !NoLedgerToUse(opened.error().fault, invocation)) {
      return fail(ExitCode::Usage, opened.error().message + " Nothing was sent.");
    }
  }

  FindOutcome found = FindUnit(line, invocation.where, around);
  if (!found.unit) return fail(found.exitCode, found.message);
  // Worked out before the next statement moves the unit out of found.
  const std::string unitName = UnitNameOf(invocation, found.unit->port);
  // The values go to Session's fields by position, so a change in the order of its fields must be
  // made here too; out and err come from around by their defaults.
  Session session{line, std::move(*found.unit), around, CheckedSeries(line.Link(), around.stopRequested),
                  appendLog.get(), fileSettings ? &*fileSettings : nullptr, ledger.get(), unitName};
  return RunnerOf(invocation.subcommand)(invocation, session);
}

}  // namespace rivo::cli
