/*
 * Turns poll snapshots into text: a fixed block for a single reading, or one line with just the
 * changes between two. Changes are found by flattening each snapshot into named values and
 * comparing those as text, so a figure that is missing is simply no item. The merged snapshot is
 * meant to be the `before` of the next comparison.
 */
#include "cli/PollOutput.h"

#include <algorithm>
#include <array>
#include <vector>

namespace rivo::cli {
namespace {

// Signals are numbered from 0. The "-" keeps the value from being empty, so that "inputs=-" still
// reads as one word.
[[nodiscard]] std::string OnSignals(const std::array<bool, 8>& signals) {
  std::string text;
  for (std::size_t i = 0; i < signals.size(); ++i) {
    if (!signals[i]) continue;
    if (!text.empty()) text += ',';
    text += std::to_string(i);
  }
  return text.empty() ? "-" : text;
}

[[nodiscard]] std::string OnOff(bool on) { return on ? "on" : "off"; }

struct Item {
  std::string name;
  std::string value;
};

// The counter refresh's slots: sales counters, tube counts, totals, inserted.
[[nodiscard]] std::vector<Item> CounterItems(const DeviceState& state) {
  std::vector<Item> items;
  // Names count from 1 and slots from 0: c = 0 gives "sales1" from the first sales counter slot.
  auto slot = [&](std::string name, int index) {
    items.push_back({std::move(name), std::to_string(state.slot[static_cast<std::size_t>(index)])});
  };
  for (int c = 0; c < kColumnCount; ++c) slot("sales" + std::to_string(c + 1), DeviceState::kSalesCounterSlot + c);
  for (int t = 0; t < kTubeCount; ++t) slot("tube" + std::to_string(t + 1), DeviceState::kTubeCountSlot + t);
  slot("totalSales", DeviceState::kTotalSalesSlot);
  slot("totalRefunds", DeviceState::kTotalRefundsSlot);
  slot("inserted", DeviceState::kInsertedAmountSlot);
  return items;
}

// The order here is the order of the printed words. Names must stay unique, since DescribeChanges
// finds an item's old value by its name alone.
[[nodiscard]] std::vector<Item> Items(const PollSnapshot& snapshot) {
  std::vector<Item> items{{"state", snapshot.stateText}};
  if (snapshot.signals) {
    items.push_back({"inputs", OnSignals(snapshot.signals->inputs)});
    items.push_back({"outputs", OnSignals(snapshot.signals->outputs)});
  }
  if (snapshot.lamps) {
    items.push_back({"lower", OnOff(snapshot.lamps->lower)});
    items.push_back({"upper", OnOff(snapshot.lamps->upper)});
  }
  if (snapshot.counters) {
    for (Item& item : CounterItems(*snapshot.counters)) items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

std::string FormatStatus(const PollSnapshot& snapshot) {
  const std::string unknown = "?";
  const auto& signals = snapshot.signals;
  const auto& lamps = snapshot.lamps;
  return "state    " + snapshot.stateText + " (status " + std::to_string(snapshot.portStatus) + ")\n" +
         "inputs   " + (signals ? OnSignals(signals->inputs) : unknown) + "\n" +
         "outputs  " + (signals ? OnSignals(signals->outputs) : unknown) + "\n" +
         "lamps    lower " + (lamps ? OnOff(lamps->lower) : unknown) + ", upper " +
         (lamps ? OnOff(lamps->upper) : unknown) + "\n";
}

std::string DescribeChanges(const std::optional<PollSnapshot>& before, const PollSnapshot& now,
                            const std::string& timeStamp) {
  const std::vector<Item> nowItems = Items(now);
  // Without a `before` the list is empty, every lookup below misses, and so every present item is
  // printed.
  const std::vector<Item> beforeItems = before ? Items(*before) : std::vector<Item>{};
  std::string words;
  for (const Item& item : nowItems) {
    const auto old = std::find_if(beforeItems.begin(), beforeItems.end(),
                                  [&](const Item& b) { return b.name == item.name; });
    // With lower "on" before and "off" now, " lower=off" is added; an equal value adds nothing.
    if (old != beforeItems.end() && old->value == item.value) continue;
    words += " " + item.name + "=" + item.value;
  }
  // Each word brings its own leading space, which also parts the first one from the time stamp.
  return words.empty() ? std::string{} : timeStamp + words + "\n";
}

// The state text and port status stay those of `now`, so a communication error still shows as a
// change. The three groups of figures are filled in separately, each as a whole.
PollSnapshot WithLastKnown(PollSnapshot now, const std::optional<PollSnapshot>& before) {
  if (!before) return now;
  if (!now.lamps) now.lamps = before->lamps;
  if (!now.signals) now.signals = before->signals;
  if (!now.counters) now.counters = before->counters;
  return now;
}

}  // namespace rivo::cli
