#pragma once

#include "core/device/UnitReads.h"
#include "sim/SimServer.h"
#include "window/MainWindowTestView.h"

namespace rivo::test {

// The counters are refreshed by the poll tick, every fifth one: runs ticks as
// the timer does up to that one, the unit's record cleared before it, so that
// the record then holds the refreshing tick alone. The timer stays off.
inline void RunRefreshingTick(const MainWindow::TestView& view, sim::SimServer& unit) {
  while (view.PollTickCount() < kTicksPerRefresh - 1) view.RunPollTick();
  unit.ClearRecord();
  view.RunPollTick();
}

}  // namespace rivo::test
