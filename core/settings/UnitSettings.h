#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/device/Commands.h"
#include "core/device/DeviceState.h"

namespace rivo {

// The settings of a unit that can be kept in a file and written to another
// unit: the four column prices, the three sales options and the eight coin
// tube reference counts. A setting left empty is one the file does not name,
// which is left alone.
struct UnitSettings {
  std::array<std::optional<std::int32_t>, kColumnCount> prices;
  std::array<std::optional<std::int32_t>, kOptionCount> options;      // option 1 to 3 in turn
  std::array<std::optional<std::int32_t>, kTubeCount> references;     // by tube index
  friend bool operator==(const UnitSettings&, const UnitSettings&) = default;
};

// Every setting of a unit, as its record holds them.
[[nodiscard]] UnitSettings SettingsOf(const DeviceState& unit);

// One setting: a column price (1 to 4), a sales option (1 to 3) or a tube's
// reference count (1 to 8, in tube index order).
enum class SettingKind { Price, Option, ReferenceCount };
struct SettingItem {
  SettingKind kind = SettingKind::Price;
  int number = 1;
  friend bool operator==(const SettingItem&, const SettingItem&) = default;
};

// A setting whose value in the unit is not the one wanted.
struct SettingDifference {
  SettingItem item;
  std::int32_t unit = 0;
  std::int32_t wanted = 0;
  friend bool operator==(const SettingDifference&, const SettingDifference&) = default;
};

// The settings `wanted` names whose value differs in `unit`: prices, then
// options, then reference counts, each in number order.
[[nodiscard]] std::vector<SettingDifference> Differences(const UnitSettings& wanted, const DeviceState& unit);

// A setting the rules refuse, with the rule's own text.
struct SettingProblem {
  SettingItem item;
  std::string rule;
  friend bool operator==(const SettingProblem&, const SettingProblem&) = default;
};

// The rules each setting named in `wanted` must keep, as the unit will be once
// they are written: a price against the price rules in the price unit that
// will then be in force (the wanted option 3, else `unitPriceOption`, the
// unit's own), an option within its list, a reference count within its
// tube's limit.
[[nodiscard]] std::vector<SettingProblem> RuleProblems(const UnitSettings& wanted, std::int32_t unitPriceOption);

// True when a reference count differs: the unit must be using its automatic
// change matching for it to be written.
[[nodiscard]] bool ReferenceCountDiffers(const std::vector<SettingDifference>& differences);

// One write of a difference: the setting and the command that writes it.
struct PlannedWrite {
  SettingItem item;
  Command command;
};

// The writes of the differences, the fewest that do: the prices, the options
// (1, 3, 2: the unit takes the price unit before the buzzer) and the
// reference counts by tube. Host control around them, and the store and
// restart, are the write series' to add.
[[nodiscard]] std::vector<PlannedWrite> PlannedWrites(const std::vector<SettingDifference>& differences);
// The same writes' commands alone.
[[nodiscard]] std::vector<Command> SettingWrites(const std::vector<SettingDifference>& differences);

// Whether writing the differences needs the unit's store and restart: an
// option or a reference count is among them. Prices alone take effect at once.
[[nodiscard]] bool NeedsRestart(const std::vector<SettingDifference>& differences);

}  // namespace rivo
