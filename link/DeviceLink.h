#pragma once

#include <array>
#include <memory>
#include <string>

#include "link/LinkTiming.h"
#include "link/PortMap.h"
#include "link/Reply.h"
#include "link/SerialLine.h"

namespace rivo {

// The largest payload one exchange can carry: a + 7 bytes fill IoBuffer but
// for the byte that ends the reply text.
inline constexpr int kMaxPayload = 248;

// The program's single connection to a COM port and the exchange over it.
class DeviceLink {
 public:
  explicit DeviceLink(PortMap portMap);
  ~DeviceLink();
  DeviceLink(const DeviceLink&) = delete;
  DeviceLink& operator=(const DeviceLink&) = delete;

  // Opens port n; afterwards IsOpen() tells whether it worked. A port already
  // open is not closed first: callers close before they open again.
  void OpenPort(int portNumber);
  // Closes the port if one is open; always ends with no port.
  void ClosePort();
  [[nodiscard]] bool IsOpen() const;

  // One exchange: discard stale input, write command + CR, read up to a + 7
  // bytes within 750 ms, decode. Never throws, never shows anything; without an
  // open port it returns status 100 and an empty payload.
  [[nodiscard]] Reply Transact(const std::string& command, int a);

 private:
  PortMap portMap_;
  std::unique_ptr<SerialLine> PortHandle;   // null: no port
  std::array<char, kMaxPayload + kHeaderLength + 2> IoBuffer{};
};

}  // namespace rivo
