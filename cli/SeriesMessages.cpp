/*
 * Puts the end of a series into words and an exit code. EndText and ExitCodeFor switch over the
 * same kinds of end, so a new kind needs a case in both. WrittenText and HostControlText add what
 * a write series left behind: the writes accepted, the one in doubt, and whether host control may
 * still be on. The functions only build values; Session and the commands print them.
 */
#include "cli/SeriesMessages.h"

#include "cli/MessageText.h"

namespace rivo::cli {

std::string StatusMeaning(ReplyStatus status) {
  switch (status) {
    case kAccepted: return "accepted";
    case kResetting: return "resetting";
    case kSettling: return "settling";
    case kChangeMatching: return "change matching";
    case kNoValidReply: return "no valid reply";
    default: return "device error " + std::to_string(status);
  }
}

namespace {

// The exchange in flight runs to its end: its command was sent, the next was not.
[[nodiscard]] std::string StopText(const SeriesEnd& end) {
  std::string text = "stopped on request";
  if (!end.lastSent.empty()) text += " after " + end.lastSent + " was sent";
  if (end.command.empty()) return text;
  if (end.lastSent.empty()) return text + " before " + end.command;
  // With RVRP2 as both the last sent and the next command this reads "after RVRP2 was sent; RVRP2
  // was not sent again", so that a repeat does not look like a contradiction.
  return text + "; " + end.command + (end.command == end.lastSent ? " was not sent again" : " was not sent");
}

}  // namespace

std::string EndText(const SeriesEnd& end, const std::string& port) {
  const std::string status = std::to_string(end.status);
  switch (end.kind) {
    case SeriesEndKind::NoValidReply:
      return "no valid reply to " + end.command + " from the unit on " + port + " (status " + status + ")";
    case SeriesEndKind::LineGone: return "the line to the unit on " + port + " went away at " + end.command;
    case SeriesEndKind::Refused:
      // These three statuses are answers of a busy unit, so the text says busy instead of refused;
      // the exit code is UnitError for both.
      if (end.status == kResetting || end.status == kSettling || end.status == kChangeMatching) {
        return "the unit on " + port + " answered " + end.command + " busy (status " + status + ", " +
               StatusMeaning(end.status) + ")";
      }
      return "the unit on " + port + " refused " + end.command + " (status " + status + ")";
    case SeriesEndKind::NotWhole:
      return "the reply to " + end.command + " from the unit on " + port + " is not whole: " + Quoted(end.received) +
             " (status " + status + "), not the figures it asks for";
    case SeriesEndKind::Stopped: return StopText(end);
  }
  return {};
}

ExitCode ExitCodeFor(const SeriesEnd& end, ExitCode stopCode) {
  switch (end.kind) {
    case SeriesEndKind::NoValidReply:
    case SeriesEndKind::NotWhole:
    case SeriesEndKind::LineGone: return ExitCode::LineFailed;
    case SeriesEndKind::Refused: return ExitCode::UnitError;
    case SeriesEndKind::Stopped: return stopCode;
  }
  // A value outside the listed kinds gets a failure code, so that it cannot pass for success.
  return ExitCode::LineFailed;
}

std::string WrittenText(const WriteOutcome& outcome) {
  std::string text;
  if (outcome.written.empty()) {
    text = "the unit accepted no write";
  } else {
    text = "the unit accepted ";
    for (std::size_t i = 0; i < outcome.written.size(); ++i) text += (i == 0 ? "" : ", ") + outcome.written[i];
  }
  // Can follow an empty list too: "the unit accepted no write; whether it acted on RVSO2=01 is not
  // known".
  if (outcome.unconfirmed) text += "; whether it acted on " + *outcome.unconfirmed + " is not known";
  return text;
}

std::string HostControlText(const WriteOutcome& outcome, const std::string& port) {
  // Callers test the text for being empty to learn whether there is anything to say, so nothing
  // but MayRemain may yield words.
  if (outcome.hostControl != HostControlExit::MayRemain) return {};
  const std::string why = outcome.leaveStatus ? "leaving it (RVU0) got " + StatusMeaning(*outcome.leaveStatus) +
                                                   " (status " + std::to_string(*outcome.leaveStatus) + ")"
                                             : "the line is gone, so leaving it (RVU0) could not be sent";
  return "the unit on " + port + " may still be in host-control mode: " + why +
         ". Once the line works, switch the unit off and on again, which ends host-control mode";
}

}  // namespace rivo::cli
