#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/link/ExchangeObserver.h"

namespace rivo {

// A wire trace: every exchange appended to a file as two lines (see
// TraceLine), timed from when the writer was made. rivo-cli --trace and
// rivo-utility --trace both write through it, so support reads one format.
class TraceWriter {
 public:
  // Opens `file` for appending; false when it cannot be written.
  [[nodiscard]] bool Open(const std::filesystem::path& file);
  [[nodiscard]] bool IsOpen() const { return file_.is_open(); }
  // Appends one exchange, flushed at once so that a trace survives a crash.
  // An exchange with nothing sent (the port was closed) went over no line and
  // is left out.
  void Write(const ExchangeTrace& exchange);

 private:
  std::ofstream file_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace rivo
