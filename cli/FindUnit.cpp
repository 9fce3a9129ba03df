#include "cli/FindUnit.h"

#include "core/connection/ConnectionTexts.h"
#include "core/connection/PortSearch.h"
#include "core/device/Commands.h"
#include "core/device/Exchange.h"
#include "core/device/UnitReads.h"
#include "core/text/ShiftJisText.h"

namespace rivo::cli {
namespace {

[[nodiscard]] std::string WithoutTrailingBlanks(std::string text) {
  const auto last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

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
    case OpenFailure::Other: return open.device + " gives error " + std::to_string(open.error);
    case OpenFailure::None: break;
  }
  return {};
}

[[nodiscard]] FindOutcome Connected(UnitLine& line, std::string port) {
  DeviceState state;
  const std::string version = ReadVersion(line.Link(), state);
  return {FoundUnit{std::move(port), ShiftJisToUtf8(WithoutTrailingBlanks(version)), state.firmwareVersion()},
          ExitCode::Done, {}};
}

[[nodiscard]] FindOutcome Search(UnitLine& line) {
  const SearchOutcome search = SearchForUnit(line.Link());
  switch (search.result) {
    case SearchResult::Connected: return Connected(line, PortName(search.port));
    case SearchResult::Refused: return Refused(PortName(search.port));
    case SearchResult::NotFound:
    case SearchResult::Abandoned: break;
  }
  std::string message = "no unit answered on COM255 down to COM1: " + UnitNotFoundMessage();
  for (const OpenResult& unusable : search.unusable) message += "; " + Why(unusable);
  return {std::nullopt, ExitCode::LineFailed, message};
}

}  // namespace

FindOutcome FindUnit(UnitLine& line, const PortChoice& where) {
  if (!where.port && !where.device) return Search(line);
  const std::string port = where.device ? where.device->string() : PortName(*where.port);
  const OpenResult opened = line.Link().OpenPort(where.device ? kDevicePortNumber : *where.port);
  if (!opened.Opened()) {
    return {std::nullopt, ExitCode::LineFailed, port + " cannot be opened: " + Why(opened)};
  }
  const Command handshake = cmd::Handshake();
  switch (JudgeHandshake(Exchange(line.Link(), handshake).status)) {
    case HandshakeOutcome::Connect: return Connected(line, port);
    case HandshakeOutcome::TryNext: break;
    case HandshakeOutcome::Refuse: line.Link().ClosePort(); return Refused(port);
  }
  line.Link().ClosePort();
  return {std::nullopt, ExitCode::LineFailed, "no unit answers on " + port + ": " + UnitNotFoundMessage()};
}

}  // namespace rivo::cli
