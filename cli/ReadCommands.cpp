// find and read: the search and the full read, on standard output. A read is
// shown or logged only when every exchange it used counted.
#include "cli/Platform.h"
#include "cli/ReadOutput.h"
#include "cli/Session.h"
#include "core/device/ValidReads.h"
#include "core/text/Utf8Path.h"

namespace rivo::cli {

ExitCode RunFind(const Invocation&, Session& session) {
  session.out << session.unit.port << " " << session.unit.versionText << std::endl;
  return ExitCode::Done;
}

ExitCode RunRead(const Invocation& invocation, Session& session) {
  const ValidRead<DeviceState> read = FullRead(session.series, session.unit.firmwareVersion);
  if (!read.Valid()) return session.ReadFailure(read.End());
  if (const std::optional<ExitCode> stopped = session.StopBeforeResult()) return *stopped;
  const UnitReading reading{IsoTimeStamp(LocalTimeNow()), session.unit.port, session.unit.versionText, read.Value()};

  if (session.appendLog && !session.appendLog->Append(reading)) {
    return session.Fail(ExitCode::Usage, "cannot append to " + Utf8FromPath(*invocation.appendFile));
  }
  switch (invocation.format) {
    case ReadFormat::Json:
      session.out << FormatJson(reading);
      break;
    case ReadFormat::Csv:
      session.out << CsvHeader() << CsvRow(reading);
      break;
    case ReadFormat::Table:
      if (!invocation.appendFile) session.out << FormatTable(reading);
      break;
  }
  session.out.flush();
  return ExitCode::Done;
}

}  // namespace rivo::cli
