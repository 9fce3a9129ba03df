#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/device/Commands.h"
#include "core/device/DeviceState.h"

namespace rivo {

// The selected items of the three sales option lists, option 1 to 3 in turn
// (consecutive sales, buzzer, price unit); -1 where a list has no item.
using SalesOptionChoice = std::array<int, kOptionCount>;

// The setting commands of the two batches alone: options 1, 3, 2 (an option
// whose list has no item selected left out), and tubes 1-8.
[[nodiscard]] std::vector<Command> SalesOptionCommands(const SalesOptionChoice& choice);
[[nodiscard]] std::vector<Command> ReferenceCountCommands(std::span<const std::int32_t, kTubeCount> referenceCount);

// The batch that writes the sales options and restarts the unit: host
// control, option 1, 3, 2, store, restart twice. An option whose list has no
// item selected is left out, so the unit keeps its own value instead of
// storing the pattern of -1.
[[nodiscard]] std::vector<Command> SalesOptionWriteSeries(const SalesOptionChoice& choice);

// The batch that writes the eight reference counts, by tube index, and
// restarts the unit: host control, tubes 1-8, store, restart twice.
[[nodiscard]] std::vector<Command> ReferenceCountWriteSeries(std::span<const std::int32_t, kTubeCount> referenceCount);

}  // namespace rivo
