// rivo-cli watch against a simulated unit for a while, its resident memory
// sampled as the exchanges add up. Whatever the program keeps per exchange
// shows as growth; a watch that keeps nothing per exchange stays flat after
// its first moments.
//
//   cli_watch_soak [SECONDS [INTERVAL_MS [SAMPLE_SECONDS [PROGRAM]]]]
//   default 120 s, 10 ms, every 10 s, the rivo-cli of this build; another
//   PROGRAM (an older build's rivo-cli) compares the two.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "sim/SimServer.h"
#include "tests/cli/support/ChildProcess.h"
#include "tests/support/PtyPeer.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
constexpr int kPort = 3;

// The resident set of a process in kB, from /proc (0 when it cannot be read).
[[nodiscard]] long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

[[nodiscard]] long Argument(int argc, char** argv, int index, long otherwise) {
  return argc > index ? std::atol(argv[index]) : otherwise;
}

}  // namespace

int main(int argc, char** argv) {
  const long seconds = Argument(argc, argv, 1, 120);
  const long intervalMs = Argument(argc, argv, 2, 10);
  const long sampleSeconds = std::max(1L, Argument(argc, argv, 3, 10));
  const std::string program = argc > 4 ? argv[4] : RIVO_CLI_PROGRAM;

  rivo::test::TempDir dir;
  rivo::sim::SimServer unit(dir.Path() / "rivo" / "ports", kPort);
  std::atomic<long> exchanges{0};
  unit.SetTrace([&](const std::string&, const std::string&) { ++exchanges; });
  if (!unit.Start()) {
    std::fprintf(stderr, "cannot start the simulated unit\n");
    return 1;
  }
  rivo::test::ChildProcess watch(
      dir.Path(),
      {program, "watch", "--port", std::to_string(kPort), "--interval", std::to_string(intervalMs)},
      {"XDG_DATA_HOME=" + dir.Path().string()});
  watch.CloseStdin();

  std::printf("%s watch --interval %ld for %ld s, resident memory every %ld s\n", program.c_str(), intervalMs,
              seconds, sampleSeconds);
  std::printf("%8s %12s %10s\n", "seconds", "exchanges", "RSS kB");
  const auto start = Clock::now();
  long firstKb = 0;
  long firstExchanges = 0;
  long lastKb = 0;
  long peakKb = 0;
  for (long sample = 1; sample * sampleSeconds <= seconds; ++sample) {
    std::this_thread::sleep_until(start + std::chrono::seconds(sample * sampleSeconds));
    unit.ClearRecord();  // the simulated unit's own record, in this process
    const long kb = ResidentKb(watch.Pid());
    const long count = exchanges.load();
    std::printf("%8ld %12ld %10ld\n", sample * sampleSeconds, count, kb);
    std::fflush(stdout);
    if (sample == 1) {
      firstKb = kb;
      firstExchanges = count;
    }
    lastKb = kb;
    peakKb = std::max(peakKb, kb);
  }
  watch.Signal(SIGTERM);
  const rivo::test::ChildResult result = watch.Wait(10s);

  const long counted = exchanges.load() - firstExchanges;
  std::printf("growth after the first sample: %ld kB over %ld exchanges", lastKb - firstKb, counted);
  if (counted > 0) std::printf(" (%.1f bytes an exchange)", 1024.0 * static_cast<double>(lastKb - firstKb) / counted);
  std::printf("\npeak RSS: %ld kB; watch ended with exit code %d\n", peakKb, result.exitCode);
  return result.exitCode == 0 ? 0 : 1;
}
