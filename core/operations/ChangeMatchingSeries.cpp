#include "core/operations/ChangeMatchingSeries.h"

#include "core/device/ValidReads.h"

namespace rivo {

ValidRead<ChangeMatchReport> ChangeMatchingSeries::Start() {
  if (!hostControl_.Enter()) return series_.End().value_or(SeriesEnd{});
  const Command start = cmd::StartChangeMatching(firmwareVersion_);
  const std::optional<Reply> reply = hostControl_.Write(start);
  // A unit that refused the start runs nothing; one that gave no reply may,
  // and one whose report came back cut short or garbled does.
  const std::optional<SeriesEnd>& end = series_.End();
  mayRun_ = reply.has_value() ||
            (end && end->command == start.text &&
             (end->kind == SeriesEndKind::NoValidReply || end->kind == SeriesEndKind::LineGone ||
              end->kind == SeriesEndKind::NotWhole));
  if (!reply) return series_.End().value_or(SeriesEnd{});
  return ParseChangeMatchReport(reply->payload);
}

bool ChangeMatchingSeries::Finish(bool refilled) {
  if (refilled && !(hostControl_.Write(cmd::RefillDone()) && FullRead(series_, firmwareVersion_).Valid())) {
    return false;
  }
  if (!hostControl_.Write(cmd::EndChangeMatching())) return false;
  mayRun_ = false;
  return FullRead(series_, firmwareVersion_).Valid();
}

WriteOutcome ChangeMatchingSeries::End() {
  if (mayRun_) {
    static_cast<void>(series_.Closing(cmd::EndChangeMatching()));
    mayRun_ = false;
  }
  return LeaveHostControl(hostControl_);
}

}  // namespace rivo
