// Per-exchange time of Transact against an instant responder on a
// pseudo-terminal, beside the same exchanges done by a plain POSIX
// write/poll/read loop in the same run. The link must add no waiting of its own.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "link/DeviceLink.h"
#include "tests/support/PtyPeer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kExchanges = 3000;
constexpr int kPort = 3;
const std::string kReply = "OK   :0001\r";

double PlainLoopMicroseconds(const std::string& device) {
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  termios tio{};
  ::tcgetattr(fd, &tio);
  ::cfmakeraw(&tio);
  ::tcsetattr(fd, TCSANOW, &tio);
  char buffer[64];
  const auto start = Clock::now();
  for (int i = 0; i < kExchanges; ++i) {
    (void)::write(fd, "RVRC1\r", 6);
    std::size_t got = 0;
    while (got < kReply.size()) {
      pollfd entry{fd, POLLIN, 0};
      if (::poll(&entry, 1, 750) <= 0) break;
      const ssize_t n = ::read(fd, buffer + got, sizeof buffer - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
  }
  const auto took = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  ::close(fd);
  return took / kExchanges;
}

double TransactMicroseconds(rivo::DeviceLink& link, int& failures) {
  const auto start = Clock::now();
  for (int i = 0; i < kExchanges; ++i) {
    if (link.Transact("RVRC1", 4).status != rivo::kAccepted) ++failures;
  }
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kExchanges;
}

}  // namespace

int main() {
  rivo::test::TempDir dir;
  rivo::test::PtyPeer peer(dir.Path(), kPort);
  peer.Serve([](const std::string&) { return kReply; });

  // Two rounds each, alternating, and the better of each: the first round also
  // warms the responder's thread and the caches.
  double plain = 1e9;
  double transact = 1e9;
  int failures = 0;
  for (int round = 0; round < 2; ++round) {
    plain = std::min(plain, PlainLoopMicroseconds(peer.SlavePath()));
    rivo::DeviceLink link{rivo::PortMap(dir.Path(), false)};
    link.OpenPort(kPort);
    if (!link.IsOpen()) {
      std::fprintf(stderr, "could not open the pseudo-terminal\n");
      return 1;
    }
    transact = std::min(transact, TransactMicroseconds(link, failures));
  }

  std::printf("exchanges:               %d\n", kExchanges);
  std::printf("plain write/poll/read:   %.1f us per exchange\n", plain);
  std::printf("Transact:                %.1f us per exchange\n", transact);
  std::printf("ratio Transact / plain:  %.2f (goal: at most 1.2)\n", transact / plain);
  std::printf("failed exchanges:        %d\n", failures);
  return failures == 0 ? 0 : 1;
}
