#include "core/operations/SettingsWriteSeries.h"

namespace rivo {

namespace {

// The unit takes the price unit before the buzzer option.
constexpr std::array<int, kOptionCount> kOptionWriteOrder{1, 3, 2};

void AppendStoreAndRestart(std::vector<Command>& series) {
  series.push_back(cmd::Store());
  series.push_back(cmd::Restart(true));
  series.push_back(cmd::Restart(false));
}

}  // namespace

std::vector<Command> SalesOptionWriteSeries(const SalesOptionChoice& choice) {
  std::vector<Command> series{cmd::EnterHostControl()};
  for (const int option : kOptionWriteOrder) {
    const int selected = choice[static_cast<std::size_t>(option - 1)];
    if (selected >= 0) series.push_back(cmd::SetSalesOption(option, selected));
  }
  AppendStoreAndRestart(series);
  return series;
}

std::vector<Command> ReferenceCountWriteSeries(std::span<const std::int32_t, kTubeCount> referenceCount) {
  std::vector<Command> series{cmd::EnterHostControl()};
  for (int tube = 1; tube <= kTubeCount; ++tube) {
    series.push_back(cmd::SetReferenceCount(tube, referenceCount[static_cast<std::size_t>(tube - 1)]));
  }
  AppendStoreAndRestart(series);
  return series;
}

}  // namespace rivo
