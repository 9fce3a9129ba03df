/*
 * Checks in three tables how the place of the ledger is found: the default file for a host system,
 * whether a text names a PostgreSQL server or an SQLite file, and the choice between option,
 * environment and default. The environment is passed in as a plain value, so the rows do not
 * depend on the variables of the machine that runs them. The third table builds on the other two,
 * since a chosen place holds both a text and its kind.
 */
#include "core/ledger/LedgerPlace.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/RowName.h"

namespace rivo::ledger {
namespace {

// RIVO_LEDGER, XDG_DATA_HOME, HOME, LOCALAPPDATA; "" for unset.
[[nodiscard]] PlaceEnvironment Env(std::string rivoLedger = "", std::string xdgDataHome = "", std::string home = "",
                                   std::string localAppData = "") {
  // The order of the four texts must match the members of PlaceEnvironment; as all are strings, a
  // swap would still compile.
  return PlaceEnvironment{std::move(rivoLedger), std::move(xdgDataHome), std::move(home), std::move(localAppData)};
}

struct DefaultRow {
  const char* name;
  PlaceEnvironment environment;
  // Passed in and not taken from the build, so the Windows rows run on any system.
  HostSystem host;
  std::optional<std::string> expected;
};

// On Posix an absolute XDG_DATA_HOME wins, and a relative one is treated as unset, which leads to
// HOME or, without it, to no file. On Windows LOCALAPPDATA alone counts: one row sets HOME beside
// it, another sets XDG_DATA_HOME without it and gets nothing.
const DefaultRow kDefaultRows[] = {
    {"XdgDataHome", Env("", "/data/ann", "/home/ann", ""), HostSystem::Posix,
     "/data/ann/rivo/ledger.sqlite"},
    {"HomeWithoutXdg", Env("", "", "/home/ann", ""), HostSystem::Posix, "/home/ann/.local/share/rivo/ledger.sqlite"},
    {"RelativeXdgIgnored", Env("", "data", "/home/ann", ""), HostSystem::Posix,
     "/home/ann/.local/share/rivo/ledger.sqlite"},
    {"NeitherXdgNorHome", Env(), HostSystem::Posix, std::nullopt},
    {"RelativeXdgWithoutHome", Env("", "data", "", ""), HostSystem::Posix, std::nullopt},
    {"WindowsLocalAppData", Env("", "", "/home/ann", R"(C:\Users\ann\AppData\Local)"),
     HostSystem::Windows, R"(C:\Users\ann\AppData\Local\RIVO\ledger.sqlite)"},
    {"WindowsIgnoresXdg", Env("", "/data/ann", "", ""), HostSystem::Windows, std::nullopt},
};

class DefaultRows : public testing::TestWithParam<DefaultRow> {};

TEST_P(DefaultRows, NamesTheFile) {
  const auto& row = GetParam();
  EXPECT_EQ(DefaultLedgerFile(row.environment, row.host), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Places, DefaultRows, testing::ValuesIn(kDefaultRows), test::RowName());

struct KindRow {
  const char* name;
  const char* place;
  LedgerKind expected;
};

// An equals sign marks a server when a plain keyword stands before it, blanks allowed, as in
// "dbname = rivo". A slash before it, as in ./host=shop.sqlite, or nothing at all, as in =rivo,
// makes the text a file name. Other URI schemes count as files too.
const KindRow kKindRows[] = {
    {"PostgresqlUri", "postgresql://fleet.example/rivo", LedgerKind::PostgreSql},
    {"PostgresUri", "postgres://ann@fleet.example:5433/rivo", LedgerKind::PostgreSql},
    {"Conninfo", "host=fleet.example dbname=rivo", LedgerKind::PostgreSql},
    {"ConninfoService", "service=rivo", LedgerKind::PostgreSql},
    {"ConninfoSpaceBeforeEquals", "dbname = rivo", LedgerKind::PostgreSql},
    {"AbsoluteFile", "/var/lib/rivo/ledger.sqlite", LedgerKind::SqliteFile},
    {"RelativeFile", "ledger.sqlite", LedgerKind::SqliteFile},
    {"FileWithEqualsAfterSlash", "./host=shop.sqlite", LedgerKind::SqliteFile},
    {"WindowsFile", R"(C:\ledger\shop.sqlite)", LedgerKind::SqliteFile},
    {"UriLikeButOtherScheme", "file:///tmp/ledger.sqlite", LedgerKind::SqliteFile},
    {"EqualsFirst", "=rivo", LedgerKind::SqliteFile},
};

class KindRows : public testing::TestWithParam<KindRow> {};

TEST_P(KindRows, TellsServerFromFile) { EXPECT_EQ(LedgerKindOf(GetParam().place), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Places, KindRows, testing::ValuesIn(kKindRows), test::RowName());

struct ChoiceRow {
  const char* name;
  // No option and an empty one differ: none falls through to the environment, while an empty text
  // is an error even where HOME would give a default.
  std::optional<std::string> option;
  PlaceEnvironment environment;
  std::optional<LedgerPlace> expected;  // empty: no place, an error
};

// The order is option, RIVO_LEDGER, default file. In OptionFirst all three are present and
// /tmp/a.sqlite wins. An empty RIVO_LEDGER is passed over, unlike an empty option.
const ChoiceRow kChoiceRows[] = {
    {"OptionFirst", "/tmp/a.sqlite", Env("/tmp/b.sqlite", "", "/home/ann", ""),
     LedgerPlace{LedgerKind::SqliteFile, "/tmp/a.sqlite"}},
    {"EnvironmentBeforeDefault", std::nullopt, Env("postgresql://fleet/rivo", "", "/home/ann", ""),
     LedgerPlace{LedgerKind::PostgreSql, "postgresql://fleet/rivo"}},
    {"DefaultLast", std::nullopt, Env("", "", "/home/ann", ""),
     LedgerPlace{LedgerKind::SqliteFile, "/home/ann/.local/share/rivo/ledger.sqlite"}},
    {"EmptyEnvironmentIsUnset", std::nullopt, Env("", "/x", "", ""),
     LedgerPlace{LedgerKind::SqliteFile, "/x/rivo/ledger.sqlite"}},
    {"OptionWithoutHome", "service=rivo", Env(), LedgerPlace{LedgerKind::PostgreSql, "service=rivo"}},
    {"EmptyOption", "", Env("", "", "/home/ann", ""), std::nullopt},
    {"NothingToGoOn", std::nullopt, Env(), std::nullopt},
};

class ChoiceRows : public testing::TestWithParam<ChoiceRow> {};

TEST_P(ChoiceRows, ChoosesThePlace) {
  const auto& row = GetParam();
  const auto chosen = ChooseLedgerPlace(row.option, row.environment, HostSystem::Posix);
  // Has to be fatal, because the lines below take value() or error() according to the row and need
  // the result to be of that sort. The message prints whichever side is there.
  ASSERT_EQ(chosen.ok(), row.expected.has_value()) << (chosen.ok() ? chosen.value().text : chosen.error().message);
  if (row.expected) {
    EXPECT_EQ(chosen.value(), *row.expected);
  } else {
    EXPECT_EQ(chosen.error().fault, StoreFault::Missing);
    // Asks for one word of the message and not its wording, so the text can be rephrased as long
    // as it still mentions the ledger.
    EXPECT_NE(chosen.error().message.find("ledger"), std::string::npos) << chosen.error().message;
  }
}

INSTANTIATE_TEST_SUITE_P(Places, ChoiceRows, testing::ValuesIn(kChoiceRows), test::RowName());

}  // namespace
}  // namespace rivo::ledger
