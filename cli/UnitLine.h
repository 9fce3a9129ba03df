#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "device/Commands.h"
#include "link/DeviceLink.h"
#include "link/Reply.h"

namespace rivo::cli {

// The line to the unit as the command line uses it: every exchange goes
// through here, into the trace file when one is asked for. The first exchange
// that gets no valid reply ends the series: later exchanges are not sent and
// answer "no valid reply" at once, and Failure() names the one that failed.
class UnitLine {
 public:
  explicit UnitLine(PortMap portMap);

  // Opens the trace file (appending); false if it cannot be written.
  [[nodiscard]] bool TraceTo(const std::filesystem::path& file);

  [[nodiscard]] DeviceLink& Link() { return link_; }

  // One exchange of a series.
  Reply Exchange(const Command& command);
  // One exchange whose failure is expected for a while (the handshake while
  // the unit restarts): traced, but it does not end the series.
  Reply Probe(const Command& command);

  [[nodiscard]] const std::optional<std::string>& Failure() const { return failure_; }

  // Watching goes on through failed exchanges, as the window's poll does.
  void KeepGoingOnFailure() { keepGoing_ = true; }

 private:
  Reply Traced(const Command& command);

  DeviceLink link_;
  std::ofstream trace_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::optional<std::string> failure_;
  bool keepGoing_ = false;
};

}  // namespace rivo::cli
