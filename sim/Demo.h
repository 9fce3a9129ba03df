#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "sim/UnitModel.h"

namespace rivo::sim {

struct DemoStep {
  std::chrono::milliseconds pause;  // until the next step
  std::string said;                 // what happened, for the console; may be empty
};

// The built-in scenario of a unit that sells: a customer chooses a column,
// puts in coins one by one (the exact price or 500 yen coins), and buys; now
// and then one changes their mind and takes a refund. While the unit is busy
// (restarting, settling, change matching) the customer waits.
class DemoScript {
 public:
  explicit DemoScript(std::uint32_t seed = 20);

  DemoStep Next(UnitModel& unit, UnitModel::Clock::time_point now);

 private:
  enum class Stage { Choose, Insert, Decide };

  DemoStep Choose(const UnitState& state);
  DemoStep Decide(UnitModel& unit, UnitModel::Clock::time_point now);

  std::mt19937 random_;
  Stage stage_ = Stage::Choose;
  int column_ = 1;
  std::vector<int> coins_;  // still to go in
  int customers_ = 0;
};

}  // namespace rivo::sim
