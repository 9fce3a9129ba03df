#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rivo::test {

// A simulated unit that a script started outside the test program, where the
// test cannot start one of its own (on Windows there are no pseudo-terminals):
// its port number, the file where it records every command it receives, and
// its console, a pipe that takes console lines, with the log of its answers.
//   RIVO_SIM_PORT  the port number the unit answers on (COMn)
//   RIVO_SIM_DIR   a folder holding "record" (the record file), "console"
//                  (the console's pipe) and "log" (the console's output)
class ExternalUnit {
 public:
  // The unit the environment names; without one, `why` says what is missing.
  [[nodiscard]] static std::optional<ExternalUnit> FromEnvironment(std::string& why);

  [[nodiscard]] int Port() const { return port_; }

  // Where the record file ends now; CommandsSince gives what came after.
  [[nodiscard]] std::uintmax_t RecordMark() const;
  [[nodiscard]] std::vector<std::string> CommandsSince(std::uintmax_t mark) const;

  // Gives the console one line and waits until its log shows `answer` after
  // what it held before; false when the answer did not come within 10 s.
  [[nodiscard]] bool Console(const std::string& line, const std::string& answer) const;

 private:
  ExternalUnit(int port, std::filesystem::path dir) : port_(port), dir_(std::move(dir)) {}

  int port_ = 0;
  std::filesystem::path dir_;
};

}  // namespace rivo::test
