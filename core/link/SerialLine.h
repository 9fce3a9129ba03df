#pragma once

#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/link/OpenResult.h"

namespace rivo {

// One serial line, opened exclusively with the unit's settings: 38,400 bit/s,
// 8 data bits, 1 stop bit, no parity checking, no flow control, DTR and RTS
// raised. Implementations: SerialLinePosix and SerialLineWindows, of which
// core/link's CMake builds the platform's; MakeSystemLine gives it.
class SerialLine {
 public:
  virtual ~SerialLine() = default;

  // Opens `device` exclusively. Fails at once, without waiting, when the device
  // does not exist or another program (or another open here) holds it, and
  // says why.
  [[nodiscard]] virtual OpenResult Open(const std::string& device) = 0;
  virtual void Close() = 0;
  [[nodiscard]] virtual bool IsOpen() const = 0;

  // Throws away every byte already waiting in the input queue.
  virtual void DiscardInput() = 0;
  // Writes all of `bytes`.
  virtual void Write(std::string_view bytes) = 0;
  // Reads until `buffer` is full or `timeout` has passed since the call,
  // whichever comes first; returns the count of bytes that arrived. A line that
  // is gone (hang-up, I/O error) returns what arrived before at once: it never
  // blocks longer and never throws.
  [[nodiscard]] virtual std::size_t Read(std::span<char> buffer, std::chrono::milliseconds timeout) = 0;

  // Whether a call since the open found the line gone: hung up, an I/O error,
  // the device removed (an unplugged adapter). It stays so until the next open.
  [[nodiscard]] virtual bool IsGone() const = 0;
};

}  // namespace rivo
