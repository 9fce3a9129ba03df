/*
 * Runs commands one after another and keeps the first reason to stop in end_. Exchange checks in
 * turn for an earlier end, a stop request, the line and status, and the payload, and hands out
 * only replies that pass. Once end_ is set Exchange sends nothing, while Closing still may and
 * leaves end_ as it is.
 */
#include "core/device/CheckedSeries.h"

#include <thread>

#include "core/device/Exchange.h"
#include "core/device/WholeReplies.h"

namespace rivo {

bool CarriesFigures(ReplyStatus status) {
  return status == kAccepted || status == kSettling || status == kChangeMatching;
}

std::optional<SeriesEndKind> JudgeReply(ReplyNeed need, ReplyStatus status, bool lineGone) {
  switch (need) {
    case ReplyNeed::Figures:
      if (lineGone) return SeriesEndKind::LineGone;
      if (CarriesFigures(status)) return std::nullopt;
      break;
    case ReplyNeed::Accepted:
      if (lineGone) return SeriesEndKind::LineGone;
      if (status == kAccepted) return std::nullopt;
      break;
    case ReplyNeed::Restart:
      if (lineGone || status == kAccepted || status == kResetting || status == kNoValidReply) return std::nullopt;
      break;
  }
  return status == kNoValidReply ? SeriesEndKind::NoValidReply : SeriesEndKind::Refused;
}

CheckedSeries::CheckedSeries(DeviceLink& link, StopCheck stopRequested)
    : link_(link), stopRequested_(std::move(stopRequested)) {}

bool CheckedSeries::StopRequested() {
  // An end already recorded is kept: a stop request after a refusal neither replaces it nor makes
  // this return true.
  if (!end_ && stopRequested_ && stopRequested_()) {
    end_ = SeriesEnd{SeriesEndKind::Stopped, {}, kNoValidReply, {}, lastSent_};
  }
  return end_ && end_->kind == SeriesEndKind::Stopped;
}

std::optional<Reply> CheckedSeries::Exchange(const Command& command, ReplyNeed need) {
  if (end_) return std::nullopt;
  if (StopRequested()) {
    // Names the command that was held back, while lastSent_ in the same record names the last one
    // that went out.
    end_->command = command.text;
    return std::nullopt;
  }
  // A port closed earlier (the line went away) sends nothing.
  const bool sent = link_.IsOpen();
  Reply reply = rivo::Exchange(link_, command);
  if (sent) lastSent_ = command.text;
  // With the port closed before the call, a Restart step still counts, whereas the other needs end
  // in LineGone.
  const bool lineGone = !sent || link_.LineLost();
  if (const std::optional<SeriesEndKind> kind = JudgeReply(need, reply.status, lineGone)) {
    end_ = SeriesEnd{*kind, command.text, reply.status, {}, {}};
    return std::nullopt;
  }
  // A reply that counts carries its figures whole, or it does not count.
  if (need != ReplyNeed::Restart && !PayloadWhole(command, reply.payload)) {
    end_ = SeriesEnd{SeriesEndKind::NotWhole, command.text, reply.status, std::move(reply.payload), {}};
    return std::nullopt;
  }
  return reply;
}

std::optional<Reply> CheckedSeries::Closing(const Command& command) {
  if (!link_.IsOpen()) return std::nullopt;
  // The flag lets only one closing exchange wait, and only when the series ended in NoValidReply.
  if (end_ && end_->kind == SeriesEndKind::NoValidReply && !lateReplyAwaited_) {
    std::this_thread::sleep_for(kLateReplyWait);
    lateReplyAwaited_ = true;
  }
  Reply reply = rivo::Exchange(link_, command);
  if (link_.LineLost()) return std::nullopt;
  return reply;
}

}  // namespace rivo
