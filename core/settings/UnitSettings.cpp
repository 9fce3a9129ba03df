/*
 * Compares the settings asked for with those a unit holds, checks them against the rules and turns
 * what differs into commands. Differences makes the list that PlannedWrites, ReferenceCountDiffers
 * and NeedsRestart work from, while RuleProblems judges the wanted settings directly, whether or
 * not they differ. Setting numbers start at 1 and array positions at 0, so the code shifts by one
 * between them.
 */
#include "core/settings/UnitSettings.h"

#include <algorithm>

#include "core/device/OptionEntry.h"
#include "core/device/SalesOptions.h"
#include "core/operations/PriceRules.h"
#include "core/operations/ReferenceCountRules.h"

namespace rivo {

namespace {

// An empty wanted value is skipped, so it never leads to a write. With wanted prices {empty, 120,
// empty, empty} against 100 in every column, the one entry added is price 2, unit 100, wanted 120.
template <std::size_t N>
void AddDifferences(std::vector<SettingDifference>& differences, SettingKind kind,
                    const std::array<std::optional<std::int32_t>, N>& wanted,
                    std::span<const std::int32_t, N> unit) {
  for (std::size_t i = 0; i < N; ++i) {
    if (wanted[i] && *wanted[i] != unit[i]) {
      differences.push_back({{kind, static_cast<int>(i) + 1}, unit[i], *wanted[i]});
    }
  }
}

// Option values are entry indexes, so a list of four entries gives "0 to 3", the range
// OptionEntryFor accepts.
[[nodiscard]] std::string OptionRule(int option) {
  return "0 to " + std::to_string(OptionEntryCount(option) - 1);
}

[[nodiscard]] std::string ReferenceCountRule(int tube) {
  return "0 to " + std::to_string(HighestReferenceCount(tube));
}

}  // namespace

UnitSettings SettingsOf(const DeviceState& unit) {
  UnitSettings settings;
  std::ranges::copy(unit.columnPrice(), settings.prices.begin());
  std::ranges::copy(unit.salesOption(), settings.options.begin());
  std::ranges::copy(unit.referenceCount(), settings.references.begin());
  return settings;
}

std::vector<SettingDifference> Differences(const UnitSettings& wanted, const DeviceState& unit) {
  std::vector<SettingDifference> differences;
  AddDifferences(differences, SettingKind::Price, wanted.prices, unit.columnPrice());
  AddDifferences(differences, SettingKind::Option, wanted.options, unit.salesOption());
  AddDifferences(differences, SettingKind::ReferenceCount, wanted.references, unit.referenceCount());
  return differences;
}

std::vector<SettingProblem> RuleProblems(const UnitSettings& wanted, std::int32_t unitPriceOption) {
  std::vector<SettingProblem> problems;
  for (int option = 1; option <= kOptionCount; ++option) {
    const auto& value = wanted.options[OptionIndex(option)];
    if (value && OptionEntryFor(*value, OptionEntryCount(option)) < 0) {
      problems.push_back({{SettingKind::Option, option}, OptionRule(option)});
    }
  }
  // The price unit is settled before the price loop because prices are judged by the unit in force
  // after the write. A wanted value outside the list was reported above and still arrives here as
  // entry -1, so the prices are checked in that case too.
  const auto& priceOption = wanted.options[OptionIndex(kPriceUnitOption)];
  const PriceUnit unit = PriceUnitFromOption(OptionEntryFor(priceOption.value_or(unitPriceOption),
                                                            OptionEntryCount(kPriceUnitOption)));
  for (int column = 1; column <= kColumnCount; ++column) {
    const auto& price = wanted.prices[static_cast<std::size_t>(column - 1)];
    if (!price) continue;
    const PriceVerdict verdict = CheckPrice(price, unit);
    if (verdict != PriceVerdict::Accepted) problems.push_back({{SettingKind::Price, column}, PriceRefusalText(verdict)});
  }
  for (int tube = 1; tube <= kTubeCount; ++tube) {
    const auto& count = wanted.references[static_cast<std::size_t>(tube - 1)];
    if (count && !ReferenceCountAccepted(tube, count)) {
      problems.push_back({{SettingKind::ReferenceCount, tube}, ReferenceCountRule(tube)});
    }
  }
  return problems;
}

bool ReferenceCountDiffers(const std::vector<SettingDifference>& differences) {
  return std::ranges::any_of(differences, [](const SettingDifference& difference) {
    return difference.item.kind == SettingKind::ReferenceCount;
  });
}

// Each loop looks its settings up by number, so the order of the result comes from the loops and
// not from the list passed in. If a setting is listed twice, the first entry wins; a number
// outside the loops' ranges gets no write.
std::vector<PlannedWrite> PlannedWrites(const std::vector<SettingDifference>& differences) {
  const auto wanted = [&](SettingKind kind, int number) -> std::optional<std::int32_t> {
    for (const SettingDifference& difference : differences) {
      if (difference.item == SettingItem{kind, number}) return difference.wanted;
    }
    return std::nullopt;
  };
  std::vector<PlannedWrite> writes;
  for (int column = 1; column <= kColumnCount; ++column) {
    if (const auto price = wanted(SettingKind::Price, column)) {
      writes.push_back({{SettingKind::Price, column}, cmd::SetPrice(column, *price)});
    }
  }
  // Options 2 and 3 stand in that order in the list from Differences but come out here as 3, then
  // 2.
  for (const int option : kOptionWriteOrder) {
    if (const auto value = wanted(SettingKind::Option, option)) {
      writes.push_back({{SettingKind::Option, option}, cmd::SetSalesOption(option, *value)});
    }
  }
  for (int tube = 1; tube <= kTubeCount; ++tube) {
    if (const auto count = wanted(SettingKind::ReferenceCount, tube)) {
      writes.push_back({{SettingKind::ReferenceCount, tube}, cmd::SetReferenceCount(tube, *count)});
    }
  }
  return writes;
}

std::vector<Command> SettingWrites(const std::vector<SettingDifference>& differences) {
  std::vector<Command> commands;
  for (const PlannedWrite& write : PlannedWrites(differences)) commands.push_back(write.command);
  return commands;
}

// Tests for anything but a price, so a kind added to SettingKind would count as needing the
// restart. An empty list gives false.
bool NeedsRestart(const std::vector<SettingDifference>& differences) {
  return std::ranges::any_of(differences, [](const SettingDifference& difference) {
    return difference.item.kind != SettingKind::Price;
  });
}

}  // namespace rivo
