#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace rivo {

// One serial line, opened exclusively with the unit's settings: 38,400 bit/s,
// 8 data bits, 1 stop bit, no parity checking, no flow control, DTR and RTS
// raised. Implementations: POSIX (PosixSerialLine); a Windows one can sit
// beside it and be chosen in CMake.
class SerialLine {
 public:
  virtual ~SerialLine() = default;

  // Opens `device` exclusively. Fails at once, without waiting, when the device
  // does not exist or another program (or another open here) holds it.
  [[nodiscard]] virtual bool Open(const std::string& device) = 0;
  virtual void Close() = 0;
  [[nodiscard]] virtual bool IsOpen() const = 0;

  // Throws away every byte already waiting in the input queue.
  virtual void DiscardInput() = 0;
  // Writes all of `bytes`.
  virtual void Write(std::string_view bytes) = 0;
  // Reads until `count` bytes are in or `timeout` has passed since the call,
  // whichever comes first; returns what arrived. A line that is gone (hang-up,
  // I/O error) returns what arrived before, never blocks longer, never throws.
  [[nodiscard]] virtual std::string Read(std::size_t count, std::chrono::milliseconds timeout) = 0;
};

}  // namespace rivo
