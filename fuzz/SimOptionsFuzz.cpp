// The simulator's command line: each line of the input is one argument. A
// line of arguments is refused with a reason, or gives options within the
// ranges the simulator can serve.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/Check.h"
#include "fuzz/Lines.h"
#include "sim/SimOptions.h"

namespace {

constexpr std::chrono::milliseconds kLongestPhase{600000};

[[nodiscard]] bool WithinPhase(std::chrono::milliseconds length) {
  return length >= std::chrono::milliseconds::zero() && length <= kLongestPhase;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> args = Arguments(std::string_view(reinterpret_cast<const char*>(data), size));
  const rivo::sim::ParsedOptions parsed = rivo::sim::ParseOptions(args);
  if (!parsed.error.empty()) return 0;
  const rivo::sim::SimOptions& o = parsed.options;
  FUZZ_CHECK(o.port >= 1 && o.port <= 255);
  FUZZ_CHECK(o.firmwareVersion >= 0 && o.firmwareVersion <= 999);
  FUZZ_CHECK(WithinPhase(o.restart) && WithinPhase(o.settle));
  // Every argument was taken: an option, or the value right after one.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool option = args[i].starts_with("--") || args[i] == "-h";
    const bool value = i > 0 && args[i - 1].starts_with("--") && args[i - 1] != "--demo" && args[i - 1] != "--paced" &&
                       args[i - 1] != "--trace" && args[i - 1] != "--help";
    FUZZ_CHECK(option || value);
  }
  // Accepted options stay accepted with a flag added, which is then set.
  rivo::sim::ParsedOptions withDemo = rivo::sim::ParseOptions([&] {
    std::vector<std::string> more = args;
    more.emplace_back("--demo");
    return more;
  }());
  FUZZ_CHECK(withDemo.error.empty() && withDemo.options.demo);
  return 0;
}
