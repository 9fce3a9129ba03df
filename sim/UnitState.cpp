/*
 * Derives answers from a unit's state or a tube index and changes nothing; TubeLimit(3) gives 0xFF
 * and TubeLimit(4) gives 0xFFFF.
 */
#include "sim/UnitState.h"

#include "sim/CoinChange.h"

namespace rivo::sim {

int InsertedAmount(const UnitState& state) { return CoinTotal(state.insertedCoins); }

bool AutoChangeMatchOff(const UnitState& state) { return (state.configFlags & kAutoChangeMatchOffBit) != 0; }

bool HasRefundTotal(const UnitState& state) { return state.firmwareVersion >= kRefundFirmware; }

int TubeLimit(int tube) { return tube < kAutoTubes ? kAutoTubeLimit : kManualTubeLimit; }

}  // namespace rivo::sim
