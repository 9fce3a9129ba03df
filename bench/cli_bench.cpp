// rivo-cli read against a simulated unit that takes the line's time for every
// byte (38,400 bit/s), beside the line time of the same bytes and beside the
// same exchanges run in-process through the core. The program itself, from
// its start to its exit, should add little to what the line takes.
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

#include "bench/Batches.h"
#include "core/connection/PortSearch.h"
#include "core/device/Commands.h"
#include "core/device/Exchange.h"
#include "core/device/UnitReads.h"
#include "core/link/DeviceLink.h"
#include "sim/SimTiming.h"
#include "sim/SimServer.h"
#include "tests/cli/support/ChildProcess.h"
#include "tests/support/PtyPeer.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
// The simulated unit, the `--port` argument and the in-process link share this number, so both
// contenders talk to the same unit.
constexpr int kPort = 3;
constexpr int kRunsPerBatch = 3;
// An odd count makes each median one real batch. With 9 batches of 3 runs, each contender does 27
// timed reads.
constexpr int kBatches = 9;

[[nodiscard]] double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The bytes a trace line stands for: an escape (\r, \n, \t, \\, \xHH) is one.
[[nodiscard]] std::size_t ByteCount(const std::string& escaped) {
  std::size_t bytes = 0;
  // The loop header counts one byte per pass, and the body only moves `i` over the rest of an
  // escape. A backslash at the very end has nothing after it and counts as one byte.
  for (std::size_t i = 0; i < escaped.size(); ++i, ++bytes) {
    if (escaped[i] != '\\' || i + 1 >= escaped.size()) continue;
    // For `\x0D`, `i` moves 3 on to the `D` and the loop header steps past it: four characters,
    // one byte. For `\r` it moves 1.
    i += escaped[i + 1] == 'x' ? 3 : 1;
  }
  return bytes;
}

// Every byte sent and received in a trace file.
[[nodiscard]] std::size_t TracedBytes(const std::string& trace) {
  std::istringstream lines(trace);
  std::size_t bytes = 0;
  for (std::string line; std::getline(lines, line);) {
    // The first arrow marks where the bytes begin. A line with neither arrow carries no bytes and
    // is left out.
    const std::size_t arrow = line.find_first_of("<>");
    if (arrow == std::string::npos) continue;
    std::string bytesText = line.substr(arrow + 2);
    // The search runs from the end, so the same words earlier in the line, inside the bytes
    // themselves, are still counted.
    if (const std::size_t status = bytesText.rfind("  status "); status != std::string::npos) bytesText.resize(status);
    bytes += ByteCount(bytesText);
  }
  return bytes;
}

}  // namespace

int main() {
  rivo::test::TempDir dir;
  // This is `rivo/ports` under the directory that the child processes get as `XDG_DATA_HOME`. The
  // in-process link is given the path directly.
  const std::filesystem::path ports = dir.Path() / "rivo" / "ports";
  rivo::sim::SimServer unit(ports, kPort);
  unit.SetPaced(true);
  if (!unit.Start()) {
    std::fprintf(stderr, "cannot start the simulated unit\n");
    return 1;
  }
  const std::vector<std::string> environment{"XDG_DATA_HOME=" + dir.Path().string()};
  int failures = 0;
  // Runs one whole process and waits for its exit, so a caller that times this call also times
  // process start and end. A non-zero exit code adds to `failures` instead of stopping the
  // benchmark.
  auto cli = [&](std::vector<std::string> extra) {
    std::vector<std::string> args{RIVO_CLI_PROGRAM, "read", "--port", std::to_string(kPort)};
    args.insert(args.end(), extra.begin(), extra.end());
    rivo::test::ChildProcess child(dir.Path(), args, environment);
    child.CloseStdin();
    const rivo::test::ChildResult result = child.Wait(30s);
    if (result.exitCode != 0) ++failures;
  };

  const std::filesystem::path trace = dir.Path() / "trace.txt";
  // One extra read before the batches, only to learn the byte count. The timed runs pass no
  // `--trace`, so writing the trace is not in their figures.
  cli({"--trace", trace.string()});
  const std::size_t bytes = TracedBytes(rivo::test::ReadWholeFile(trace));
  const double lineMs = Milliseconds(rivo::sim::kByteTimeOnLine * static_cast<long>(bytes));

  const rivo::bench::SideBySide result = rivo::bench::Alternate(
      kBatches,
      [&] {
        const auto start = Clock::now();
        for (int run = 0; run < kRunsPerBatch; ++run) cli({});
        return Milliseconds(Clock::now() - start) / kRunsPerBatch;
      },
      [&] {
        const auto start = Clock::now();
        for (int run = 0; run < kRunsPerBatch; ++run) {
          // A new link for each run keeps opening the port inside the measured time, as it is for
          // each process of the other contender.
          rivo::DeviceLink link{rivo::PortMap(ports, false)};
          if (!link.OpenPort(kPort).Opened()) ++failures;
          const rivo::Command handshake = rivo::cmd::Handshake();
          // A refused handshake is counted apart from a failed open, so one run can add two to
          // `failures`.
          if (rivo::Exchange(link, handshake).status != rivo::kAccepted) ++failures;
          rivo::DeviceState state;
          static_cast<void>(rivo::ReadVersion(link, state));
          rivo::FullRead(link, state);
        }
        return Milliseconds(Clock::now() - start) / kRunsPerBatch;
      });

  std::printf("batches:                        %d of %d runs each, alternating\n", kBatches, kRunsPerBatch);
  std::printf("bytes on the line per read:     %zu (handshake, version, full read)\n", bytes);
  std::printf("line time of those bytes:       %.1f ms at 38,400 bit/s\n", lineMs);
  std::printf("rivo-cli read, start to exit:   %.1f ms (median of batches)\n", result.first);
  std::printf("same exchanges in-process:      %.1f ms (median of batches)\n", result.second);
  // This divides a median by one computed figure: 420 ms against a line time of 400 ms prints
  // 1.05. The next ratio is instead the median of ratios taken batch by batch.
  std::printf("ratio rivo-cli / line time:     %.2f (goal: at most 1.1)\n", result.first / lineMs);
  std::printf("ratio rivo-cli / in-process:    %.2f (median of the batches' ratios)\n", result.ratio);
  std::printf("failed runs:                    %d\n", failures);
  // Only failed runs decide the exit code; missing the printed goal does not.
  return failures == 0 ? 0 : 1;
}
