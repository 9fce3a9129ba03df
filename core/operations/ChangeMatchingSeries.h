#pragma once

#include <cstdint>

#include "core/device/CheckedSeries.h"
#include "core/device/Fields.h"
#include "core/device/ValidRead.h"
#include "core/operations/CheckedWrites.h"
#include "core/operations/HostControlSeries.h"

namespace rivo {

// Change matching for a front end that reports what happened, in two halves
// around the operator's answer: Start() enters host-control mode and starts
// the unit's change matching; Finish() refills or not and ends it; End() is
// the way out in every case. A change matching that may still run when the
// series ends early (a failed exchange, a stop) is ended without refilling
// ("RVEQ") before host control is left, so the unit goes back to selling.
class ChangeMatchingSeries {
 public:
  ChangeMatchingSeries(CheckedSeries& series, std::int32_t firmwareVersion)
      : series_(series), hostControl_(series), firmwareVersion_(firmwareVersion) {}

  // Host control and "RVER": the unit's report.
  [[nodiscard]] ValidRead<ChangeMatchReport> Start();
  // After a refill "RVEJ" and a full read; in every case "RVEQ" and a full
  // read. False when the series ended on the way.
  bool Finish(bool refilled);
  // "RVEQ" if a change matching may still run, then leaving host control.
  [[nodiscard]] WriteOutcome End();

 private:
  CheckedSeries& series_;
  HostControlSeries hostControl_;
  std::int32_t firmwareVersion_ = 0;
  bool mayRun_ = false;  // "RVER" went out and the unit did not refuse it; no "RVEQ" accepted since
};

}  // namespace rivo
