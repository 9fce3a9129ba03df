/*
 * Runs the simulator as a ChildProcess: console lines go in through its standard input, its
 * replies are read from the output file, and the commands it received from the record file. Ready
 * should succeed before a client looks for the port. The record's name carries the port number, so
 * units on different ports can share one root.
 */
#include "tests/cli/support/SimProcess.h"

#include <signal.h>

#include <sstream>
#include <thread>

namespace rivo::test {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> SimArgs(const std::filesystem::path& root, int port, const std::filesystem::path& record,
                                 const std::vector<std::string>& extraArgs) {
  std::vector<std::string> args{RIVO_SIM_PROGRAM, "--dir", (root / "rivo" / "ports").string(),
                                "--port", std::to_string(port), "--record", record.string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  return args;
}

}  // namespace

// child_ is declared last in the class, so recordPath_ is already built when SimArgs reads it; the
// member order has to stay that way.
SimProcess::SimProcess(const std::filesystem::path& root, int port, const std::vector<std::string>& extraArgs)
    : root_(root),
      recordPath_(root / ("record-com" + std::to_string(port) + ".txt")),
      port_(port),
      child_(root, SimArgs(root, port, recordPath_, extraArgs)) {}

// Harmless after an explicit Stop, since the child's process id is gone by then.
SimProcess::~SimProcess() { (void)Stop(); }

std::filesystem::path SimProcess::PortDirectory() const { return root_ / "rivo" / "ports"; }

bool SimProcess::Ready(std::chrono::milliseconds limit) const {
  const std::filesystem::path link = PortDirectory() / ("com" + std::to_string(port_));
  const auto end = std::chrono::steady_clock::now() + limit;
  // With an error code is_symlink returns false instead of throwing while the path cannot be
  // examined.
  std::error_code error;
  while (std::chrono::steady_clock::now() < end) {
    if (std::filesystem::is_symlink(link, error)) return true;
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

void SimProcess::Console(const std::string& line) { child_.WriteStdin(line + "\n"); }

bool SimProcess::WaitForConsole(const std::string& text, std::chrono::milliseconds limit) const {
  return child_.WaitForOutput(text, limit);
}

std::vector<std::string> SimProcess::Record() const {
  std::vector<std::string> lines;
  std::istringstream text(ReadWholeFile(recordPath_));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

void SimProcess::ClearRecord() {
  std::error_code error;
  std::filesystem::resize_file(recordPath_, 0, error);
}

ChildResult SimProcess::Stop() {
  child_.Signal(SIGTERM);
  // A simulator that ignores SIGTERM for 5 s is killed by Wait and reported with -1.
  return child_.Wait(5s);
}

}  // namespace rivo::test
