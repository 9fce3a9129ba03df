/*
 * Owns one serial line and runs command and reply exchanges over it. OpenPort maps the number to a
 * device and keeps the line only if it opened; Transact then reuses one reply buffer, so the bytes
 * an observer sees last only until the next exchange.
 */
#include "core/link/DeviceLink.h"

#include <algorithm>

namespace rivo {

using Clock = std::chrono::steady_clock;

DeviceLink::DeviceLink(PortMap portMap, LineFactory makeLine)
    : portMap_(std::move(portMap)), makeLine_(makeLine ? std::move(makeLine) : LineFactory(MakeSystemLine)) {}

DeviceLink::~DeviceLink() { ClosePort(); }

OpenResult DeviceLink::OpenPort(int portNumber) {
  portNumber_ = portNumber;
  const std::optional<std::string> device = portMap_.DeviceFor(portNumber);
  if (!device) {
    lastOpen_ = OpenResult{};
    return lastOpen_;
  }
  auto line = makeLine_();
  lastOpen_ = line->Open(*device);
  // A failed attempt leaves lineLost_ as it was, so a caller retrying after a loss still sees it.
  if (lastOpen_.Opened()) {
    line_ = std::move(line);
    lineLost_ = false;
  }
  return lastOpen_;
}

void DeviceLink::ClosePort() {
  if (line_) line_->Close();
  line_.reset();
  lineLost_ = false;
}

bool DeviceLink::IsOpen() const { return line_ != nullptr; }

Reply DeviceLink::Transact(const Command& command) {
  const Clock::time_point started = observer_ ? Clock::now() : Clock::time_point{};
  if (!line_) {
    Reply reply{"", kNoValidReply};
    if (observer_) observer_({{}, {}, reply, started, Clock::now()});
    return reply;
  }
  const std::string framed = FrameCommand(command.text);
  line_->DiscardInput();
  line_->Write(framed);
  // A payload length of 10 reads up to 17 bytes; the clamp caps the read at 255, within the
  // 256-byte buffer.
  const auto expected = static_cast<std::size_t>(std::clamp(command.payloadLength, 0, kMaxPayload) + kHeaderLength + 1);
  const std::size_t got = line_->Read(std::span<char>(replyBuffer_.data(), expected), kReplyTimeout);
  const std::string_view received(replyBuffer_.data(), got);
  Reply reply = DecodeReply(received);
  // Before the observer: it may close the port itself.
  if (line_->IsGone()) {
    ClosePort();
    // Must follow ClosePort, which clears the flag.
    lineLost_ = true;
  }
  if (observer_) observer_({framed, received, reply, started, Clock::now()});
  return reply;
}

}  // namespace rivo
