#pragma once

#include <windows.h>

#include <chrono>
#include <optional>

#include "core/link/SerialLine.h"

namespace rivo {

// The unit's line settings applied to the block the driver reported: 38,400
// bit/s, 8 data bits, 1 stop bit, no parity checking, no flow control of any
// kind, DTR and RTS raised, line errors not aborting reads and writes. Every
// other field, the parity scheme among them, keeps the driver's value.
[[nodiscard]] DCB UnitCommState(const DCB& driver);

// Time-outs under which one ReadFile returns when every requested byte is in
// or `wait` after it began. A wait below 1 ms is taken as 1 ms: all-zero read
// time-outs would mean "wait for ever". Writes end 750 ms after they began.
[[nodiscard]] COMMTIMEOUTS ReadTimeouts(std::chrono::milliseconds wait);

// Time-outs under which ReadFile takes only the bytes already waiting.
[[nodiscard]] COMMTIMEOUTS NoWaitTimeouts();

// Why CreateFileW refused a port, from GetLastError().
[[nodiscard]] OpenFailure OpenFailureFor(DWORD error);

// The serial line on Windows: a COM port opened with no sharing, blocking
// (not overlapped) reads and writes, each ReadFile bounded by the time left to
// the caller's deadline. Once WriteFile, ReadFile, ClearCommError or
// GetCommState fails the line counts as gone (an unplugged adapter): every
// later call returns at once, until the port is opened again.
class SerialLineWindows final : public SerialLine {
 public:
  SerialLineWindows() = default;
  ~SerialLineWindows() override;
  SerialLineWindows(const SerialLineWindows&) = delete;
  SerialLineWindows& operator=(const SerialLineWindows&) = delete;

  [[nodiscard]] OpenResult Open(const std::string& device) override;
  void Close() override;
  [[nodiscard]] bool IsOpen() const override { return handle_ != INVALID_HANDLE_VALUE; }
  void DiscardInput() override;
  void Write(std::string_view bytes) override;
  [[nodiscard]] std::size_t Read(std::span<char> buffer, std::chrono::milliseconds timeout) override;
  [[nodiscard]] bool IsGone() const override { return gone_; }

 private:
  void ApplyLineSettings();
  [[nodiscard]] bool ApplyTimeouts(const COMMTIMEOUTS& timeouts);
  // The count of bytes waiting in the input queue; clears any line error.
  // Without a value the line is gone.
  [[nodiscard]] std::optional<DWORD> BytesWaiting();
  [[nodiscard]] bool Usable() const { return handle_ != INVALID_HANDLE_VALUE && !gone_; }

  HANDLE handle_ = INVALID_HANDLE_VALUE;
  bool gone_ = false;
  // The time-outs last applied, so that a read in a loop sets them only when
  // they change.
  std::optional<COMMTIMEOUTS> applied_;
};

}  // namespace rivo
