/*
 * Chooses where the ledger is kept and tells from the text alone whether that is a SQLite file or
 * a PostgreSQL database. ChooseLedgerPlace takes the first source that is given and passes its
 * text to LedgerKindOf; nothing is opened or checked on disk. The environment and the host system
 * come in as arguments, so the choice itself does not depend on the running process.
 */
#include "core/ledger/LedgerPlace.h"

#include <cctype>

#include "core/text/ProcessText.h"

namespace rivo::ledger {
namespace {

[[nodiscard]] bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr stops at the end of the text, so a text shorter than the prefix compares unequal
  // instead of being read past its end.
  return text.substr(0, prefix.size()) == prefix;
}

// As UTF-8, also on Windows: a user's folder there may be named in any language.
[[nodiscard]] std::string Variable(const char* name) { return EnvironmentVariable(name).value_or(""); }

}  // namespace

std::optional<std::string> DefaultLedgerFile(const PlaceEnvironment& environment, HostSystem host) {
  if (host == HostSystem::Windows) {
    if (environment.localAppData.empty()) return std::nullopt;
    return environment.localAppData + "\\RIVO\\ledger.sqlite";
  }
  if (StartsWith(environment.xdgDataHome, "/")) return environment.xdgDataHome + "/rivo/ledger.sqlite";
  if (environment.home.empty()) return std::nullopt;
  return environment.home + "/.local/share/rivo/ledger.sqlite";
}

LedgerKind LedgerKindOf(std::string_view place) {
  if (StartsWith(place, "postgresql://") || StartsWith(place, "postgres://")) return LedgerKind::PostgreSql;
  std::size_t keyword = 0;
  // isalpha is undefined for negative values, which a plain char from UTF-8 text can have, hence
  // the cast.
  while (keyword < place.size() &&
         (std::isalpha(static_cast<unsigned char>(place[keyword])) != 0 || place[keyword] == '_')) {
    ++keyword;
  }
  while (keyword > 0 && keyword < place.size() && place[keyword] == ' ') ++keyword;
  // "host=db" stops at index 4 on '=' and is a conninfo, as is "host = db" once the space is
  // skipped; "ledger.sqlite" stops on '.' and "./host=db" at index 0, so both are files.
  const bool conninfo = keyword > 0 && keyword < place.size() && place[keyword] == '=';
  return conninfo ? LedgerKind::PostgreSql : LedgerKind::SqliteFile;
}

StoreResult<LedgerPlace> ChooseLedgerPlace(const std::optional<std::string>& option,
                                           const PlaceEnvironment& environment, HostSystem host) {
  std::string text;
  if (option) {
    // An option given but empty is an error and does not fall through to the environment.
    if (option->empty()) return StoreError{StoreFault::Missing, "--ledger needs a file or a PostgreSQL address."};
    text = *option;
  } else if (!environment.rivoLedger.empty()) {
    text = environment.rivoLedger;
  } else if (auto file = DefaultLedgerFile(environment, host)) {
    text = *file;
  } else {
    return StoreError{StoreFault::Missing,
                      host == HostSystem::Windows
                          ? "No place for the ledger: LOCALAPPDATA is not set; give --ledger or RIVO_LEDGER."
                          : "No place for the ledger: neither XDG_DATA_HOME nor HOME is set; give --ledger or "
                            "RIVO_LEDGER."};
  }
  return LedgerPlace{LedgerKindOf(text), text};
}

PlaceEnvironment EnvironmentOfThisProcess() {
  return {Variable("RIVO_LEDGER"), Variable("XDG_DATA_HOME"), Variable("HOME"), Variable("LOCALAPPDATA")};
}

HostSystem ThisHostSystem() {
#ifdef _WIN32
  return HostSystem::Windows;
#else
  return HostSystem::Posix;
#endif
}

}  // namespace rivo::ledger
