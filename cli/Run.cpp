#include "cli/Run.h"

#include <memory>

#include "cli/DevicePort.h"
#include "cli/Platform.h"
#include "cli/Session.h"
#include "cli/ValueChecks.h"

namespace rivo::cli {
namespace {

[[nodiscard]] bool AsksForConfirmation(const Invocation& invocation) {
  return (invocation.subcommand == Subcommand::ClearCounters || invocation.subcommand == Subcommand::Settle) &&
         !invocation.yes;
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
  }
  return RunFind;
}

}  // namespace

ExitCode Session::Fail(ExitCode code, const std::string& message) const {
  err << "rivo-cli: " << message << std::endl;
  return code;
}

bool Session::LineFailed() const { return line.Failure().has_value(); }

ExitCode Session::LineFailure() const {
  return Fail(ExitCode::LineFailed, "the line failed: no valid reply to " + *line.Failure() + " from the unit on " +
                                        unit.port);
}

ExitCode Session::SeriesOutcome() const {
  if (LineFailed()) return LineFailure();
  if (const std::optional<std::string> refusal = FirstRefusal(line.Journal())) {
    return Fail(ExitCode::UnitError, *refusal);
  }
  return ExitCode::Done;
}

ExitCode Run(const Invocation& invocation) {
  auto fail = [](ExitCode code, const std::string& message) {
    std::cerr << "rivo-cli: " << message << std::endl;
    return code;
  };
  if (const std::optional<std::string> refusal = RefuseValues(invocation)) {
    return fail(ExitCode::Usage, *refusal + "; nothing was sent");
  }
  if (AsksForConfirmation(invocation) && !StdinIsTerminal()) {
    return fail(ExitCode::Usage, "there is no terminal to ask for confirmation on; give --yes to go ahead "
                                 "without asking. Nothing was sent");
  }

  std::unique_ptr<DevicePort> devicePort;
  if (invocation.where.device) devicePort = std::make_unique<DevicePort>(*invocation.where.device);
  UnitLine line(devicePort ? devicePort->Map() : PortMap(DefaultPortDirectory()));
  if (invocation.traceFile && !line.TraceTo(*invocation.traceFile)) {
    return fail(ExitCode::Usage, "cannot write the trace file " + invocation.traceFile->string());
  }
  // Ctrl-C from here on lets the subcommand end the way it should.
  CatchStopRequests();

  FindOutcome found = FindUnit(line, invocation.where);
  if (!found.unit) return fail(found.exitCode, found.message);
  line.EndSeriesOnFailure(true);
  Session session{line, std::move(*found.unit)};
  const ExitCode code = RunnerOf(invocation.subcommand)(invocation, session);
  if (code == ExitCode::Done && session.LineFailed()) return session.LineFailure();
  return code;
}

}  // namespace rivo::cli
