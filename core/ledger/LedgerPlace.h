#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/ledger/StoreResult.h"

namespace rivo::ledger {

enum class LedgerKind {
  SqliteFile,  // a file on this PC
  PostgreSql,  // a database on a PostgreSQL server, for a fleet
};

struct LedgerPlace {
  LedgerKind kind = LedgerKind::SqliteFile;
  std::string text;  // the file's path (UTF-8), or the libpq URI or conninfo

  friend bool operator==(const LedgerPlace&, const LedgerPlace&) = default;
};

enum class HostSystem { Posix, Windows };

// The environment variables the choice reads; an empty one counts as unset.
struct PlaceEnvironment {
  std::string rivoLedger;    // RIVO_LEDGER
  std::string xdgDataHome;   // XDG_DATA_HOME
  std::string home;          // HOME
  std::string localAppData;  // LOCALAPPDATA

  friend bool operator==(const PlaceEnvironment&, const PlaceEnvironment&) = default;
};

// $XDG_DATA_HOME/rivo/ledger.sqlite (a relative XDG_DATA_HOME is ignored, as
// the base directory rules say), else ~/.local/share/rivo/ledger.sqlite; on
// Windows %LOCALAPPDATA%\RIVO\ledger.sqlite. Empty when the variables it needs
// are unset.
[[nodiscard]] std::optional<std::string> DefaultLedgerFile(const PlaceEnvironment& environment, HostSystem host);

// A libpq URI (postgresql://, postgres://) or a conninfo string ("host=… dbname=…",
// recognised by a leading keyword=) names a PostgreSQL ledger; anything else
// is a file. A file whose name starts with word= is given as ./word=….
[[nodiscard]] LedgerKind LedgerKindOf(std::string_view place);

// --ledger PLACE first, then RIVO_LEDGER, then the default file.
[[nodiscard]] StoreResult<LedgerPlace> ChooseLedgerPlace(const std::optional<std::string>& option,
                                                         const PlaceEnvironment& environment, HostSystem host);

// This process's environment and system, for the front ends.
[[nodiscard]] PlaceEnvironment EnvironmentOfThisProcess();
[[nodiscard]] HostSystem ThisHostSystem();

}  // namespace rivo::ledger
