// The settings file: what an export writes, what apply and check accept and
// every error they name before anything is sent; and how the differences are
// shown.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "cli/SettingsFile.h"
#include "cli/SettingsOutput.h"
#include "tests/cli/support/ChildProcess.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/RowName.h"

namespace rivo::cli {
namespace {

// Gives every price, option and reference count a value, so that one lost on the way through a
// file shows when the whole is compared. The fifth count is 1000, beyond the 99 allowed for the
// second tube, which also shows that the limit depends on the tube.
UnitSettings Every() {
  UnitSettings settings;
  settings.prices = {1000, 1200, 1500, 2000};
  settings.options = {3, 1, 0};
  settings.references = {50, 30, 30, 20, 1000, 200, 200, 100};
  return settings;
}

TEST(SettingsFile, AnExportReadsBackAsTheSameSettings) {
  const std::string text = FormatSettingsFile(Every(), {"2026-12-17T10:00:00+09:00", "COM3", "リボ ver2.00", 200});
  const ParsedSettings parsed = ParseSettingsFile(text);
  EXPECT_EQ(parsed.errors, std::vector<SettingsFileError>{});
  EXPECT_EQ(parsed.settings, Every());
  EXPECT_NE(text.find("\"format\": \"rivo-settings\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"formatVersion\": 1"), std::string::npos) << text;
  EXPECT_NE(text.find("リボ ver2.00"), std::string::npos) << text;
}

TEST(SettingsFile, APartialFileNamesOnlyWhatItHolds) {
  const ParsedSettings parsed = ParseSettingsFile(
      R"({"format": "rivo-settings", "formatVersion": 1, "prices": {"2": 1500}, "options": {"buzzer": 1}})");
  EXPECT_EQ(parsed.errors, std::vector<SettingsFileError>{});
  // Starts with nothing set and sets only what the file names. Key 2 is index 1, and buzzer is the
  // second option, also index 1. Comparing the whole shows that the settings not named stay unset,
  // and do not become zero.
  UnitSettings expected;
  expected.prices[1] = 1500;
  expected.options[1] = 1;
  EXPECT_EQ(parsed.settings, expected);
}

TEST(SettingsFile, TheSourceIsInformationOnly) {
  // The source may hold members that nobody knows, such as the list here, whereas an unknown key
  // elsewhere in the file is an error.
  const ParsedSettings parsed = ParseSettingsFile(
      R"({"format": "rivo-settings", "formatVersion": 1, "source": {"port": "COM9", "anything": [1, 2]}})");
  EXPECT_EQ(parsed.errors, std::vector<SettingsFileError>{});
  EXPECT_EQ(parsed.settings, UnitSettings{});
}

TEST(SettingsFile, KeysAreNamedAsTheFileNamesThem) {
  // Numbers count from 1, as in the file. Prices and reference counts keep their number in the
  // key, while an option is known by its name, so option 3 becomes priceUnit.
  EXPECT_EQ(SettingKey({SettingKind::Price, 2}), "prices.2");
  EXPECT_EQ(SettingKey({SettingKind::Option, 3}), "options.priceUnit");
  EXPECT_EQ(SettingKey({SettingKind::ReferenceCount, 8}), "references.8");
}

// A text that must be refused, with the full list of its errors in order. An error without a key
// is about the document as a whole; the others name the path to the value, such as prices.5.
struct BadFileCase {
  const char* name;
  std::string text;
  std::vector<SettingsFileError> errors;
};

class BadFile : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadFile, IsRefusedNamingTheKeyAndTheRule) {
  // The lists are compared whole, so an error too many, one missing or a change of order fails as
  // well.
  EXPECT_EQ(ParseSettingsFile(GetParam().text).errors, GetParam().errors);
}

// The start of a valid file, left open after a comma. Each case adds its own members and the
// closing brace, so that its errors come from those members alone.
const std::string kHead = R"({"format": "rivo-settings", "formatVersion": 1, )";

// An unknown version ends the reading: its column 9 is not reported. The count 4294967296 is 2 to
// the 32nd, which would turn into 0 if cut to 32 bits. The price 1550 fails because the same file
// sets steps of 100 yen. Errors follow the sorted order of the keys and not that of the text, so
// extra comes before prices and the empty key comes first. For the nesting, the outer object is
// one level: with 63 brackets it makes 64 and is read, with 64 it makes 65 and is refused.
INSTANTIATE_TEST_SUITE_P(
    SettingsFile, BadFile,
    testing::Values(
        BadFileCase{"NotJson", R"({"format": "rivo-settings", )", {{std::nullopt, "not a JSON document"}}},
        BadFileCase{"NotAnObject", "[1, 2]", {{std::nullopt, "a JSON object is expected"}}},
        BadFileCase{"OtherFormat", R"({"format": "other", "formatVersion": 1})",
                    {{"format", "\"rivo-settings\" is expected"}}},
        BadFileCase{"NoFormatVersion", R"({"format": "rivo-settings"})",
                    {{"formatVersion", "a whole number is expected"}}},
        BadFileCase{"FutureFormatVersion", R"({"format": "rivo-settings", "formatVersion": 2, "prices": {"9": 1}})",
                    {{"formatVersion", "version 2 is not known to this program, which reads version 1"}}},
        BadFileCase{"UnknownTopKey", kHead + R"("price": {"1": 100}})", {{"price", "unknown key"}}},
        BadFileCase{"UnknownColumn", kHead + R"("prices": {"5": 100}})",
                    {{"prices.5", "unknown key: prices are numbered 1 to 4"}}},
        BadFileCase{"UnknownOption", kHead + R"("options": {"sound": 1}})",
                    {{"options.sound", "unknown key: the options are consecutiveSales, buzzer and priceUnit"}}},
        BadFileCase{"PriceAsText", kHead + R"("prices": {"1": "1000"}})",
                    {{"prices.1", "a whole number is expected, not \"1000\""}}},
        BadFileCase{"PriceWithAFraction", kHead + R"("prices": {"1": 1000.5}})",
                    {{"prices.1", "a whole number is expected, not 1000.5"}}},
        BadFileCase{"CountBeyond32Bits", kHead + R"("references": {"5": 4294967296}})",
                    {{"references.5", "a whole number is expected, not 4294967296"}}},
        BadFileCase{"GroupNotAnObject", kHead + R"("references": [50, 30]})",
                    {{"references", "an object keyed 1 to 8 is expected"}}},
        BadFileCase{"PriceAboveTheHighest", kHead + R"("prices": {"3": 6995}})", {{"prices.3", "値が正しくありません"}}},
        BadFileCase{"ReferenceCountAboveItsTube", kHead + R"("references": {"2": 100, "6": 10000}})",
                    {{"references.2", "0 to 99"}, {"references.6", "0 to 9999"}}},
        BadFileCase{"HundredYenStepBrokenByTheFilesOwnUnit",
                    kHead + R"("prices": {"1": 1550}, "options": {"priceUnit": 1}})",
                    {{"prices.1", "100円単位設定です"}}},
        // A key that is the empty text is a key, not the document as a whole.
        BadFileCase{"TheEmptyKeyIsAKey", kHead + R"("": []})", {{"", "unknown key"}}},
        BadFileCase{"TheEmptyKeyAmongOtherErrors",
                    R"({"format": "rivo-settings", "foWmatVersion": 1, "prices": {"1": "100", "5": 1}, )"
                    R"("references": {"4": 100}, "formatVersion": 1, "": []})",
                    {{"", "unknown key"},
                     {"foWmatVersion", "unknown key"},
                     {"prices.1", "a whole number is expected, not \"100\""},
                     {"prices.5", "unknown key: prices are numbered 1 to 4"}}},
        BadFileCase{"TheEmptyKeyNamedTwice", kHead + R"("": 1, "": 2})", {{"", "the key is named more than once"}}},
        // A value is shown in its error's message, which takes a call a
        // level: nesting no settings file has is refused before.
        BadFileCase{"NestedSixtyFourLevelsIsRead", kHead + R"("prices": )" + std::string(63, '[') + std::string(63, ']') + "}",
                    {{"prices", "an object keyed 1 to 4 is expected"}}},
        BadFileCase{"NestedDeeperIsRefusedWhole", kHead + R"("prices": )" + std::string(64, '[') + std::string(64, ']') + "}",
                    {{std::nullopt, "values nested more than 64 levels deep: no settings file"}}},
        BadFileCase{"EveryErrorIsTold", kHead + R"("prices": {"1": "x", "7": 1}, "extra": 0})",
                    {{"extra", "unknown key"},
                     {"prices.1", "a whole number is expected, not \"x\""},
                     {"prices.7", "unknown key: prices are numbered 1 to 4"}}}),
    rivo::test::RowName());

// Files as they lie on the disk: read whole up to a bound, or refused.
class SettingsFileOnDisk : public testing::Test {
 protected:
  // Writes the bytes as given, with no change of line ends, and closes the file before returning,
  // so that the path can be loaded at once.
  [[nodiscard]] std::filesystem::path Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = dir_.Path() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  test::TempDir dir_;
};

TEST_F(SettingsFileOnDisk, AnExportedFileLoadsAsItsSettings) {
  const std::filesystem::path path =
      Write("shop.json", FormatSettingsFile(Every(), {"2026-12-17T10:00:00+09:00", "COM3", "RIVO ver2.00", 200}));
  const ParsedSettings parsed = LoadSettingsFile(path);
  EXPECT_EQ(parsed.errors, std::vector<SettingsFileError>{});
  EXPECT_EQ(parsed.settings, Every());
}

TEST_F(SettingsFileOnDisk, WhatIsNoSettingsFileIsRefusedAsAWhole) {
  const std::filesystem::path fifo = dir_.Path() / "fifo";
  // The FIFO is made here but read only at the end, since opening it needs someone at the other
  // end.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(dir_.Path() / "folder");
  // Well-formed JSON under a source key, where any content is allowed. The filler alone is as long
  // as the bound and the text around it takes the file over, so its size is the only reason to
  // refuse it.
  const std::string large = kHead + R"("source": {"note": ")" + std::string(kLargestSettingsFile, 'x') + "\"}}";
  // The files are written while this table is built, so they are in place before the loop loads
  // the first one.
  const struct {
    const char* name;
    std::filesystem::path path;
    std::string message;
  } rows[] = {
      {"Missing", dir_.Path() / "missing.json", "there is no such file"},
      {"Folder", dir_.Path() / "folder", "is a directory"},
      {"Empty", Write("empty.json", ""), "not a JSON document"},
      {"TooLarge", Write("large.json", large), "is larger than 64 KiB, too large for a settings file"},
  };
  for (const auto& row : rows) {
    // Each row expects exactly one error, without a key, since none of these gets as far as a
    // single setting.
    EXPECT_EQ(LoadSettingsFile(row.path).errors, (std::vector<SettingsFileError>{{std::nullopt, row.message}})) << row.name;
  }
  // A FIFO is read like a file, and here its writer has nothing to say.
  std::thread writer([&fifo] { std::ofstream(fifo) << "{}"; });
  // Opening a FIFO waits until both ends are there, which is why the writer has a thread of its
  // own. The text {} is a valid object without a format, so an error at that key shows that the
  // content was read and judged.
  EXPECT_EQ(LoadSettingsFile(fifo).errors.front().key, "format");
  // The thread uses the path by reference and must end before the path does. A thread that is
  // destroyed without a join ends the program.
  writer.join();
}

// In each difference the value on the unit comes first and the one in the file second: price 2 is
// 150 on the unit and 1500 in the file.
std::vector<SettingDifference> TwoDifferences() {
  return {{{SettingKind::Price, 2}, 150, 1500}, {{SettingKind::Option, 2}, 0, 1}};
}

TEST(SettingsOutput, TextNamesEachDifferenceByItsKey) {
  EXPECT_EQ(DifferencesText(TwoDifferences()),
            "  prices.2: 150 on the unit, 1500 in the file\n  options.buzzer: 0 on the unit, 1 in the file\n");
  // Keys are listed in the order given, not sorted, and an empty list gives a word instead of an
  // empty string.
  EXPECT_EQ(KeyList({{SettingKind::ReferenceCount, 5}, {SettingKind::Option, 3}}), "references.5, options.priceUnit");
  EXPECT_EQ(KeyList({}), "none");
}

TEST(SettingsOutput, JsonSaysWhetherEverythingMatchesAndWhatDiffers) {
  // The text is parsed again before it is compared, so spacing and the order of the members do not
  // matter, only names and values.
  const nlohmann::json differ = nlohmann::json::parse(DifferencesJson("COM3", "shop.json", TwoDifferences()));
  EXPECT_EQ(differ["port"], "COM3");
  EXPECT_EQ(differ["file"], "shop.json");
  EXPECT_EQ(differ["matches"], false);
  EXPECT_EQ(differ["differences"],
            nlohmann::json::parse(R"([{"key": "prices.2", "unit": 150, "file": 1500},
                                      {"key": "options.buzzer", "unit": 0, "file": 1}])"));
  // With no differences the list has to be there and be empty, so that a reader of the JSON can go
  // through it without first asking whether it exists.
  const nlohmann::json same = nlohmann::json::parse(DifferencesJson("COM3", "shop.json", {}));
  EXPECT_EQ(same["matches"], true);
  EXPECT_EQ(same["differences"], nlohmann::json::array());
}

}  // namespace
}  // namespace rivo::cli
