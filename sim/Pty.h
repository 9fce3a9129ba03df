#pragma once

#include <string>

#include "sim/UniqueFd.h"

namespace rivo::sim {

// A pseudo-terminal standing in for the unit's end of the serial line. The
// utility opens the slave side; the simulator reads and writes the master.
// The simulator keeps a slave descriptor of its own: without one, the master
// reads EIO whenever the utility has the port closed.
class Pty {
 public:
  // A fresh pair, raw (a new terminal would echo the commands back),
  // 38,400 bit/s, master non-blocking. False when the system has none to give.
  [[nodiscard]] bool Open();
  void Close();

  [[nodiscard]] bool IsOpen() const { return master_.Valid(); }
  [[nodiscard]] int Master() const { return master_.Get(); }
  [[nodiscard]] const std::string& SlavePath() const { return slavePath_; }

 private:
  UniqueFd master_;
  UniqueFd slave_;
  std::string slavePath_;
};

}  // namespace rivo::sim
