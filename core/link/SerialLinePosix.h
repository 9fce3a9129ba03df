#pragma once

#include <termios.h>

#include "core/link/SerialLine.h"

namespace rivo {

// The unit's line settings applied to what the driver reported: raw, 38,400
// bit/s, 8 data bits, 1 stop bit, receiver on, modem status ignored, no flow
// control, reads that never wait (VMIN = VTIME = 0). The driver's parity
// scheme stays on the line; only parity checking is switched off.
[[nodiscard]] termios UnitLineSettings(const termios& driver);

// The serial line on POSIX terminals: exclusive (flock and TIOCEXCL), raw,
// 38,400 bit/s, 8 data bits, 1 stop bit, no flow control, DTR and RTS raised,
// reads with poll() to a monotonic deadline. On a pseudo-terminal the modem
// line requests fail harmlessly and are ignored.
class SerialLinePosix final : public SerialLine {
 public:
  SerialLinePosix() = default;
  ~SerialLinePosix() override;
  SerialLinePosix(const SerialLinePosix&) = delete;
  SerialLinePosix& operator=(const SerialLinePosix&) = delete;

  [[nodiscard]] OpenResult Open(const std::string& device) override;
  void Close() override;
  [[nodiscard]] bool IsOpen() const override { return fd_ >= 0; }
  void DiscardInput() override;
  void Write(std::string_view bytes) override;
  [[nodiscard]] std::size_t Read(std::span<char> buffer, std::chrono::milliseconds timeout) override;
  [[nodiscard]] bool IsGone() const override { return gone_; }

 private:
  void ApplyLineSettings();

  int fd_ = -1;
  bool gone_ = false;
};

}  // namespace rivo
