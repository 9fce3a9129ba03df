// rivo-cli log beside rivo-cli read for the same simulated unit, which takes
// the line's time for every byte (38,400 bit/s): what keeping the reading in
// the ledger (an SQLite file, one transaction with full sync) adds to the
// read. Batches alternate so that load from elsewhere falls on both alike.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/Batches.h"
#include "sim/SimServer.h"
#include "tests/cli/support/ChildProcess.h"
#include "tests/support/PtyPeer.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
constexpr int kPort = 3;
constexpr int kRunsPerBatch = 3;
constexpr int kBatches = 9;

[[nodiscard]] double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main() {
  rivo::test::TempDir dir;
  const std::filesystem::path ports = dir.Path() / "rivo" / "ports";
  rivo::sim::SimServer unit(ports, kPort);
  unit.SetPaced(true);
  if (!unit.Start()) {
    std::fprintf(stderr, "cannot start the simulated unit\n");
    return 1;
  }
  const std::vector<std::string> environment{"XDG_DATA_HOME=" + dir.Path().string()};
  const std::string ledger = (dir.Path() / "ledger.sqlite").string();
  int failures = 0;
  auto timed = [&](const std::vector<std::string>& args) {
    const auto start = Clock::now();
    for (int run = 0; run < kRunsPerBatch; ++run) {
      rivo::test::ChildProcess child(dir.Path(), args, environment);
      child.CloseStdin();
      if (child.Wait(30s).exitCode != 0) ++failures;
    }
    return Milliseconds(Clock::now() - start) / kRunsPerBatch;
  };
  const std::vector<std::string> log{RIVO_CLI_PROGRAM, "log", "--port", std::to_string(kPort), "--ledger", ledger};
  const std::vector<std::string> read{RIVO_CLI_PROGRAM, "read", "--port", std::to_string(kPort)};
  static_cast<void>(timed(log));  // the ledger made before the batches

  const rivo::bench::SideBySide result = rivo::bench::Alternate(kBatches, [&] { return timed(log); },
                                                                [&] { return timed(read); });
  std::printf("batches:                    %d of %d runs each, alternating\n", kBatches, kRunsPerBatch);
  std::printf("rivo-cli log, start to exit:  %.1f ms (median of batches)\n", result.first);
  std::printf("rivo-cli read, start to exit: %.1f ms (median of batches)\n", result.second);
  std::printf("ratio log / read:           %.3f (median of the batches' ratios; goal: at most 1.05)\n", result.ratio);
  std::printf("failed runs:                %d\n", failures);
  return failures == 0 ? 0 : 1;
}
