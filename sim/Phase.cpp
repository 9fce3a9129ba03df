/*
 * Gives each phase its lower-case display text, and "?" for a value outside the enum.
 */
#include "sim/Phase.h"

namespace rivo::sim {

const char* PhaseName(Phase phase) {
  switch (phase) {
    case Phase::Ready: return "ready";
    case Phase::Restarting: return "restarting";
    case Phase::Settling: return "settling";
    case Phase::ChangeMatching: return "change matching";
  }
  return "?";
}

}  // namespace rivo::sim
