#include "core/operations/HostControlSeries.h"

#include <thread>

namespace rivo {

bool LeftHostControl(ReplyStatus status) { return status == kAccepted; }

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
  const SeriesEndKind endKind = series_.End() ? series_.End()->kind : SeriesEndKind::Stopped;
  const bool endedHere = !ended && series_.End() && series_.End()->command == command.text;
  if (reply || (endedHere && endKind == SeriesEndKind::NotWhole)) {
    // Accepted; a report that came back garbled does not undo what the unit does.
    written_.push_back(command.text);
  } else if (endedHere && (endKind == SeriesEndKind::NoValidReply || endKind == SeriesEndKind::LineGone)) {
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
    std::optional<Reply> reply = series_.Closing(cmd::LeaveHostControl());
    if (reply && !LeftHostControl(reply->status) && !restarted_) {
      // Once more, after the time a late reply of the first would take. (A
      // unit seen restarting leaves host-control mode by its restart.)
      std::this_thread::sleep_for(kLateReplyWait);
      reply = series_.Closing(cmd::LeaveHostControl());
    }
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
