/*
 * Builds the command lists that write settings to the unit; nothing is sent here. Each write
 * series gets its setting commands from the matching function and wraps them in one shared frame,
 * so both batches open and close alike.
 */
#include "core/operations/SettingsWriteSeries.h"

#include "core/device/SalesOptions.h"

namespace rivo {

namespace {

// An empty settings list still yields the four commands of the frame.
[[nodiscard]] std::vector<Command> InBatch(const std::vector<Command>& settings) {
  std::vector<Command> series{cmd::EnterHostControl()};
  series.insert(series.end(), settings.begin(), settings.end());
  series.push_back(cmd::Store());
  series.push_back(cmd::Restart(true));
  series.push_back(cmd::Restart(false));
  return series;
}

}  // namespace

std::vector<Command> SalesOptionCommands(const SalesOptionChoice& choice) {
  std::vector<Command> settings;
  for (const int option : kOptionWriteOrder) {
    // Options are written in another order than the choice holds them, so the slot is looked up by
    // option number.
    const int selected = choice[OptionIndex(option)];
    if (selected >= 0) settings.push_back(cmd::SetSalesOption(option, selected));
  }
  return settings;
}

std::vector<Command> ReferenceCountCommands(std::span<const std::int32_t, kTubeCount> referenceCount) {
  std::vector<Command> settings;
  for (int tube = 1; tube <= kTubeCount; ++tube) {
    settings.push_back(cmd::SetReferenceCount(tube, referenceCount[static_cast<std::size_t>(tube - 1)]));
  }
  return settings;
}

std::vector<Command> SalesOptionWriteSeries(const SalesOptionChoice& choice) {
  return InBatch(SalesOptionCommands(choice));
}

std::vector<Command> ReferenceCountWriteSeries(std::span<const std::int32_t, kTubeCount> referenceCount) {
  return InBatch(ReferenceCountCommands(referenceCount));
}

}  // namespace rivo
