#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/link/DeviceLink.h"
#include "core/link/Reply.h"
#include "core/text/TraceWriter.h"

namespace rivo::cli {

// One exchange as the command line remembers it.
struct Exchanged {
  std::string command;  // without its CR
  ReplyStatus status = kNoValidReply;
  friend bool operator==(const Exchanged&, const Exchanged&) = default;
};

// Whether an exchange that got no valid reply ends the series. The handshake
// and the restart command do not: while the unit restarts it may well be
// silent, and the wait for it tries the handshake until it answers.
[[nodiscard]] bool FailureEndsSeries(std::string_view command);

// The first write the unit did not act on (a busy header or an error number),
// as a message naming the command and the status; no value when every write
// was accepted or got no reply at all (a line failure, reported apart).
// Reads and the restart command are not writes here.
[[nodiscard]] std::optional<std::string> FirstRefusal(std::span<const Exchanged> journal);

// The line to the unit as the command line uses it. It watches every exchange
// on the link: into the trace file when one is asked for, into a journal of
// commands and statuses, and, once a series has begun, the first exchange
// with no valid reply closes the port, so that the rest of the series sends
// nothing and Failure() names the exchange that failed.
class UnitLine {
 public:
  explicit UnitLine(PortMap portMap);

  // Opens the trace file (appending); false if it cannot be written.
  [[nodiscard]] bool TraceTo(const std::filesystem::path& file);

  [[nodiscard]] DeviceLink& Link() { return link_; }

  // From now on a failed exchange ends the series (off while searching, and
  // for watching, which goes on through failures as the window's poll does).
  void EndSeriesOnFailure(bool on) { endSeries_ = on; }

  [[nodiscard]] const std::optional<std::string>& Failure() const { return failure_; }
  [[nodiscard]] const std::vector<Exchanged>& Journal() const { return journal_; }

 private:
  void Observe(const ExchangeTrace& exchange);

  DeviceLink link_;
  TraceWriter trace_;
  std::vector<Exchanged> journal_;
  std::optional<std::string> failure_;
  bool endSeries_ = false;
};

}  // namespace rivo::cli
