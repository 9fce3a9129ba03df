// find and read: the search and the full read, on standard output.
#include <filesystem>
#include <fstream>

#include "cli/Platform.h"
#include "cli/ReadOutput.h"
#include "cli/Session.h"
#include "core/device/UnitReads.h"

namespace rivo::cli {
namespace {

// The header goes in only when the file is new or empty, so a scheduled job
// builds one table of readings.
[[nodiscard]] bool AppendCsvRow(const std::filesystem::path& file, const UnitReading& reading) {
  std::error_code error;
  const bool fresh = !std::filesystem::exists(file, error) || std::filesystem::file_size(file, error) == 0;
  std::ofstream stream(file, std::ios::app | std::ios::binary);
  if (!stream) return false;
  if (fresh) stream << CsvHeader();
  stream << CsvRow(reading);
  stream.flush();
  return stream.good();
}

}  // namespace

ExitCode RunFind(const Invocation&, Session& session) {
  session.out << session.unit.port << " " << session.unit.versionText << std::endl;
  return ExitCode::Done;
}

ExitCode RunRead(const Invocation& invocation, Session& session) {
  UnitReading reading{IsoTimeStamp(LocalTimeNow()), session.unit.port, session.unit.versionText, {}};
  reading.state.firmwareVersion() = session.unit.firmwareVersion;
  FullRead(session.line.Link(), reading.state);
  if (session.LineFailed()) return session.LineFailure();

  if (invocation.appendFile && !AppendCsvRow(*invocation.appendFile, reading)) {
    return session.Fail(ExitCode::Usage, "cannot append to " + invocation.appendFile->string());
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
