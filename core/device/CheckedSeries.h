#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "core/device/Commands.h"
#include "core/device/SeriesEnd.h"
#include "core/link/DeviceLink.h"
#include "core/link/LinkTiming.h"

namespace rivo {

// What one step of a series needs of its reply for the series to go on.
enum class ReplyNeed {
  // A read: accepted, settling ("BBUSY:") or change matching ("EBUSY:"), the
  // states in which the unit still sends its figures, and the payload whole
  // by its command's layout (PayloadWhole): full length, every field parsing.
  Figures,
  // A write or a procedure: accepted, and nothing else; a payload that the
  // command's layout reads ("RVER") whole as for Figures.
  Accepted,
  // The restart ("RVF"): accepted or resetting; no reply, or the line going
  // away, is taken too, since a unit that restarts may fall silent or drop
  // its line for a moment.
  Restart,
};

// Whether the unit sends its figures under this status: accepted, settling
// or change matching.
[[nodiscard]] bool CarriesFigures(ReplyStatus status);

// How a reply with `status` ends a step that needs `need`: no value when the
// reply counts. `lineGone` says the line went away during the exchange.
[[nodiscard]] std::optional<SeriesEndKind> JudgeReply(ReplyNeed need, ReplyStatus status, bool lineGone = false);

// After an exchange that got no valid reply, how long the first closing
// exchange lets a late reply come in, so that it throws that reply away
// instead of taking it for its own: one more read time-out.
inline constexpr std::chrono::milliseconds kLateReplyWait = kReplyTimeout;

// Asked between the steps of a series: true when the operator wants the
// program to stop (a signal, a closed console).
using StopCheck = std::function<bool()>;

// A series of exchanges that ends at the first reply that does not count, or
// at a stop request seen between two exchanges; once it has ended it sends
// nothing more, except the closing exchanges that put the unit back as it
// should be (leaving host-control mode). An exchange in flight always runs to
// its end.
class CheckedSeries {
 public:
  explicit CheckedSeries(DeviceLink& link, StopCheck stopRequested = {});

  // The reply, when the series has not ended and the reply counts; otherwise
  // no value, and End() says where the series ended.
  [[nodiscard]] std::optional<Reply> Exchange(const Command& command, ReplyNeed need = ReplyNeed::Figures);

  // A closing exchange: sent even once the series has ended, but not without
  // a line; its reply is the caller's to judge, and it never ends the series.
  // The first after an exchange with no valid reply waits kLateReplyWait
  // first. No value when nothing could be sent or the line went away.
  [[nodiscard]] std::optional<Reply> Closing(const Command& command);

  // Between steps that send nothing (a wait, a question): true when a stop
  // was requested, and the series has then ended.
  [[nodiscard]] bool StopRequested();

  [[nodiscard]] bool Ended() const { return end_.has_value(); }
  [[nodiscard]] const std::optional<SeriesEnd>& End() const { return end_; }
  // Whether the line is there to send on.
  [[nodiscard]] bool LineThere() const { return link_.IsOpen(); }
  [[nodiscard]] DeviceLink& Link() { return link_; }

 private:
  DeviceLink& link_;
  StopCheck stopRequested_;
  std::optional<SeriesEnd> end_;
  std::string lastSent_;
  bool lateReplyAwaited_ = false;
};

}  // namespace rivo
