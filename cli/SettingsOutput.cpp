/*
 * Renders setting differences as text lines or a JSON object, and settings as a comma-separated
 * list, naming each by its SettingKey so that the output matches the file.
 */
#include "cli/SettingsOutput.h"

#include <nlohmann/json.hpp>

#include "cli/SettingsFile.h"

namespace rivo::cli {

std::string DifferencesText(const std::vector<SettingDifference>& differences) {
  std::string text;
  for (const SettingDifference& difference : differences) {
    text += "  " + SettingKey(difference.item) + ": " + std::to_string(difference.unit) + " on the unit, " +
            std::to_string(difference.wanted) + " in the file\n";
  }
  return text;
}

std::string KeyList(const std::vector<SettingItem>& items) {
  if (items.empty()) return "none";
  std::string text;
  // The separator goes in front of each key but the first, so none trails at the end.
  for (const SettingItem& item : items) text += (text.empty() ? "" : ", ") + SettingKey(item);
  return text;
}

std::string DifferencesJson(const std::string& port, const std::string& file,
                            const std::vector<SettingDifference>& differences) {
  // Made an array from the start, so that no differences are written as [] rather than null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const SettingDifference& difference : differences) {
    list.push_back({{"key", SettingKey(difference.item)}, {"unit", difference.unit}, {"file", difference.wanted}});
  }
  const nlohmann::ordered_json document = {
      {"port", port}, {"file", file}, {"matches", differences.empty()}, {"differences", list}};
  // Invalid UTF-8 in the port or file name is replaced instead of making dump throw.
  return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace rivo::cli
