// What a write series did with each planned write, setting by setting.
#include "core/settings/SettingsWrite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RowName.h"

namespace rivo {
namespace {

using Texts = std::vector<std::string>;

constexpr SettingItem kPrice2{SettingKind::Price, 2};
constexpr SettingItem kOption1{SettingKind::Option, 1};
constexpr SettingItem kOption3{SettingKind::Option, 3};
constexpr SettingItem kOption2{SettingKind::Option, 2};
constexpr SettingItem kTube5{SettingKind::ReferenceCount, 5};

// A price, three options and a tube differ.
std::vector<SettingDifference> Differing() {
  // Listed by number, with option 2 before option 3; the write order is different, which is what
  // the tests below rely on. The values matter too, since the commands are matched by their text.
  return {{kPrice2, 150, 1500}, {kOption1, 0, 2}, {kOption2, 0, 1}, {kOption3, 0, 1}, {kTube5, 500, 1000}};
}

TEST(PlannedWrites, PairEachCommandWithItsSettingInTheWriteOrder) {
  const std::vector<PlannedWrite> planned = PlannedWrites(Differing());
  std::vector<SettingItem> items;
  Texts commands;
  for (const PlannedWrite& write : planned) {
    items.push_back(write.item);
    commands.push_back(write.command.text);
  }
  // Option 3 comes before option 2. Each item must move together with its command, or an outcome
  // would be booked to the wrong setting.
  EXPECT_EQ(items, (std::vector<SettingItem>{kPrice2, kOption1, kOption3, kOption2, kTube5}));
  // Prices and tube 5 take four hexadecimal digits, options two: 1500 is 05DC, 2 is 02, 1000 is
  // 03E8.
  EXPECT_EQ(commands, (Texts{"RVSP2=05DC", "RVSO1=02", "RVSO3=01", "RVSO2=01", "RVSM5=03E8"}));
}

struct AccountCase {
  const char* name;
  // The texts must be those PlannedWrites makes from Differing(). RVW may follow them; it belongs
  // to no setting.
  Texts accepted;                          // the outcome's writes, in order
  std::optional<std::string> unconfirmed;  // the write that got no valid reply
  // By position: the settings written, the one whose fate is unknown, those not written, and
  // whether RVW was accepted.
  WriteAccount expected;
};

class Account : public testing::TestWithParam<AccountCase> {};

// Each of the five settings lands in exactly one group: without a reply to RVSO3=01, two are
// written, one is unknown and two are not written.
TEST_P(Account, SortsEverySettingIntoWrittenUnknownOrNotWritten) {
  WriteOutcome outcome;
  outcome.written = GetParam().accepted;
  // When this is RVW, no setting becomes unknown: all five stay written, and only the stored flag
  // remains false.
  outcome.unconfirmed = GetParam().unconfirmed;
  EXPECT_EQ(AccountOf(PlannedWrites(Differing()), outcome), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsWrite, Account,
    testing::Values(
        AccountCase{"NothingAccepted", {}, std::nullopt, {{}, std::nullopt, {kPrice2, kOption1, kOption3, kOption2, kTube5}, false}},
        AccountCase{"RefusedAtTheSecondOption",
                    {"RVSP2=05DC", "RVSO1=02"},
                    std::nullopt,
                    {{kPrice2, kOption1}, std::nullopt, {kOption3, kOption2, kTube5}, false}},
        AccountCase{"NoReplyToTheSecondOption",
                    {"RVSP2=05DC", "RVSO1=02"},
                    "RVSO3=01",
                    {{kPrice2, kOption1}, kOption3, {kOption2, kTube5}, false}},
        AccountCase{"AllWrittenStoreNotAnswered",
                    {"RVSP2=05DC", "RVSO1=02", "RVSO3=01", "RVSO2=01", "RVSM5=03E8"},
                    "RVW",
                    {{kPrice2, kOption1, kOption3, kOption2, kTube5}, std::nullopt, {}, false}},
        AccountCase{"AllWrittenAndStored",
                    {"RVSP2=05DC", "RVSO1=02", "RVSO3=01", "RVSO2=01", "RVSM5=03E8", "RVW"},
                    std::nullopt,
                    {{kPrice2, kOption1, kOption3, kOption2, kTube5}, std::nullopt, {}, true}}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo
