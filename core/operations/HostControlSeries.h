#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/device/CheckedSeries.h"

namespace rivo {

// How a write series left host-control mode.
enum class HostControlExit {
  NotEntered,     // "RVU1" was never sent
  Left,           // "RVU0" was answered by the unit
  LeftByRestart,  // the unit restarted, which ends host-control mode by itself
  MayRemain,      // "RVU0" got no answer of the unit's, or the line is gone
};

// Whether "RVU0" answered with `status` took the unit out of host-control
// mode: accepted, and nothing else. A busy unit (resetting, settling, change
// matching) has not done what it was asked.
[[nodiscard]] bool LeftHostControl(ReplyStatus status);

// A write series in host-control mode that leaves it on every way out: once
// "RVU1" has been sent, Leave() (or, as a last resort, the destructor) sends
// "RVU0" once, whether the series ran through, a write was refused, an
// exchange failed or a stop was asked for, unless the line is gone or the
// unit restarted and is back.
class HostControlSeries {
 public:
  explicit HostControlSeries(CheckedSeries& series) : series_(series) {}
  ~HostControlSeries();
  HostControlSeries(const HostControlSeries&) = delete;
  HostControlSeries& operator=(const HostControlSeries&) = delete;

  // "RVU1"; false when the series ended (before it or at it).
  bool Enter();
  // A write or a procedure step: its reply when the unit accepted it (and the
  // command goes into Written()), else no value and the series has ended.
  std::optional<Reply> Write(const Command& command);
  // The unit was seen restarting, which ends host-control mode by itself.
  // Back again: nothing is left to leave, and no "RVU0" is sent. Not (yet)
  // back: Leave() still sends "RVU0", and a failed one is forgiven.
  void UnitRestarted(bool backAgain);
  // Leaves host-control mode, once; later calls give the first outcome. An
  // "RVU0" not accepted is tried once more after one reply time-out (a unit
  // busy for a moment); then the unit may remain in host-control mode.
  HostControlExit Leave();
  // The status the last "RVU0" got; no value when it could not be sent or its
  // line went away.
  [[nodiscard]] std::optional<ReplyStatus> LeaveStatus() const { return leaveStatus_; }

  // The writes the unit accepted, in order.
  [[nodiscard]] const std::vector<std::string>& Written() const { return written_; }
  // A write that went out but got no valid reply: the unit may have acted on it.
  [[nodiscard]] const std::optional<std::string>& Unconfirmed() const { return unconfirmed_; }
  [[nodiscard]] CheckedSeries& Series() { return series_; }

 private:
  CheckedSeries& series_;
  bool entered_ = false;
  bool restarted_ = false;
  std::optional<HostControlExit> exit_;
  std::optional<ReplyStatus> leaveStatus_;
  std::vector<std::string> written_;
  std::optional<std::string> unconfirmed_;
};

}  // namespace rivo
