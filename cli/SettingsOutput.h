#pragma once

#include <string>
#include <vector>

#include "core/settings/UnitSettings.h"

namespace rivo::cli {

// How apply and check show the settings that differ between a unit and a
// settings file, each by the file's key ("prices.2").

// One line a setting: "  prices.2: 150 on the unit, 1500 in the file\n".
[[nodiscard]] std::string DifferencesText(const std::vector<SettingDifference>& differences);

// Keys in a list: "prices.2, options.buzzer"; "none" for no key.
[[nodiscard]] std::string KeyList(const std::vector<SettingItem>& items);

// check --json: one object with the port, the file, whether every setting
// the file names matches, and the differences:
//   {"port": "COM3", "file": "shop.json", "matches": false,
//    "differences": [{"key": "prices.2", "unit": 150, "file": 1500}]}
[[nodiscard]] std::string DifferencesJson(const std::string& port, const std::string& file,
                                          const std::vector<SettingDifference>& differences);

}  // namespace rivo::cli
