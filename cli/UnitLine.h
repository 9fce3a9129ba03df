#pragma once

#include <filesystem>

#include "core/link/DeviceLink.h"
#include "core/text/TraceWriter.h"

namespace rivo::cli {

// The line to the unit as the command line uses it: the link, and every
// exchange on it into the trace file when one is asked for. It keeps nothing
// per exchange, so a watch that runs for days holds its memory.
class UnitLine {
 public:
  explicit UnitLine(PortMap portMap);

  // Opens the trace file (appending); false if it cannot be written.
  [[nodiscard]] bool TraceTo(const std::filesystem::path& file);

  [[nodiscard]] DeviceLink& Link() { return link_; }

 private:
  DeviceLink link_;
  TraceWriter trace_;
};

}  // namespace rivo::cli
