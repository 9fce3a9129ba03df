#include "core/operations/HostControlSeries.h"

namespace rivo {

bool LeftHostControl(ReplyStatus status) {
  return status == kAccepted || status == kResetting || status == kSettling || status == kChangeMatching;
}

HostControlSeries::~HostControlSeries() { static_cast<void>(Leave()); }

bool HostControlSeries::Enter() {
  if (series_.Ended() || series_.StopRequested()) return false;
  // From here on the unit may be in host-control mode, whatever it answers.
  entered_ = true;
  return series_.Exchange(cmd::EnterHostControl(), ReplyNeed::Accepted).has_value();
}

std::optional<Reply> HostControlSeries::Write(const Command& command) {
  const bool ended = series_.Ended();
  std::optional<Reply> reply = series_.Exchange(command, ReplyNeed::Accepted);
  if (reply) {
    written_.push_back(command.text);
  } else if (!ended && series_.End()->command == command.text &&
             (series_.End()->kind == SeriesEndKind::NoValidReply || series_.End()->kind == SeriesEndKind::LineGone)) {
    unconfirmed_ = command.text;
  }
  return reply;
}

void HostControlSeries::UnitRestarted(bool backAgain) {
  restarted_ = true;
  if (backAgain && entered_ && !exit_) exit_ = HostControlExit::LeftByRestart;
}

HostControlExit HostControlSeries::Leave() {
  if (exit_) return *exit_;
  if (!entered_) {
    exit_ = HostControlExit::NotEntered;
  } else {
    const std::optional<Reply> reply = series_.Closing(cmd::LeaveHostControl());
    if (reply) leaveStatus_ = reply->status;
    if (reply && LeftHostControl(reply->status)) {
      exit_ = HostControlExit::Left;
    } else {
      exit_ = restarted_ ? HostControlExit::LeftByRestart : HostControlExit::MayRemain;
    }
  }
  return *exit_;
}

}  // namespace rivo
