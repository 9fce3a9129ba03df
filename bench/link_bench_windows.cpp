// Per-exchange time of Transact on a Windows COM port against a unit that
// answers at once (the simulated unit, started outside this program by
// scripts/test-windows.sh --bench), beside the same exchanges done by a plain
// WriteFile/ReadFile loop on the same port. The two alternate in small
// batches and each figure is the median of its batches, so that load from
// elsewhere on the machine falls on both alike.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/link/DeviceLink.h"
#include "core/link/NumberText.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBatches = 21;
constexpr int kExchangesPerBatch = 100;
constexpr char kCommand[] = "RVRC1";
constexpr int kPayload = 4;
constexpr DWORD kReplyBytes = kPayload + 7;

[[nodiscard]] double MicrosecondsPerExchange(Clock::duration took) {
  return std::chrono::duration<double, std::micro>(took).count() / kExchangesPerBatch;
}

[[nodiscard]] double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// One batch through the bare calls: the port opened with no sharing, reads
// that end on the last byte or after 750 ms, nothing else.
[[nodiscard]] double PlainBatch(int port, int& failures) {
  const std::string name = rivo::WindowsDeviceName(port);
  const HANDLE handle = ::CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    failures += kExchangesPerBatch;
    return 0;
  }
  COMMTIMEOUTS timeouts{};
  timeouts.ReadTotalTimeoutConstant = 750;
  ::SetCommTimeouts(handle, &timeouts);
  const std::string framed = std::string(kCommand) + "\r";
  char reply[64];
  const auto start = Clock::now();
  for (int i = 0; i < kExchangesPerBatch; ++i) {
    DWORD written = 0;
    DWORD got = 0;
    ::WriteFile(handle, framed.data(), static_cast<DWORD>(framed.size()), &written, nullptr);
    if (!::ReadFile(handle, reply, kReplyBytes, &got, nullptr) || got != kReplyBytes) ++failures;
  }
  const auto took = Clock::now() - start;
  ::CloseHandle(handle);
  return MicrosecondsPerExchange(took);
}

[[nodiscard]] double TransactBatch(int port, int& failures) {
  rivo::DeviceLink link{rivo::PortMap({}, false)};
  if (!link.OpenPort(port).Opened()) {
    failures += kExchangesPerBatch;
    return 0;
  }
  const auto start = Clock::now();
  for (int i = 0; i < kExchangesPerBatch; ++i) {
    if (link.Transact({kCommand, kPayload}).status != rivo::kAccepted) ++failures;
  }
  return MicrosecondsPerExchange(Clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
  const char* given = argc > 1 ? argv[1] : std::getenv("RIVO_SIM_PORT");
  const std::optional<std::int32_t> port = given != nullptr ? rivo::ParseDecimalInteger(given) : std::nullopt;
  if (!port || *port < 1) {
    std::fprintf(stderr, "usage: link_bench PORT (a unit answering on COM<PORT>)\n");
    return 2;
  }

  std::vector<double> plain;
  std::vector<double> transact;
  int failures = 0;
  for (int batch = 0; batch < kBatches; ++batch) {
    plain.push_back(PlainBatch(*port, failures));
    transact.push_back(TransactBatch(*port, failures));
  }

  const double plainMedian = Median(plain);
  const double transactMedian = Median(transact);
  std::printf("port:                         COM%d\n", *port);
  std::printf("exchanges:                    %d batches of %d, alternating\n", kBatches, kExchangesPerBatch);
  std::printf("plain WriteFile/ReadFile:     %.1f us per exchange (median of batches)\n", plainMedian);
  std::printf("Transact:                     %.1f us per exchange (median of batches)\n", transactMedian);
  std::printf("ratio Transact / plain:       %.2f\n", transactMedian / plainMedian);
  std::printf("failed exchanges:             %d\n", failures);
  return failures == 0 ? 0 : 1;
}
