#pragma once

#include <optional>
#include <vector>

#include "core/device/CheckedSeries.h"
#include "core/operations/CheckedWrites.h"
#include "core/settings/UnitSettings.h"

namespace rivo {

// The writes of the differences in one host-control series. Prices alone take
// effect at once: "RVU1", the prices, "RVU0". With an option or a reference
// count among them, every write goes between one "RVU1" and the unit's store
// and restart, followed by the wait for the unit (WriteAndRestart).
[[nodiscard]] BatchOutcome WriteDifferences(CheckedSeries& series, const std::vector<SettingDifference>& differences,
                                            RestartWaitTimes times = {});

// What a write series did with each planned write, by setting: so that a
// series that ended early is reported setting by setting, never as a silent
// half.
struct WriteAccount {
  std::vector<SettingItem> written;     // accepted by the unit
  std::optional<SettingItem> unknown;   // sent, but no valid reply came back: the unit may have acted on it
  std::vector<SettingItem> notWritten;  // refused, or never sent
  bool stored = false;                  // the unit accepted the store ("RVW")

  friend bool operator==(const WriteAccount&, const WriteAccount&) = default;
};
[[nodiscard]] WriteAccount AccountOf(const std::vector<PlannedWrite>& planned, const WriteOutcome& outcome);

}  // namespace rivo
