// The unit's version text, which it sends in Shift-JIS, as rivo-cli shows it:
// decoded to UTF-8 in the table and in JSON, with U+FFFD only for bytes that
// are no Shift-JIS.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cli/support/ChildProcess.h"
#include "tests/cli/support/SimProcess.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/RowName.h"

namespace rivo::test {
namespace {

using namespace std::chrono_literals;

constexpr int kUnitPort = 3;

struct VersionTextCase {
  const char* name;
  const char* sent;  // as rivo-sim's --version-text takes it: \xHH is the byte HH
  const char* shown;
};

class VersionText : public testing::TestWithParam<VersionTextCase> {
 protected:
  ChildResult Cli(const std::vector<std::string>& args) {
    std::vector<std::string> argv{RIVO_CLI_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess cli(dir_.Path(), argv, {"XDG_DATA_HOME=" + dir_.Path().string()});
    cli.CloseStdin();
    return cli.Wait(30s);
  }

  TempDir dir_;
};

TEST_P(VersionText, IsDecodedInJsonAndTable) {
  SimProcess unit(dir_.Path(), kUnitPort, {"--version-text", GetParam().sent});
  ASSERT_TRUE(unit.Ready());
  const std::string shown = std::string(GetParam().shown) + " ver2.00";

  const ChildResult json = Cli({"read", "--json", "--port", "3"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_EQ(nlohmann::json::parse(json.out).at("version").get<std::string>(), shown);

  const ChildResult table = Cli({"read", "--port", "3"});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  EXPECT_NE(table.out.find(shown), std::string::npos) << table.out;
}

INSTANTIATE_TEST_SUITE_P(
    CliProgram, VersionText,
    testing::Values(VersionTextCase{"Ascii", "RIVO-COLUMN", "RIVO-COLUMN"},
                    VersionTextCase{"KatakanaAndKanji", "\\x83\\x8A\\x83\\x7B\\x8E\\x8E\\x8C\\xB1\\x94\\xC5",
                                    "リボ試験版"},
                    VersionTextCase{"HalfWidthKatakana", "\\xB1\\xB2", "ｱｲ"},
                    VersionTextCase{"ByteThatIsNoShiftJis", "A\\x80" "B", "A\uFFFDB"}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo::test
