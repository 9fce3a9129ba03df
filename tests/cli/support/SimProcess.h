#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/support/ChildProcess.h"

namespace rivo::test {

// rivo-sim as a child process: its port directory is <root>/rivo/ports, so a
// program run with XDG_DATA_HOME=<root> finds it as COMn; its record of the
// commands it received is a file; its console is fed through standard input.
class SimProcess {
 public:
  SimProcess(const std::filesystem::path& root, int port, const std::vector<std::string>& extraArgs = {});
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  // Waits until the port's link is published.
  [[nodiscard]] bool Ready(std::chrono::milliseconds limit = std::chrono::seconds(5)) const;
  [[nodiscard]] std::filesystem::path PortDirectory() const;

  // One console line ("unplug", "fault silence on RVP", "flags 2").
  void Console(const std::string& line);
  // Waits until the console has printed `text`.
  [[nodiscard]] bool WaitForConsole(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

  // The commands the unit received, in order, and a fresh start of that list.
  [[nodiscard]] std::vector<std::string> Record() const;
  void ClearRecord();

  // Ends it as an operator would (SIGTERM) and returns what it printed.
  ChildResult Stop();

 private:
  std::filesystem::path root_;
  std::filesystem::path recordPath_;
  int port_ = 0;
  ChildProcess child_;
};

}  // namespace rivo::test
