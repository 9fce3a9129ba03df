#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/link/Command.h"
#include "core/link/ExchangeObserver.h"
#include "core/link/LinkTiming.h"
#include "core/link/OpenResult.h"
#include "core/link/PortMap.h"
#include "core/link/Reply.h"
#include "core/link/SerialLine.h"

namespace rivo {

// The largest payload one exchange can carry: its reply of payload length + 7
// bytes fills the reply buffer but for the byte that ends the reply text.
inline constexpr int kMaxPayload = 248;

// Makes the serial line that a port is opened with. Tests pass one that fails
// in a chosen way; the program uses the platform's line.
using LineFactory = std::function<std::unique_ptr<SerialLine>()>;

// The platform's serial line (POSIX terminals, or a Windows one where built).
[[nodiscard]] std::unique_ptr<SerialLine> MakeSystemLine();

// The program's single connection to a COM port and the exchange over it.
class DeviceLink {
 public:
  explicit DeviceLink(PortMap portMap, LineFactory makeLine = MakeSystemLine);
  ~DeviceLink();
  DeviceLink(const DeviceLink&) = delete;
  DeviceLink& operator=(const DeviceLink&) = delete;

  // Opens port n; afterwards IsOpen() tells whether it worked and LastOpen()
  // why not. A port already open is not closed first: callers close before
  // they open again.
  OpenResult OpenPort(int portNumber);
  // Closes the port if one is open; always ends with no port and no lost line.
  void ClosePort();
  [[nodiscard]] bool IsOpen() const;
  // An exchange found the line gone (hang-up, I/O error, device removed): the
  // link closed the port itself. Stays so until the next open or close.
  [[nodiscard]] bool LineLost() const { return lineLost_; }
  // The number of the port last opened (0 before any); the one to open again
  // once a lost line is back.
  [[nodiscard]] int PortNumber() const { return portNumber_; }
  // The outcome of the latest OpenPort (Missing before any).
  [[nodiscard]] const OpenResult& LastOpen() const { return lastOpen_; }

  // One exchange: discard stale input, write the command's text + CR, read up
  // to its payload length + 7 bytes within 750 ms, decode. Never throws, never
  // shows anything; without an open port it returns status 100 and an empty
  // payload, sending nothing. An exchange that finds the line gone closes the
  // port (see LineLost).
  [[nodiscard]] Reply Transact(const Command& command);

  // Sees every exchange from now on; an empty function stops it.
  void ObserveExchanges(ExchangeObserver observer) { observer_ = std::move(observer); }

  [[nodiscard]] const PortMap& Ports() const { return portMap_; }

 private:
  PortMap portMap_;
  LineFactory makeLine_;
  std::unique_ptr<SerialLine> line_;  // null: no port
  std::array<char, kMaxPayload + kHeaderLength + 2> replyBuffer_{};
  OpenResult lastOpen_;
  ExchangeObserver observer_;
  int portNumber_ = 0;
  bool lineLost_ = false;
};

}  // namespace rivo
