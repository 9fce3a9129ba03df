#include "core/link/SerialLinePosix.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "core/link/DeviceLink.h"
#include "core/link/LinkTiming.h"

namespace rivo {
namespace {

using Clock = std::chrono::steady_clock;

// The bits that choose the line's parity scheme (mark and space parity are a
// Linux extension).
#ifdef CMSPAR
inline constexpr tcflag_t kParityScheme = PARENB | PARODD | CMSPAR;
#else
inline constexpr tcflag_t kParityScheme = PARENB | PARODD;
#endif

// One byte on the line: 10 bits at 38,400 bit/s. No byte of a reply can come
// sooner than this after the one before it.
inline constexpr std::chrono::microseconds kByteTime{260};

// Milliseconds left to `deadline`, rounded up so that a wait never ends early
// and spins.
[[nodiscard]] int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

enum class Wait { Ready, TimedOut, Gone };

// Waits for `events` on fd until the deadline. A hang-up, an error or a
// descriptor whose device went away is Gone.
[[nodiscard]] Wait WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd entry{fd, events, 0};
    const int ready = ::poll(&entry, 1, MillisecondsLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return Wait::Gone;
    if (ready == 0) return Wait::TimedOut;
    // Bytes that came before a hang-up are still read first.
    if ((entry.revents & events) != 0) return Wait::Ready;
    return (entry.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 ? Wait::Gone : Wait::TimedOut;
  }
}

// errno values of a read or write that say the device is no longer there.
[[nodiscard]] bool LineGoneError(int error) { return error == EIO || error == ENXIO || error == ENODEV; }

// The name of the group that owns `device`; empty when it cannot be told.
[[nodiscard]] std::string OwningGroup(const std::string& device) {
  struct stat node {};
  if (::stat(device.c_str(), &node) != 0) return {};
  const group* owner = ::getgrgid(node.st_gid);
  return owner != nullptr && owner->gr_name != nullptr ? std::string(owner->gr_name) : std::string();
}

// A failed call that left no errno is still a failure, never an open port.
[[nodiscard]] OpenResult Failed(const std::string& device, int error) {
  OpenResult result{error == 0 ? OpenFailure::Other : OpenFailureFromErrno(error), device, error, {}};
  if (result.failure == OpenFailure::Denied) result.group = OwningGroup(device);
  return result;
}

}  // namespace

// The platform's line: each platform's serial line file defines it.
std::unique_ptr<SerialLine> MakeSystemLine() { return std::make_unique<SerialLinePosix>(); }

SerialLinePosix::~SerialLinePosix() { Close(); }

OpenResult SerialLinePosix::Open(const std::string& device) {
  Close();
  // A port another program holds with TIOCEXCL fails here with EBUSY.
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Failed(device, errno);
  // flock keeps out other programs that lock (and root, whom TIOCEXCL does not
  // stop); TIOCEXCL keeps out every later open that is not root's.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    return Failed(device, error);
  }
  (void)::ioctl(fd, TIOCEXCL);
  fd_ = fd;
  gone_ = false;
  ApplyLineSettings();
  return {OpenFailure::None, device, 0, {}};
}

termios UnitLineSettings(const termios& driver) {
  termios tio = driver;
  const tcflag_t parity = driver.c_cflag & kParityScheme;
  ::cfmakeraw(&tio);
  tio.c_cflag &= ~(CSIZE | CSTOPB | CRTSCTS | kParityScheme);
  tio.c_cflag |= CS8 | CLOCAL | CREAD | parity;
  tio.c_iflag &= ~(INPCK | IXON | IXOFF | IXANY);
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  ::cfsetispeed(&tio, B38400);
  ::cfsetospeed(&tio, B38400);
  return tio;
}

void SerialLinePosix::ApplyLineSettings() {
  termios driver{};
  // Refused settings are not fatal: the port stays open and a later exchange
  // simply gets no valid reply.
  if (::tcgetattr(fd_, &driver) == 0) {
    const termios tio = UnitLineSettings(driver);
    (void)::tcsetattr(fd_, TCSANOW, &tio);
  }
  // Fails with ENOTTY or EINVAL on a pseudo-terminal, which has no modem lines.
  int lines = TIOCM_DTR | TIOCM_RTS;
  (void)::ioctl(fd_, TIOCMBIS, &lines);
  (void)::tcflush(fd_, TCIFLUSH);
}

void SerialLinePosix::Close() {
  if (fd_ < 0) return;
  (void)::ioctl(fd_, TIOCNXCL);
  ::close(fd_);  // also releases the flock
  fd_ = -1;
}

void SerialLinePosix::DiscardInput() {
  if (fd_ < 0) return;
  (void)::tcflush(fd_, TCIFLUSH);
  // Bytes the driver moved in after the flush are read and thrown away too,
  // as many as wait now and no more: a device that never stops sending must
  // not hold the window here. The reads do not wait.
  int waiting = 0;
  if (::ioctl(fd_, FIONREAD, &waiting) != 0) return;
  char scratch[256];
  for (auto left = static_cast<std::size_t>(std::max(waiting, 0)); left > 0;) {
    const ssize_t n = ::read(fd_, scratch, std::min(left, sizeof scratch));
    if (n > 0) {
      left -= static_cast<std::size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
}

void SerialLinePosix::Write(std::string_view bytes) {
  if (fd_ < 0) return;
  // Writes carry no time-out of their own; the bound only keeps a line that
  // stopped taking bytes from holding the window for ever.
  const auto deadline = Clock::now() + kReplyTimeout;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      const Wait wait = WaitFor(fd_, POLLOUT, deadline);
      if (wait == Wait::Ready) continue;
      gone_ = gone_ || wait == Wait::Gone;
      return;
    }
    gone_ = gone_ || (n < 0 && LineGoneError(errno));
    return;  // the line is gone or does not take bytes
  }
}

std::size_t SerialLinePosix::Read(std::span<char> buffer, std::chrono::milliseconds timeout) {
  if (fd_ < 0) return 0;
  const auto deadline = Clock::now() + timeout;
  std::size_t got = 0;
  // With VMIN = VTIME = 0 a read never waits, so poll() does the waiting; a
  // read of 0 bytes after poll() reported input is a hang-up, and EIO or
  // POLLHUP/POLLERR a line that is gone: both end the read with what is in.
  while (got < buffer.size()) {
    const Wait wait = WaitFor(fd_, POLLIN, deadline);
    if (wait != Wait::Ready) {
      gone_ = gone_ || wait == Wait::Gone;
      break;
    }
    const ssize_t n = ::read(fd_, buffer.data() + got, buffer.size() - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
      // The rest of the reply cannot arrive sooner than the line carries it:
      // sleeping meanwhile takes it in one or two reads instead of a wake-up a
      // byte. The sleep ends a byte early and poll() catches the last byte as
      // it comes: a sleep that ended after it would add its lateness to every
      // exchange.
      if (got + 1 < buffer.size()) {
        const auto rest = kByteTime * static_cast<long>(buffer.size() - got - 1);
        std::this_thread::sleep_for(std::min<Clock::duration>(rest, deadline - Clock::now()));
      }
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      gone_ = gone_ || n == 0 || LineGoneError(errno);
      break;
    }
  }
  return got;
}

}  // namespace rivo
