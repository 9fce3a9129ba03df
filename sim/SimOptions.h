#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sim/SimTiming.h"

namespace rivo::sim {

// The command line of rivo-sim.
struct SimOptions {
  int port = 3;
  std::filesystem::path directory;  // empty: the program's default port directory
  int firmwareVersion = 200;
  // The bytes the version text begins with, before "verX.YZ"; none: the
  // unit's own name.
  std::optional<std::string> versionText;
  bool paced = false;
  bool demo = false;
  bool trace = false;
  std::chrono::milliseconds restart = kRestartBusyTime;
  std::chrono::milliseconds settle = kAfterSaleBusyTime;
  std::filesystem::path recordFile;  // empty: no record file
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  SimOptions options;
  std::string error;  // empty when the line was good
};

// `args` without the program's name.
[[nodiscard]] ParsedOptions ParseOptions(const std::vector<std::string>& args);

[[nodiscard]] std::string Usage();

// "rivo-sim <version>" and a line feed, for --version.
[[nodiscard]] std::string VersionLine();

}  // namespace rivo::sim
