/*
 * Reaches a unit on a named device or port, or by searching the ports, and counts it as found only
 * once its version has been read. FindUnit opens a named port and does the handshake itself, while
 * Search leaves both to SearchForUnit; either way success goes through Connected. Every other
 * ending is a FindOutcome without a unit, carrying an exit code and a message.
 */
#include "cli/FindUnit.h"

#include <system_error>

#include "cli/SeriesMessages.h"
#include "core/connection/ConnectionTexts.h"
#include "core/connection/PortSearch.h"
#include "core/device/Commands.h"
#include "core/device/Exchange.h"
#include "core/device/ValidReads.h"
#include "core/text/ShiftJisText.h"
#include "core/text/Utf8Path.h"

namespace rivo::cli {
namespace {

[[nodiscard]] std::string WithoutTrailingBlanks(std::string text) {
  const auto last = text.find_last_not_of(' ');
  // "AB  " gives last 1 and is cut at 2; a text of blanks alone gives npos and becomes empty.
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

// UnitError rather than LineFailed, because a unit did answer on this port.
[[nodiscard]] FindOutcome Refused(const std::string& port) {
  return {std::nullopt, ExitCode::UnitError,
          "the unit on " + port + " answered busy or with an error, not ready for a connection: " +
              UnitRefusedMessage()};
}

[[nodiscard]] std::string Why(const OpenResult& open) {
  switch (open.failure) {
    case OpenFailure::Missing: return "there is no such port";
    case OpenFailure::Denied: return "permission to open " + open.device + " is denied";
    case OpenFailure::Held: return open.device + " is held by another program";
    case OpenFailure::Other:
      return open.device + " gives error " + std::to_string(open.error) + " (" +
             std::system_category().message(open.error) + ")";
    case OpenFailure::None: break;
  }
  return {};
}

[[nodiscard]] FindOutcome Stopped(const Surroundings& around) {
  return {std::nullopt, around.stopExitCode(), "stopped on request before the unit was found; nothing was written"};
}

[[nodiscard]] FindOutcome Connected(UnitLine& line, std::string port, const Surroundings& around) {
  CheckedSeries series(line.Link(), around.stopRequested);
  const ValidRead<UnitVersion> version = ReadVersion(series);
  if (!version.Valid()) {
    // The series is given stopRequested too, so the read may end by a stop; the stop's own exit
    // code is passed along for that case.
    return {std::nullopt, ExitCodeFor(version.End(), around.stopExitCode()),
            EndText(version.End(), port) + "; the unit's version is not known"};
  }
  // Trimming bytes before the conversion cannot split a character, as 0x20 is never the second
  // byte of a Shift-JIS one.
  return {FoundUnit{std::move(port), ShiftJisToUtf8(WithoutTrailingBlanks(version.Value().text)),
                    version.Value().firmwareVersion},
          ExitCode::Done, {}};
}

[[nodiscard]] FindOutcome Search(UnitLine& line, const Surroundings& around) {
  // The callback says whether to go on: it turns false once a stop is requested, whichever port is
  // next.
  const SearchOutcome search = SearchForUnit(line.Link(), [&around](int) { return !around.stopRequested(); });
  switch (search.result) {
    case SearchResult::Connected: return Connected(line, PortName(search.port), around);
    case SearchResult::Refused: return Refused(PortName(search.port));
    case SearchResult::Abandoned: return Stopped(around);
    case SearchResult::NotFound: break;
  }
  std::string message = "no unit answered on COM255 down to COM1: " + UnitNotFoundMessage();
  // Ports that could not be used are listed with their reasons, so that one held by another
  // program is not taken for one without a unit.
  for (const OpenResult& unusable : search.unusable) message += "; " + Why(unusable);
  return {std::nullopt, ExitCode::LineFailed, message};
}

}  // namespace

FindOutcome FindUnit(UnitLine& line, const PortChoice& where, const Surroundings& around) {
  // Checked before a port is opened, so an early stop sends nothing.
  if (around.stopRequested()) return Stopped(around);
  if (!where.port && !where.device) return Search(line, around);
  // A device wins when both are set. Messages show its path, while the link opens it by the number
  // kOneDevicePort.
  const std::string port = where.device ? Utf8FromPath(*where.device) : PortName(*where.port);
  const OpenResult opened = line.Link().OpenPort(where.device ? PortMap::kOneDevicePort : *where.port);
  if (!opened.Opened()) {
    return {std::nullopt, ExitCode::LineFailed, port + " cannot be opened: " + Why(opened)};
  }
  const Command handshake = cmd::Handshake();
  switch (JudgeHandshake(Exchange(line.Link(), handshake).status)) {
    case HandshakeOutcome::Connect: return Connected(line, port, around);
    // With a single named port there is no next one to try, so this ends as no unit found, after
    // the port is closed below.
    case HandshakeOutcome::TryNext: break;
    case HandshakeOutcome::Refuse: line.Link().ClosePort(); return Refused(port);
  }
  line.Link().ClosePort();
  return {std::nullopt, ExitCode::LineFailed, "no unit answers on " + port + ": " + UnitNotFoundMessage()};
}

}  // namespace rivo::cli
