/*
 * Reads a unit's settings one query after another into a single device state, giving up at the
 * first reply that is not valid.
 */
#include "core/settings/SettingsReads.h"

#include <algorithm>

#include "core/device/ValidReads.h"

namespace rivo {

ValidRead<DeviceState> ReadSettings(CheckedSeries& series) {
  DeviceState state;
  const ValidRead<std::int32_t> flags = ReadSingle(series, cmd::ConfigFlags());
  // Returning the failed read's end drops the partly filled state, so a caller never compares
  // against slots that were not read.
  if (!flags.Valid()) return flags.End();
  state.configFlags() = flags.Value();
  for (int column = 1; column <= kColumnCount; ++column) {
    const ValidRead<std::int32_t> price = ReadSingle(series, cmd::ReadPrice(column));
    if (!price.Valid()) return price.End();
    // Commands number columns from 1, the state's slots from 0.
    state.columnPrice()[static_cast<std::size_t>(column - 1)] = price.Value();
  }
  const ValidRead<SalesOptionValues> options = ReadSalesOptions(series);
  if (!options.Valid()) return options.End();
  std::ranges::copy(options.Value(), state.salesOption().begin());
  const ValidRead<TubeLayout> references = ReadTubes(series, cmd::ReferenceCounts());
  if (!references.Valid()) return references.End();
  std::ranges::copy(references.Value(), state.referenceCount().begin());
  return state;
}

}  // namespace rivo
