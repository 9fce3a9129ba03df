/*
 * Puts typed values into the device state only after the rules accept them; a refusal leaves the
 * state as it was.
 */
#include "core/operations/RecordEntries.h"

#include "core/operations/ReferenceCountRules.h"

namespace rivo {

PriceVerdict EnterPrice(DeviceState& state, int column, std::optional<std::int32_t> typed, PriceUnit unit) {
  if (!IsSalesColumn(column)) return PriceVerdict::NotValid;
  const PriceVerdict verdict = CheckPrice(typed, unit);
  if (verdict == PriceVerdict::Accepted) state.columnPrice()[static_cast<std::size_t>(column - 1)] = *typed;
  return verdict;
}

bool EnterReferenceCount(DeviceState& state, int tube, std::optional<std::int32_t> typed) {
  // IsTube has to come first: the count rule does not check the tube and would treat 9 as a manual
  // one, giving index 8.
  if (!IsTube(tube) || !ReferenceCountAccepted(tube, typed)) return false;
  state.referenceCount()[static_cast<std::size_t>(tube - 1)] = *typed;
  return true;
}

}  // namespace rivo
