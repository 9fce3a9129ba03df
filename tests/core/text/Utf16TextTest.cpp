#include "core/text/Utf16Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RowName.h"

namespace rivo {
namespace {

using namespace std::string_literals;

// The UTF-16 a Windows command line or environment gives, and the UTF-8 the
// programs keep. The UTF-8 is spelt out in bytes, so that the table does not
// depend on how the compiler reads this file.
struct ConversionRow {
  const char* name;
  std::u16string utf16;
  std::string utf8;
};

const ConversionRow kConversionRows[] = {
    {"Ascii", u"--ledger", "--ledger"},
    {"Japanese", u"C:\\売上\\ledger.sqlite", "C:\\\xE5\xA3\xB2\xE4\xB8\x8A\\ledger.sqlite"},
    {"JapaneseUserName", u"C:\\Users\\田中\\AppData\\Local", "C:\\Users\\\xE7\x94\xB0\xE4\xB8\xAD\\AppData\\Local"},
    {"PathWithSpaces", u"C:\\Program Files\\shop data\\a b.json", "C:\\Program Files\\shop data\\a b.json"},
    {"LatinOutsideAscii", u"caf\u00E9", "caf\xC3\xA9"},
    // U+1F600 is D83D DE00 in UTF-16, four bytes in UTF-8.
    {"EmojiOutsideTheBmp", u"\U0001F600.csv", "\xF0\x9F\x98\x80.csv"},
    {"Empty", u"", ""},
    // Windows lets a name hold half a pair; it becomes U+FFFD (EF BF BD).
    {"LoneHighSurrogate", u"a"s + char16_t(0xD83D) + u"b", "a\xEF\xBF\xBD" "b"},
    {"LoneLowSurrogate", u"a"s + char16_t(0xDE00), "a\xEF\xBF\xBD"},
    {"HighSurrogateAtTheEnd", u"a"s + char16_t(0xD83D), "a\xEF\xBF\xBD"},
    {"PairInTheWrongOrder", std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
};

class ConversionRows : public testing::TestWithParam<ConversionRow> {};

TEST_P(ConversionRows, GiveTheUtf8OfTheText) { EXPECT_EQ(Utf8FromUtf16(GetParam().utf16), GetParam().utf8); }

INSTANTIATE_TEST_SUITE_P(Utf16Text, ConversionRows, testing::ValuesIn(kConversionRows), test::RowName());

// A command line as CommandLineToArgvW splits it.
struct ArgumentsRow {
  const char* name;
  std::vector<std::u16string> commandLine;
  std::vector<std::string> expected;
};

const ArgumentsRow kArgumentsRows[] = {
    {"ProgramNameIsLeftOut", {u"rivo-cli.exe", u"read", u"--json"}, {"read", "--json"}},
    {"JapaneseLedgerPath",
     {u"C:\\Program Files\\RIVO\\rivo-cli.exe", u"log", u"--ledger", u"C:\\売上\\ledger.sqlite"},
     {"log", "--ledger", "C:\\\xE5\xA3\xB2\xE4\xB8\x8A\\ledger.sqlite"}},
    {"PathWithSpacesStaysOneArgument",
     {u"rivo-cli.exe", u"export", u"--output", u"C:\\shop data\\設定 1.json"},
     {"export", "--output", "C:\\shop data\\\xE8\xA8\xAD\xE5\xAE\x9A 1.json"}},
    {"EmojiOutsideTheBmp", {u"rivo-cli.exe", u"--unit", u"\U0001F600"}, {"--unit", "\xF0\x9F\x98\x80"}},
    // An empty argument is one the person gave ("--ledger ''"): the parser
    // refuses it, so it must reach the parser.
    {"EmptyArgumentStays", {u"rivo-cli.exe", u"log", u"--ledger", u""}, {"log", "--ledger", ""}},
    {"ProgramNameAlone", {u"rivo-cli.exe"}, {}},
    {"NothingAtAll", {}, {}},
};

class ArgumentsRows : public testing::TestWithParam<ArgumentsRow> {};

TEST_P(ArgumentsRows, AreTheArgumentsAfterTheProgramAsUtf8) {
  EXPECT_EQ(Utf8Arguments(GetParam().commandLine), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Utf16Text, ArgumentsRows, testing::ValuesIn(kArgumentsRows), test::RowName());

}  // namespace
}  // namespace rivo
