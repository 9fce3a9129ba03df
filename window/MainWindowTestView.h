#pragma once

#include <QTimer>
#include <string>

#include "window/MainWindow.h"
#include "window/change/ChangePage.h"
#include "window/iopanel/PortPanel.h"
#include "window/sales/SalesPage.h"
#include "window/settings/SettingsPage.h"
#include "window/widgets/PageTabs.h"

namespace rivo {

// What tests, the screenshot tool and the benchmarks reach of the window and
// its parts: their controls, the state the handlers share, and the few actions
// they drive without a mouse. The program itself never uses it. Known as
// MainWindow::TestView.
class WindowTestView {
 public:
  explicit WindowTestView(MainWindow& window) : window_(&window) {}

  // ---- controls, in their order on screen (docs/window.md) ----
  [[nodiscard]] QFrame* TopPanel() const { return window_->topPanel_; }
  [[nodiscard]] QPushButton* ConnectButton() const { return window_->connectButton_; }
  [[nodiscard]] QLineEdit* ConnectionStatus() const { return window_->connectionStatus_; }
  [[nodiscard]] QLabel* PowerOnHint() const { return window_->powerOnHint_; }
  [[nodiscard]] QTabWidget* Pages() const { return window_->pages_; }
  [[nodiscard]] QWidget* SalesPage() const { return window_->salesPage_; }
  [[nodiscard]] QWidget* ChangePage() const { return window_->changePage_; }
  [[nodiscard]] QWidget* SettingsPage() const { return window_->settingsPage_; }
  // The sales page.
  [[nodiscard]] StringGrid* SalesGrid() const { return Sales().grid_; }
  [[nodiscard]] QGroupBox* SalesOptionsBox() const { return Sales().optionsBox_; }
  [[nodiscard]] QLabel* RepeatSalesLabel() const { return Sales().repeatSalesLabel_; }
  [[nodiscard]] QComboBox* RepeatSalesBox() const { return Sales().repeatSalesBox_; }
  [[nodiscard]] QLabel* RepeatSalesAllowedLabel() const { return Sales().repeatSalesAllowedLabel_; }
  [[nodiscard]] QLabel* PriceStepLabel() const { return Sales().priceStepLabel_; }
  [[nodiscard]] QComboBox* PriceStepBox() const { return Sales().priceStepBox_; }
  [[nodiscard]] QLabel* BuzzerLabel() const { return Sales().buzzerLabel_; }
  [[nodiscard]] QComboBox* BuzzerBox() const { return Sales().buzzerBox_; }
  [[nodiscard]] QPushButton* SendSalesOptionsButton() const { return Sales().sendOptionsButton_; }
  [[nodiscard]] StringGrid* SalesTotalsGrid() const { return Sales().totalsGrid_; }
  // The change page.
  [[nodiscard]] StringGrid* CoinGrid() const { return Change().coinGrid_; }
  [[nodiscard]] QPushButton* SendReferenceCountsButton() const { return Change().sendReferenceCountsButton_; }
  [[nodiscard]] QLabel* AutoChangeMatchOffNote() const { return Change().autoChangeMatchOffNote_; }
  [[nodiscard]] StringGrid* ChangeTotalsGrid() const { return Change().totalsGrid_; }
  [[nodiscard]] QPushButton* ChangeMatchingButton() const { return Change().changeMatchingButton_; }
  // The settings page.
  [[nodiscard]] StringGrid* PriceMirrorGrid() const { return Settings().priceMirrorGrid_; }
  [[nodiscard]] StringGrid* CounterMirrorGrid() const { return Settings().counterMirrorGrid_; }
  [[nodiscard]] QPushButton* CounterClearButton() const { return Settings().counterClearButton_; }
  [[nodiscard]] QLineEdit* UnitVersion() const { return Settings().unitVersion_; }
  // The I/O port panel on it.
  [[nodiscard]] QGroupBox* IoPanelBox() const { return Panel().modeGroup_; }
  [[nodiscard]] QComboBox* PanelModeBox() const { return Panel().modeBox_; }
  [[nodiscard]] QFrame* IoPanelFrame() const { return &Panel(); }
  [[nodiscard]] ImageView* IoPanelView() const { return Panel().view_; }
  // Along the bottom, and the poll's pace.
  [[nodiscard]] QStatusBar* StatusLine() const { return window_->statusLine_; }
  [[nodiscard]] QTimer* PollTimer() const { return window_->pollTimer_; }

  // ---- state ----
  [[nodiscard]] bool Connected() const { return window_->session_.connected; }
  [[nodiscard]] int PollTickCount() const { return window_->pollTickCount_; }
  [[nodiscard]] rivo::DeviceState& DeviceState() const { return window_->session_.deviceState; }
  [[nodiscard]] rivo::PortImage& PortImage() const { return Panel().portImage_; }
  [[nodiscard]] const LampPictures& Lamps() const { return Panel().lamps_; }
  [[nodiscard]] DeviceLink& Link() const { return window_->session_.link; }
  [[nodiscard]] bool ManualMode() const { return Panel().ManualMode(); }
  [[nodiscard]] bool PortOpen() const { return window_->session_.link.IsOpen(); }

  // ---- actions, as their events would run them ----
  void ToggleConnection() const { window_->ToggleConnection(); }
  void EditPrice(int col, int row) const { Sales().EditPrice(col, row); }
  void EditReferenceCount(int col, int row) const { Change().EditReferenceCount(col, row); }
  void ApplyPanelMode() const { Panel().ApplyMode(); }
  // One poll tick, as the timer runs it; the timer stays off afterwards, so
  // the next tick is the caller's.
  void RunPollTick() const {
    window_->OnPollTick();
    window_->pollTimer_->stop();
  }
  // ---- and steps of a connect, on their own ----
  // The link to the unit opened on its port, as the search leaves it.
  void OpenPort(int portNumber) const { window_->session_.link.OpenPort(portNumber); }
  void ReadAllSettings() const { window_->ReadAllSettings(); }

 private:
  [[nodiscard]] rivo::SalesPage& Sales() const { return *window_->salesPage_; }
  [[nodiscard]] rivo::ChangePage& Change() const { return *window_->changePage_; }
  [[nodiscard]] rivo::SettingsPage& Settings() const { return *window_->settingsPage_; }
  [[nodiscard]] PortPanel& Panel() const { return *Settings().portPanel_; }

  MainWindow* window_;
};

}  // namespace rivo
