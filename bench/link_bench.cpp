// Per-exchange time of Transact against an instant responder on a
// pseudo-terminal, beside the same exchanges done by a plain POSIX
// write/poll/read loop in the same run, the two alternating in small batches.
// The link must add no waiting of its own.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/Batches.h"
#include "core/link/DeviceLink.h"
#include "tests/support/PtyPeer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kExchanges = 200;  // per batch
constexpr int kBatches = 21;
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

// The link opens the port exclusively: each batch opens and closes it, and
// only the exchanges are timed, as in the plain loop.
double TransactMicroseconds(const std::filesystem::path& directory, int& failures) {
  rivo::DeviceLink link{rivo::PortMap(directory, false)};
  if (!link.OpenPort(kPort).Opened()) {
    ++failures;
    return 0;
  }
  const auto start = Clock::now();
  for (int i = 0; i < kExchanges; ++i) {
    if (link.Transact({"RVRC1", 4}).status != rivo::kAccepted) ++failures;
  }
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kExchanges;
}

}  // namespace

int main() {
  rivo::test::TempDir dir;
  rivo::test::PtyPeer peer(dir.Path(), kPort);
  peer.Serve([](const std::string&) { return kReply; });

  int failures = 0;
  const rivo::bench::SideBySide result = rivo::bench::Alternate(
      kBatches, [&] { return TransactMicroseconds(dir.Path(), failures); },
      [&] { return PlainLoopMicroseconds(peer.SlavePath()); });
  const double transact = result.first;
  const double plain = result.second;

  std::printf("batches:                 %d of %d exchanges each, alternating\n", kBatches, kExchanges);
  std::printf("plain write/poll/read:   %.1f us per exchange (median of batches)\n", plain);
  std::printf("Transact:                %.1f us per exchange (median of batches)\n", transact);
  std::printf("ratio Transact / plain:  %.2f (median of the batches' ratios; goal: at most 1.2)\n", result.ratio);
  std::printf("failed exchanges:        %d\n", failures);
  return failures == 0 ? 0 : 1;
}
