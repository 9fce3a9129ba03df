#include "cli/UnitLine.h"

#include "cli/TraceLine.h"

namespace rivo::cli {

UnitLine::UnitLine(PortMap portMap) : link_(std::move(portMap)) {}

bool UnitLine::TraceTo(const std::filesystem::path& file) {
  trace_.open(file, std::ios::app | std::ios::binary);
  return trace_.is_open();
}

Reply UnitLine::Exchange(const Command& command) {
  if (failure_) return {"", kNoValidReply};
  Reply reply = Traced(command);
  if (reply.status == kNoValidReply && !keepGoing_) failure_ = command.text;
  return reply;
}

Reply UnitLine::Probe(const Command& command) { return Traced(command); }

Reply UnitLine::Traced(const Command& command) {
  auto since = [this] {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_);
  };
  if (trace_.is_open()) trace_ << TraceLine(since(), TraceDirection::Sent, FrameCommand(command.text), std::nullopt);
  Reply reply = link_.Transact(command.text, command.a);
  if (trace_.is_open()) {
    trace_ << TraceLine(since(), TraceDirection::Received, reply.payload, reply.status) << std::flush;
  }
  return reply;
}

}  // namespace rivo::cli
