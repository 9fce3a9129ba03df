/*
 * Checks the path from wanted settings to commands without a link or a simulator. Differences
 * compares the wanted settings with a unit's state, SettingWrites turns the result into commands,
 * and NeedsRestart and ReferenceCountDiffers answer questions about the same list. RuleProblems is
 * tested apart from these, on wanted values that may not be sent. Nearly all cases start from the
 * one unit built by Unit(), so its figures decide what counts as a difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/UnitSettings.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

using Commands = std::vector<std::string>;

// A unit in 10-yen units with the simulator's usual figures.
DeviceState Unit() {
  // The rows below depend on these figures: changing one can turn a setting named with the same
  // value into a difference.
  DeviceState unit;
  const std::array<std::int32_t, kColumnCount> prices{1000, 1200, 1500, 2000};
  const std::array<std::int32_t, kOptionCount> options{0, 0, 0};
  const std::array<std::int32_t, kTubeCount> references{50, 30, 30, 20, 1000, 200, 200, 100};
  std::ranges::copy(prices, unit.columnPrice().begin());
  std::ranges::copy(options, unit.salesOption().begin());
  std::ranges::copy(references, unit.referenceCount().begin());
  return unit;
}

Commands Texts(const std::vector<Command>& series) {
  Commands texts;
  for (const Command& command : series) texts.push_back(command.text);
  return texts;
}

// Settings taken from a unit and compared with that same unit are the round trip that must write
// nothing, though every setting is named.
TEST(UnitSettings, OfAUnitNameEverySettingAndDifferInNothing) {
  const UnitSettings all = SettingsOf(Unit());
  for (const auto& price : all.prices) EXPECT_TRUE(price.has_value());
  for (const auto& option : all.options) EXPECT_TRUE(option.has_value());
  for (const auto& count : all.references) EXPECT_TRUE(count.has_value());
  EXPECT_EQ(all.prices[3], 2000);
  EXPECT_EQ(all.references[4], 1000);
  EXPECT_TRUE(Differences(all, Unit()).empty());
  EXPECT_TRUE(SettingWrites(Differences(all, Unit())).empty());
}

struct ApplyCase {
  const char* name;
  // A setting without a value is left alone; one named with the unit's own value makes no
  // difference either.
  UnitSettings wanted;
  // In order of kind and number, which for the options is not the order of the writes.
  std::vector<SettingDifference> differences;
  Commands writes;
  bool restart;
};

// Starts from settings that name nothing, so a row shows only what it sets. It takes a plain
// function pointer, so the lambdas passed in cannot capture.
UnitSettings With(void (*change)(UnitSettings&)) {
  UnitSettings settings;
  change(settings);
  return settings;
}

class Apply : public testing::TestWithParam<ApplyCase> {};

TEST_P(Apply, WritesOnlyWhatDiffersAndRestartsOnlyForOptionsOrReferenceCounts) {
  const auto differences = Differences(GetParam().wanted, Unit());
  EXPECT_EQ(differences, GetParam().differences);
  EXPECT_EQ(Texts(SettingWrites(differences)), GetParam().writes);
  // A price alone never asks for a restart; one option or reference count in the list is enough.
  EXPECT_EQ(NeedsRestart(differences), GetParam().restart);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Apply,
    testing::Values(
        ApplyCase{"NothingNamed", {}, {}, {}, false},
        ApplyCase{"SamePriceNamed", With([](UnitSettings& s) { s.prices[1] = 1200; }), {}, {}, false},
        ApplyCase{"PricesOnlyNeedNoRestart",
                  With([](UnitSettings& s) {
                    // Named, but already the unit's price, so column 1 appears neither in the
                    // differences nor in the writes.
                    s.prices[0] = 1000;
                    s.prices[1] = 1500;
                    // 990 is 3DE in hexadecimal, sent with four digits as 03DE.
                    s.prices[3] = 990;
                  }),
                  {{{SettingKind::Price, 2}, 1200, 1500}, {{SettingKind::Price, 4}, 2000, 990}},
                  {"RVSP2=05DC", "RVSP4=03DE"},
                  false},
        ApplyCase{"OptionsInTheUnitsOrder",
                  With([](UnitSettings& s) {
                    // The differences run 1, 2, 3 but the writes 1, 3, 2. The value 10 goes out as
                    // 0A.
                    s.options = {10, 1, 1};
                  }),
                  {{{SettingKind::Option, 1}, 0, 10}, {{SettingKind::Option, 2}, 0, 1}, {{SettingKind::Option, 3}, 0, 1}},
                  {"RVSO1=0A", "RVSO3=01", "RVSO2=01"},
                  true},
        ApplyCase{"ReferenceCountsAndAPriceInOneRestart",
                  With([](UnitSettings& s) {
                    s.prices[2] = 1600;
                    // Tube 1 takes two digits, 45 as 2D, while tube 5 takes four, 999 as 03E7.
                    s.references[0] = 45;
                    // The unit already has 30 here, so tube 2 is not written.
                    s.references[1] = 30;
                    s.references[4] = 999;
                  }),
                  {{{SettingKind::Price, 3}, 1500, 1600},
                   {{SettingKind::ReferenceCount, 1}, 50, 45},
                   {{SettingKind::ReferenceCount, 5}, 1000, 999}},
                  {"RVSP3=0640", "RVSM1=2D", "RVSM5=03E7"},
                  true}),
    rivo::test::RowName());

struct RuleCase {
  const char* name;
  UnitSettings wanted;
  // The unit's present option 3, which sets the price step: 1 asks for whole hundreds. It counts
  // only when the wanted settings do not name option 3 themselves.
  std::int32_t unitPriceOption;
  std::vector<SettingProblem> problems;
};

class Rules : public testing::TestWithParam<RuleCase> {};

TEST_P(Rules, NameEachRefusedSettingWithItsRule) {
  EXPECT_EQ(RuleProblems(GetParam().wanted, GetParam().unitPriceOption), GetParam().problems);
}

// One text serves two rules, a price above the highest and a price off the ten-yen step; the
// hundred-yen step has its own.
const std::string kNotValid = "値が正しくありません";
const std::string kNotInHundreds = "100円単位設定です";

INSTANTIATE_TEST_SUITE_P(
    Settings, Rules,
    testing::Values(
        RuleCase{"AllWithinTheirRules", SettingsOf(Unit()), 0, {}},
        RuleCase{"PriceAboveTheHighest", With([](UnitSettings& s) { s.prices[0] = 6995; }), 0,
                 {{{SettingKind::Price, 1}, kNotValid}}},
        RuleCase{"PriceOffTheTenYenStep", With([](UnitSettings& s) { s.prices[1] = 1505; }), 0,
                 {{{SettingKind::Price, 2}, kNotValid}}},
        RuleCase{"HundredYenStepOfTheUnit", With([](UnitSettings& s) { s.prices[2] = 1550; }), 1,
                 {{{SettingKind::Price, 3}, kNotInHundreds}}},
        RuleCase{"HundredYenStepTheFileSets",
                 With([](UnitSettings& s) {
                   s.prices[2] = 1550;
                   // The wanted option 3 wins over the unit's 0, so 1550, fine in steps of ten, is
                   // refused.
                   s.options[2] = 1;
                 }),
                 0, {{{SettingKind::Price, 3}, kNotInHundreds}}},
        RuleCase{"TenYenStepTheFileSetsOnAHundredYenUnit",
                 With([](UnitSettings& s) {
                   s.prices[2] = 1550;
                   // The reverse: the unit asks for hundreds, but the wanted settings turn that
                   // off, and 1550 passes.
                   s.options[2] = 0;
                 }),
                 1, {}},
        RuleCase{"OptionOutOfItsList", With([](UnitSettings& s) { s.options = {11, 2, -1}; }), 0,
                 {{{SettingKind::Option, 1}, "0 to 10"},
                  {{SettingKind::Option, 2}, "0 to 1"},
                  {{SettingKind::Option, 3}, "0 to 1"}}},
        RuleCase{"ReferenceCountsAboveTheirTubes",
                 With([](UnitSettings& s) {
                   s.references[3] = 100;
                   // One above the limit of 9999 for this tube; tube 4 above ends at 99, so 100 is
                   // already too many there.
                   s.references[5] = 10000;
                   s.references[6] = -1;
                 }),
                 0,
                 {{{SettingKind::ReferenceCount, 4}, "0 to 99"},
                  {{SettingKind::ReferenceCount, 6}, "0 to 9999"},
                  {{SettingKind::ReferenceCount, 7}, "0 to 9999"}}}),
    rivo::test::RowName());

TEST(UnitSettings, AReferenceCountDifferenceIsTold) {
  EXPECT_FALSE(ReferenceCountDiffers(Differences(With([](UnitSettings& s) { s.prices[0] = 10; }), Unit())));
  EXPECT_TRUE(ReferenceCountDiffers(Differences(With([](UnitSettings& s) { s.references[7] = 10; }), Unit())));
  // Tube 8 already stands at 100 in Unit(), so naming it is no difference and there is nothing to
  // tell.
  EXPECT_FALSE(ReferenceCountDiffers(Differences(With([](UnitSettings& s) { s.references[7] = 100; }), Unit())));
}

}  // namespace
}  // namespace rivo
