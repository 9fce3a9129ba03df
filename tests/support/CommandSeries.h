#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace rivo::test {

// Commands as the simulated unit records them, without CR.
using CommandSeries = std::vector<std::string>;

// The pieces one after another.
[[nodiscard]] inline CommandSeries Join(std::initializer_list<CommandSeries> pieces) {
  CommandSeries all;
  for (const CommandSeries& piece : pieces) all.insert(all.end(), piece.begin(), piece.end());
  return all;
}

// The full read of a unit. From firmware 200 on it reads the refund total
// too ("RVREB").
[[nodiscard]] inline CommandSeries FullReadSeries(bool withRefunds) {
  CommandSeries read{"RVQ",   "RVRP1", "RVRP2", "RVRP3", "RVRP4", "RVRC1", "RVRC2",
                     "RVRC3", "RVRC4", "RVRO1", "RVRO2", "RVRO3", "RVREA"};
  if (withRefunds) read.push_back("RVREB");
  read.insert(read.end(), {"RVREC", "RVMN", "RVMS", "RVMX", "RVC"});
  return read;
}

// The full read of a unit from firmware 200 on, "RVREB" included.
inline const CommandSeries kFullReadSeries = FullReadSeries(true);

// What a settings file is compared with: whether automatic change matching is
// used, the prices, the sales options and the reference counts.
inline const CommandSeries kSettingsReadSeries{"RVQ",   "RVRP1", "RVRP2", "RVRP3", "RVRP4",
                                               "RVRO1", "RVRO2", "RVRO3", "RVMS"};

// The handshakes ("RV") sent while the unit restarts: how many depends on
// timing, so a run of them counts as one. The first `opening` commands (a
// program's own handshake) are kept as they are, so that a doubled opening
// handshake still shows.
[[nodiscard]] inline CommandSeries WithRestartPollsAsOne(const CommandSeries& record, std::size_t opening = 0) {
  CommandSeries folded;
  for (const std::string& command : record) {
    if (command == "RV" && folded.size() > opening && folded.back() == "RV") continue;
    folded.push_back(command);
  }
  return folded;
}

}  // namespace rivo::test
