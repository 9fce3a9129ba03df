/*
 * Keeps at most one open line in PortHandle and runs each command over it as a single blocking
 * exchange.
 */
#include "link/DeviceLink.h"

#include <algorithm>

#include "link/PosixSerialLine.h"

namespace rivo {

DeviceLink::DeviceLink(PortMap portMap) : portMap_(std::move(portMap)) {}

DeviceLink::~DeviceLink() { ClosePort(); }

void DeviceLink::OpenPort(int portNumber) {
  const std::optional<std::string> device = portMap_.DeviceFor(portNumber);
  if (!device) return;
  // Opened in a local first, so a line that failed to open never reaches PortHandle.
  auto line = std::make_unique<PosixSerialLine>();
  if (line->Open(*device)) PortHandle = std::move(line);
}

void DeviceLink::ClosePort() {
  if (PortHandle) PortHandle->Close();
  PortHandle.reset();
}

bool DeviceLink::IsOpen() const { return PortHandle != nullptr; }

Reply DeviceLink::Transact(const std::string& command, int a) {
  if (!PortHandle) return {"", kNoValidReply};
  PortHandle->DiscardInput();
  PortHandle->Write(FrameCommand(command));
  // The clamp keeps the count inside IoBuffer: a = 300 becomes 248, so 255 of its 256 bytes can be
  // asked for.
  const auto expected = static_cast<std::size_t>(std::clamp(a, 0, kMaxPayload) + kHeaderLength + 1);
  const std::size_t got = PortHandle->Read(std::span<char>(IoBuffer.data(), expected), k750ms);
  return DecodeReply(std::string_view(IoBuffer.data(), got));
}

}  // namespace rivo
