// A settings file as apply and check read it: any bytes give the settings
// or the errors found in them. Settings accepted keep the rules that need
// nothing of the unit, and written out again they read back as the same
// settings. Every error says why; one of the document as a whole (no key)
// comes alone, and a key is named even when it is the empty text. Reading
// the same bytes twice gives the same outcome.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/SettingsFile.h"
#include "fuzz/Check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const rivo::cli::ParsedSettings parsed = rivo::cli::ParseSettingsFile(text);
  if (!parsed.errors.empty()) {
    for (const rivo::cli::SettingsFileError& error : parsed.errors) {
      FUZZ_CHECK(!error.message.empty());
      // An error of the document as a whole comes alone; one of a key names
      // it visibly, the empty key too.
      FUZZ_CHECK(error.key || parsed.errors.size() == 1);
      if (error.key) FUZZ_CHECK(!rivo::cli::KeyShown(*error.key).empty());
    }
  } else {
    // The price unit the file names, else 10-yen steps: no rule is broken.
    FUZZ_CHECK(rivo::RuleProblems(parsed.settings, 0).empty());
    const std::string written = rivo::cli::FormatSettingsFile(parsed.settings, {"time", "COM3", "version", 200});
    const rivo::cli::ParsedSettings again = rivo::cli::ParseSettingsFile(written);
    FUZZ_CHECK(again.errors.empty());
    FUZZ_CHECK(again.settings == parsed.settings);
  }
  const rivo::cli::ParsedSettings twice = rivo::cli::ParseSettingsFile(text);
  FUZZ_CHECK(twice.errors == parsed.errors && twice.settings == parsed.settings);
  return 0;
}
