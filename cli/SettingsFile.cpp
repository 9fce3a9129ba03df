/*
 * Writes unit settings as a JSON document and turns such text back into settings or a list of
 * errors. Loading sorts out missing files and directories, reads a bounded amount of text and
 * hands it to the parser. Parsing runs in stages: syntax, nesting depth, repeated keys, format and
 * version, the groups, and last the rules on values. A stage that finds errors ends the parse, so
 * a later stage can rely on what the earlier ones established. Callers must look at the errors
 * before using the settings, which may be partly filled when there are any.
 */
#include "cli/SettingsFile.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "cli/MessageText.h"
#include "cli/OptionNames.h"
#include "cli/Platform.h"
#include "core/device/SalesOptions.h"

namespace rivo::cli {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr char kPrices[] = "prices";
constexpr char kOptions[] = "options";
constexpr char kReferences[] = "references";
constexpr char kSource[] = "source";
// A settings file nests three levels. Showing a value in a message takes a
// call a level, and a file of 64 KiB can nest 30,000: far deeper nesting than
// this is refused as a whole, before any value is shown.
constexpr int kDeepestNesting = 64;

// Slot i goes under the key i + 1 and empty slots are left out: {150, none, 200} becomes {"1":
// 150, "3": 200}.
template <std::size_t N>
[[nodiscard]] ordered_json Numbered(const std::array<std::optional<std::int32_t>, N>& values) {
  ordered_json object = ordered_json::object();
  for (std::size_t i = 0; i < N; ++i) {
    if (values[i]) object[std::to_string(i + 1)] = *values[i];
  }
  return object;
}

[[nodiscard]] const char* GroupKey(SettingKind kind) {
  switch (kind) {
    case SettingKind::Price: return kPrices;
    case SettingKind::Option: return kOptions;
    case SettingKind::ReferenceCount: return kReferences;
  }
  return "";
}

// Gathers errors instead of stopping at the first, so that one pass over a group reports each bad
// key in it.
class Reader {
 public:
  void Error(std::string key, std::string message) { errors_.push_back({std::move(key), std::move(message)}); }
  void DocumentError(std::string message) { errors_.push_back({std::nullopt, std::move(message)}); }

  // A whole number that fits the unit's 32-bit figures.
  [[nodiscard]] std::optional<std::int32_t> Number(const std::string& key, const json& value) {
    constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
    // The JSON library holds a parsed whole number without a minus sign as unsigned. The
    // comparison is made in 64 bits before the cast; otherwise 4294967296 would be cut down to 0
    // and accepted.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kHighest)) {
      return static_cast<std::int32_t>(value.get<std::uint64_t>());
    }
    // Takes the negative numbers. is_number_integer is also true for unsigned values, and without
    // the exclusion 18446744073709551615 would be read as -1 and pass the range check. A number
    // written with a fraction, such as 150.0, matches neither branch and is refused.
    if (value.is_number_integer() && !value.is_number_unsigned() && value.get<std::int64_t>() >= kLowest &&
        value.get<std::int64_t>() <= kHighest) {
      return static_cast<std::int32_t>(value.get<std::int64_t>());
    }
    Error(key, "a whole number is expected, not " + Shortened(value.dump(-1, ' ', false, json::error_handler_t::replace)));
    return std::nullopt;
  }

  // An object keyed "1" to "N".
  template <std::size_t N>
  void NumberedGroup(const char* group, const json& value, std::array<std::optional<std::int32_t>, N>& into) {
    // A group of the wrong type is one error and leaves the array as it was.
    if (!value.is_object()) {
      Error(group, "an object keyed 1 to " + std::to_string(N) + " is expected");
      return;
    }
    for (const auto& [name, item] : value.items()) {
      const std::string key = std::string(group) + "." + name;
      std::size_t index = 0;
      for (std::size_t i = 0; i < N; ++i) {
        // Comparing texts rather than parsing the name accepts just one spelling of each number:
        // "2" gives index 2, while "02" and "+2" match nothing. Index 0 then means unknown, as
        // real numbers start at 1.
        if (name == std::to_string(i + 1)) index = i + 1;
      }
      if (index == 0) {
        Error(key, "unknown key: " + std::string(group) + " are numbered 1 to " + std::to_string(N));
        continue;
      }
      // A refused value leaves its slot empty, just like a setting the file does not name; only
      // the recorded error tells the two apart.
      into[index - 1] = Number(key, item);
    }
  }

  void Options(const json& value, std::array<std::optional<std::int32_t>, kOptionCount>& into) {
    if (!value.is_object()) {
      Error(kOptions, "an object of the options by name is expected");
      return;
    }
    for (const auto& [name, item] : value.items()) {
      const std::string key = std::string(kOptions) + "." + name;
      const std::optional<int> option = OptionByName(name);
      if (!option) {
        Error(key, "unknown key: the options are " + OptionNameList());
        continue;
      }
      into[OptionIndex(*option)] = Number(key, item);
    }
  }

  // Moving the list out leaves the reader empty, ready to gather the errors of the next stage.
  [[nodiscard]] std::vector<SettingsFileError> Take() { return std::move(errors_); }

 private:
  std::vector<SettingsFileError> errors_;
};

// The keys that an object of the document names more than once, as the dotted
// path of each ("prices.2"). A JSON reader keeps one of them silently; a
// settings file must not say two things of one setting.
class DuplicateKeys {
 public:
  // Called by the parser for each event. Every object or array begun pushes an entry and its end
  // pops it, so the last entry is the container the current key belongs to. Returning true keeps
  // the value in the document.
  bool operator()(int, json::parse_event_t event, json& parsed) {
    switch (event) {
      // Path() is worked out before the push, so it still sees the parent: the object after the
      // key "prices" gets the path "prices", and the outermost one gets an empty path.
      case json::parse_event_t::object_start: open_.push_back({Path(), {}, false}); break;
      case json::parse_event_t::array_start: open_.push_back({Path(), {}, true}); break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        if (!open_.empty()) open_.pop_back();
        break;
      case json::parse_event_t::key:
        if (parsed.is_string() && !open_.empty()) {
          lastKey_ = parsed.get<std::string>();
          std::vector<std::string>& seen = open_.back().keys;
          const std::string path = open_.back().path.empty() ? lastKey_ : open_.back().path + "." + lastKey_;
          if (std::find(seen.begin(), seen.end(), lastKey_) != seen.end()) {
            // A key given three times is still listed once. Each object starts with its own list
            // of keys, so two "prices" objects that both hold "2" are reported as "prices", not as
            // "prices.2".
            if (std::find(found_.begin(), found_.end(), path) == found_.end()) found_.push_back(path);
          } else {
            seen.push_back(lastKey_);
          }
        }
        break;
      case json::parse_event_t::value: break;
    }
    return true;
  }

  [[nodiscard]] const std::vector<std::string>& Found() const { return found_; }

 private:
  // One object or array not yet closed: its own path, the keys met in it so far, and whether its
  // elements are unnamed.
  struct Open {
    std::string path;
    std::vector<std::string> keys;
    bool array = false;
  };
  // The path of the value about to begin: the key just read within its
  // object, or "[]" for an element of an array.
  [[nodiscard]] std::string Path() const {
    if (open_.empty()) return {};
    if (open_.back().array) return open_.back().path + "[]";
    return open_.back().path.empty() ? lastKey_ : open_.back().path + "." + lastKey_;
  }

  std::vector<Open> open_;
  std::string lastKey_;
  std::vector<std::string> found_;
};

}  // namespace

// Options go by name and the other kinds by number, the same keys that parsing accepts, so an
// error from the rules points at the entry as the file spells it.
std::string SettingKey(const SettingItem& item) {
  if (item.kind == SettingKind::Option) return std::string(kOptions) + "." + OptionName(item.number);
  return std::string(GroupKey(item.kind)) + "." + std::to_string(item.number);
}

std::string KeyShown(std::string_view key) { return key.empty() ? "\"\"" : Escaped(key); }

// Settings without a value are left out. The ordered JSON type keeps the keys in the order given
// here, where the plain one would sort them by name.
std::string FormatSettingsFile(const UnitSettings& settings, const SettingsSource& source) {
  ordered_json options = ordered_json::object();
  for (int option = 1; option <= kOptionCount; ++option) {
    if (const auto& value = settings.options[OptionIndex(option)]) options[OptionName(option)] = *value;
  }
  const ordered_json document = {
      {"format", kSettingsFormat},
      {"formatVersion", kSettingsFormatVersion},
      {kSource,
       {{"time", source.time}, {"port", source.port}, {"version", source.version}, {"firmware", source.firmware}}},
      {kPrices, Numbered(settings.prices)},
      {kOptions, options},
      {kReferences, Numbered(settings.references)},
  };
  // Bytes in the source texts that are not valid UTF-8 are written as the replacement character;
  // the default handler would throw.
  return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

ParsedSettings ParseSettingsFile(std::string_view text) {
  ParsedSettings parsed;
  Reader reader;
  DuplicateKeys duplicates;
  int levels = 0;  // the document is the first
  const json document = json::parse(
      text,
      [&duplicates, &levels](int depth, json::parse_event_t event, json& value) {
        // Depth counts from 0 at the outermost value, hence the 1 added: in {"prices": {"2": 150}}
        // the number is reported at depth 2, which makes three levels.
        levels = std::max(levels, depth + 1);
        return duplicates(depth, event, value);
      },
      false);
  // With exceptions turned off in the parse call, a syntax error yields a discarded value. Empty
  // text ends here too.
  if (document.is_discarded()) {
    reader.DocumentError("not a JSON document");
    parsed.errors = reader.Take();
    return parsed;
  }
  if (levels > kDeepestNesting) {
    reader.DocumentError("values nested more than " + std::to_string(kDeepestNesting) +
                         " levels deep: no settings file");
    parsed.errors = reader.Take();
    return parsed;
  }
  for (const std::string& key : duplicates.Found()) reader.Error(key, "the key is named more than once");
  // The assignment is also the test: any error ends the parse, and with none both lists are empty
  // for the next stage.
  if (!(parsed.errors = reader.Take()).empty()) return parsed;
  if (!document.is_object()) {
    reader.DocumentError("a JSON object is expected");
    parsed.errors = reader.Take();
    return parsed;
  }
  const auto format = document.find("format");
  // A value of another type, such as 5, compares unequal rather than throwing, so it gets the same
  // error as a missing key.
  if (format == document.end() || *format != kSettingsFormat) {
    reader.Error("format", std::string("\"") + kSettingsFormat + "\" is expected");
  }
  const auto version = document.find("formatVersion");
  // Signed and unsigned whole numbers both pass; 1.0 and "1" do not. An error here is gathered
  // along with one about the format, so both can be reported together.
  if (version == document.end() || !version->is_number_integer()) {
    reader.Error("formatVersion", "a whole number is expected");
  } else if (*version != kSettingsFormatVersion) {
    reader.Error("formatVersion", "version " + Shortened(version->dump()) + " is not known to this program, which reads version " +
                                      std::to_string(kSettingsFormatVersion));
  }
  // Another format or version may mean anything by its keys.
  if (!(parsed.errors = reader.Take()).empty()) return parsed;

  // A group the file does not name is no error: its settings simply stay empty.
  for (const auto& [key, value] : document.items()) {
    if (key == "format" || key == "formatVersion") continue;
    if (key == kSource) {
      // Only the type is checked; what the object holds is not read.
      if (!value.is_object()) reader.Error(key, "an object is expected");
    } else if (key == kPrices) {
      reader.NumberedGroup(kPrices, value, parsed.settings.prices);
    } else if (key == kOptions) {
      reader.Options(value, parsed.settings.options);
    } else if (key == kReferences) {
      reader.NumberedGroup(kReferences, value, parsed.settings.references);
    } else {
      reader.Error(key, "unknown key");
    }
  }
  parsed.errors = reader.Take();
  // The rules run only when each value was read, since a refused one has left an empty slot that
  // would look like a setting not named.
  if (!parsed.errors.empty()) return parsed;

  // The rules that need nothing of the unit; without a price unit in the
  // file, prices are held to the 10-yen rules here and to the unit's own
  // price unit once it has been read.
  for (const SettingProblem& problem : RuleProblems(parsed.settings, 0)) {
    parsed.errors.push_back({SettingKey(problem.item), problem.rule});
  }
  return parsed;
}

ParsedSettings LoadSettingsFile(const std::filesystem::path& file, const std::function<bool()>& stopRequested) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  // The status call reports failure through the error code instead of throwing. Just a missing
  // file and a directory are answered here; other trouble is left to the read, which gives its
  // reason in why.
  if (status.type() == std::filesystem::file_type::not_found) return {{}, {{std::nullopt, "there is no such file"}}};
  if (std::filesystem::is_directory(status)) return {{}, {{std::nullopt, "is a directory"}}};
  // At most one byte more than the largest file, so that a pipe is read no
  // further either.
  SmallFileText read = ReadSmallFile(file, kLargestSettingsFile, kSettingsPipeWait, stopRequested);
  // Tested before the text, so that a stop is reported as one and sets the stopped flag.
  if (read.stopped) return {{}, {{std::nullopt, "stopped on request while it was read"}}, true};
  if (!read.text) return {{}, {{std::nullopt, read.why}}};
  // The one extra byte the read may return is what shows the excess: 65,536 bytes are parsed,
  // 65,537 are refused.
  if (read.text->size() > kLargestSettingsFile) {
    return {{}, {{std::nullopt, "is larger than " + std::to_string(kLargestSettingsFile / 1024) + " KiB, too large for a "
                                                                                         "settings file"}}};
  }
  return ParseSettingsFile(*read.text);
}

}  // namespace rivo::cli
