#pragma once

namespace rivo::sim {

// What the unit is doing; every phase but Ready shows in the reply header.
enum class Phase {
  Ready,           // "OK   :"
  Restarting,      // "RBUSY:" to everything
  Settling,        // "BBUSY:": paying out change or a refund, storing coins
  ChangeMatching,  // "EBUSY:" from "RVER" until "RVEQ"
};

[[nodiscard]] const char* PhaseName(Phase phase);

}  // namespace rivo::sim
