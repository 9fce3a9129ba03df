// The full read and the counter refresh: the unit's settings and counters,
// read into the record by the core's series, shown on all three pages.
#include "core/device/UnitReads.h"
#include "window/MainWindow.h"
#include "window/change/ChangePage.h"
#include "window/sales/SalesPage.h"
#include "window/settings/SettingsPage.h"

namespace rivo {

// A line lost during the read leaves zeros that the unit never sent: they are
// not shown, and the reconnect reads everything again.
void MainWindow::ReadAllSettings() {
  FullRead(session_.link, session_.deviceState);
  if (session_.link.LineLost()) return;
  ShowSettings();
}

// Each grid is painted as soon as it is written, before the next is.
void MainWindow::ShowSettings() {
  const DeviceState& state = session_.deviceState;
  salesPage_->ShowPricesCountersAndTotals(state);
  changePage_->ShowTubes(state, salesPage_->TotalsGrid());
  if (!state.autoChangeMatchOff()) {
    for (const ConnectedControl& connectedOnly : ConnectedControls()) {
      if (connectedOnly.needsAutoChangeMatching) connectedOnly.control->setEnabled(true);
    }
  }
  MirrorMaintenancePage();
  salesPage_->SelectOptions(state);
}

void MainWindow::ShowRefreshedCounters() {
  const DeviceState& state = session_.deviceState;
  salesPage_->ShowCountersAndTotals(state);
  changePage_->ShowRefreshedTubes(state, salesPage_->TotalsGrid());
  MirrorMaintenancePage();
}

void MainWindow::MirrorMaintenancePage() {
  settingsPage_->Mirror(salesPage_->Grid(), changePage_->CoinGrid(), salesPage_->TotalsGrid(),
                        session_.deviceState.insertedAmount());
}

}  // namespace rivo
