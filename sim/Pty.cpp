/*
 * Opens a pseudo-terminal pair and sets it up as a raw serial line. Open works on local
 * descriptors and stores them only once every step has succeeded, so a failure leaves the object
 * closed.
 */
#include "sim/Pty.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>

#include <array>

namespace rivo::sim {

bool Pty::Open() {
  Close();
  UniqueFd master(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (!master.Valid() || ::grantpt(master.Get()) != 0 || ::unlockpt(master.Get()) != 0) return false;
  std::array<char, 128> name{};
  if (::ptsname_r(master.Get(), name.data(), name.size()) != 0) return false;
  UniqueFd slave(::open(name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (!slave.Valid()) return false;

  termios tio{};
  if (::tcgetattr(slave.Get(), &tio) != 0) return false;
  ::cfmakeraw(&tio);
  // CLOCAL ignores modem control lines; CREAD enables receiving.
  tio.c_cflag |= CLOCAL | CREAD;
  ::cfsetispeed(&tio, B38400);
  ::cfsetospeed(&tio, B38400);
  if (::tcsetattr(slave.Get(), TCSANOW, &tio) != 0) return false;

  // The server reads the master until nothing is left; a blocking read would hang there.
  const int flags = ::fcntl(master.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(master.Get(), F_SETFL, flags | O_NONBLOCK) != 0) return false;

  master_ = std::move(master);
  slave_ = std::move(slave);
  slavePath_ = name.data();
  return true;
}

void Pty::Close() {
  master_.Reset();
  slave_.Reset();
  slavePath_.clear();
}

}  // namespace rivo::sim
