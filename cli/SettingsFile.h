#pragma once

#include <cstdint>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/UnitSettings.h"

namespace rivo::cli {

inline constexpr char kSettingsFormat[] = "rivo-settings";
inline constexpr int kSettingsFormatVersion = 1;

// Where exported settings came from: information for the reader, which apply
// and check do not look at.
struct SettingsSource {
  std::string time;
  std::string port;
  std::string version;
  std::int32_t firmware = 0;
};

// A settings file: one JSON document with the format's name and version, its
// source, and the settings it names (every one, for an export).
[[nodiscard]] std::string FormatSettingsFile(const UnitSettings& settings, const SettingsSource& source);

// A key of the file, as messages and the plan name it: "prices.2",
// "options.priceUnit", "references.5".
[[nodiscard]] std::string SettingKey(const SettingItem& item);

// A key as a message names it: escaped, and the empty key as "" so that it
// is seen.
[[nodiscard]] std::string KeyShown(std::string_view key);

struct SettingsFileError {
  // The dotted key the error is about; none for the document as a whole. A
  // key may be the empty text ("": 1 in the file), which is still a key.
  std::optional<std::string> key;
  std::string message;
  friend bool operator==(const SettingsFileError&, const SettingsFileError&) = default;
};

// The settings a file names, or every error found in it: not JSON, another
// format, a format version this program does not know, an unknown key, a
// value of the wrong type, and a value the rules refuse on their own (the
// 100-yen step only when the file names the price unit: the unit's own is
// checked once it has been read).
struct ParsedSettings {
  UnitSettings settings;
  std::vector<SettingsFileError> errors;
  bool stopped = false;  // a stop was asked for while a pipe was awaited
};
[[nodiscard]] ParsedSettings ParseSettingsFile(std::string_view text);

// A settings file is a few hundred bytes; a larger one is no settings file
// (a log, a device that never ends) and is refused unread.
inline constexpr std::uintmax_t kLargestSettingsFile = 64 * 1024;

// How long a settings file that is a pipe or a FIFO may take to give its text.
inline constexpr std::chrono::milliseconds kSettingsPipeWait{10'000};

// The file read and parsed; a file that cannot be read is an error of the
// document as a whole. Opening never waits (a FIFO with no writer is refused
// after kSettingsPipeWait); `stopRequested` ends the wait for a pipe.
[[nodiscard]] ParsedSettings LoadSettingsFile(const std::filesystem::path& file,
                                              const std::function<bool()>& stopRequested = {});

}  // namespace rivo::cli
