#include "cli/FindUnit.h"

#include "connection/PortSearch.h"
#include "device/Fields.h"

namespace rivo::cli {
namespace {

// The window's own words for a search that failed.
constexpr std::string_view kNotFound = "RIVOが見つかりません";
constexpr std::string_view kRefused = "RIVOが正常な状態でないか,接続できない状態にあるため接続に失敗しました.";

[[nodiscard]] std::string PortName(int n) { return "COM" + std::to_string(n); }

[[nodiscard]] FindOutcome Refused(const std::string& port, ReplyStatus status) {
  return {std::nullopt, ExitCode::UnitError,
          "the unit on " + port + " answered the handshake with status " + std::to_string(status) +
              " (busy or error), not ready for a connection: " + std::string(kRefused)};
}

[[nodiscard]] std::string WithoutTrailingBlanks(std::string text) {
  const auto last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

[[nodiscard]] FindOutcome ReadVersion(UnitLine& line, std::string port) {
  const Reply version = line.Exchange(cmd::Version());
  FoundUnit unit{std::move(port), WithoutTrailingBlanks(version.payload), ParseFirmwareVersion(version.payload)};
  return {std::move(unit), ExitCode::Done, {}};
}

// One port that is already open: the handshake decides.
[[nodiscard]] FindOutcome HandshakeOn(UnitLine& line, const std::string& port) {
  const ReplyStatus status = line.Probe(cmd::Handshake()).status;
  switch (JudgeHandshake(status)) {
    case HandshakeOutcome::Connect:
      return ReadVersion(line, port);
    case HandshakeOutcome::TryNext:
      line.Link().ClosePort();
      return {std::nullopt, ExitCode::LineFailed, "no unit answers on " + port + ": " + std::string(kNotFound)};
    case HandshakeOutcome::Refuse:
      line.Link().ClosePort();
      return Refused(port, status);
  }
  return {};
}

[[nodiscard]] FindOutcome Search(UnitLine& line) {
  for (int n = kHighestPort; n >= kLowestPort; --n) {
    line.Link().OpenPort(n);
    if (!line.Link().IsOpen()) continue;
    FindOutcome outcome = HandshakeOn(line, PortName(n));
    if (outcome.exitCode != ExitCode::LineFailed) return outcome;
  }
  return {std::nullopt, ExitCode::LineFailed, "no unit answered on COM255 down to COM1: " + std::string(kNotFound)};
}

}  // namespace

FindOutcome FindUnit(UnitLine& line, const PortChoice& where) {
  if (!where.port && !where.device) return Search(line);
  const std::string port = where.device ? where.device->string() : PortName(*where.port);
  line.Link().OpenPort(where.device ? kDevicePortNumber : *where.port);
  if (!line.Link().IsOpen()) {
    return {std::nullopt, ExitCode::LineFailed,
            port + " cannot be opened (no such port, not a serial line, or held by another program)"};
  }
  return HandshakeOn(line, port);
}

}  // namespace rivo::cli
