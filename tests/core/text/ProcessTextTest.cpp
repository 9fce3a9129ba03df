/*
 * Checks that EnvironmentVariable returns UTF-8 and tells an unset variable from an empty one, and
 * on POSIX that ProgramArguments drops the program's name. The tests set or clear one real
 * variable of the test process through the system's own call and then read it back. Since the
 * whole process shares that variable, the tests that set it also clear it.
 */
#include "core/text/ProcessText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/RowName.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#endif

namespace rivo {
namespace {

constexpr const char* kVariable = "RIVO_PROCESS_TEXT_TEST";

// Sets the variable the way the system's own programs do: through the UTF-16
// call on Windows (what a user's profile or `set` in cmd gives), as bytes on
// POSIX.
void SetVariable(const std::u16string& utf16, const std::string& utf8) {
#ifdef _WIN32
  // One wchar_t per UTF-16 unit: on Windows both are 16 bits wide, so a surrogate pair passes
  // through as its two halves.
  const std::wstring value(utf16.begin(), utf16.end());
  ASSERT_TRUE(SetEnvironmentVariableW(L"RIVO_PROCESS_TEXT_TEST", value.c_str()));
  (void)utf8;
#else
  // The last argument asks for overwriting; with 0 an older value would stay and the call would
  // still report success.
  ASSERT_EQ(::setenv(kVariable, utf8.c_str(), 1), 0);
  (void)utf16;
#endif
}

void UnsetVariable() {
#ifdef _WIN32
  SetEnvironmentVariableW(L"RIVO_PROCESS_TEXT_TEST", nullptr);
#else
  ::unsetenv(kVariable);
#endif
}

struct VariableRow {
  const char* name;
  std::u16string utf16;
  std::string utf8;
};

const VariableRow kVariableRows[] = {
    {"Ascii", u"C:\\Users\\ann\\AppData\\Local", "C:\\Users\\ann\\AppData\\Local"},
    {"JapaneseUserName", u"C:\\Users\\田中\\AppData\\Local", "C:\\Users\\\xE7\x94\xB0\xE4\xB8\xAD\\AppData\\Local"},
    {"PathWithSpaces", u"D:\\shop data\\ledger.sqlite", "D:\\shop data\\ledger.sqlite"},
    {"EmojiOutsideTheBmp", u"C:\\\U0001F600", "C:\\\xF0\x9F\x98\x80"},
};

class VariableRows : public testing::TestWithParam<VariableRow> {
 protected:
  // The destructor runs even when the test body fails, so no row leaves its value to the next one.
  ~VariableRows() override { UnsetVariable(); }
};

TEST_P(VariableRows, AreReadAsUtf8) {
  SetVariable(GetParam().utf16, GetParam().utf8);
  EXPECT_EQ(EnvironmentVariable(kVariable), std::optional<std::string>(GetParam().utf8));
}

INSTANTIATE_TEST_SUITE_P(ProcessText, VariableRows, testing::ValuesIn(kVariableRows), test::RowName());

TEST(ProcessText, AnUnsetVariableHasNoValue) {
  UnsetVariable();
  EXPECT_EQ(EnvironmentVariable(kVariable), std::nullopt);
}

TEST(ProcessText, AVariableSetToNothingIsEmpty) {
  SetVariable(u"", "");
  // Comparing with a filled optional makes nullopt fail here, though both could pass for
  // "nothing".
  EXPECT_EQ(EnvironmentVariable(kVariable), std::optional<std::string>(""));
  UnsetVariable();
}

#ifndef _WIN32
// POSIX hands main's argv over as it is: the bytes after the program's name.
TEST(ProcessText, ArgumentsAreArgvAfterTheProgramOnPosix) {
  // The count of 5 covers the empty last argument but not the closing null pointer.
  const char* argv[] = {"rivo-cli", "log", "--ledger", "/srv/\xE5\xA3\xB2\xE4\xB8\x8A/ledger.sqlite", "", nullptr};
  EXPECT_EQ(ProgramArguments(5, argv),
            (std::vector<std::string>{"log", "--ledger", "/srv/\xE5\xA3\xB2\xE4\xB8\x8A/ledger.sqlite", ""}));
  // With a count of 0 there is not even a program name to skip, and the result must still be an
  // empty list.
  EXPECT_EQ(ProgramArguments(0, argv), std::vector<std::string>{});
}
#endif

}  // namespace
}  // namespace rivo
