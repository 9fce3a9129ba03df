#pragma once

#include <string>

#include "window/MainWindow.h"

namespace rivo {

// What tests, the screenshot tool and the benchmarks reach of the window: its
// controls, the state its handlers share, and the few actions they drive
// without a mouse. The program itself never uses it.
class MainWindow::TestView {
 public:
  explicit TestView(MainWindow& window) : window_(&window) {}

  // ---- controls, in their order on screen (docs/window.md) ----
  [[nodiscard]] QFrame* TopPanel() const { return window_->topPanel_; }
  [[nodiscard]] QPushButton* ConnectButton() const { return window_->connectButton_; }
  [[nodiscard]] QLineEdit* ConnectionStatus() const { return window_->connectionStatus_; }
  [[nodiscard]] QLabel* PowerOnHint() const { return window_->powerOnHint_; }
  [[nodiscard]] QTabWidget* Pages() const { return window_->pages_; }
  [[nodiscard]] QWidget* SalesPage() const { return window_->salesPage_; }
  [[nodiscard]] QWidget* ChangePage() const { return window_->changePage_; }
  [[nodiscard]] QWidget* SettingsPage() const { return window_->settingsPage_; }
  [[nodiscard]] StringGrid* SalesGrid() const { return window_->salesGrid_; }
  [[nodiscard]] QGroupBox* SalesOptionsBox() const { return window_->salesOptionsBox_; }
  [[nodiscard]] QLabel* RepeatSalesLabel() const { return window_->repeatSalesLabel_; }
  [[nodiscard]] QComboBox* RepeatSalesBox() const { return window_->repeatSalesBox_; }
  [[nodiscard]] QLabel* RepeatSalesAllowedLabel() const { return window_->repeatSalesAllowedLabel_; }
  [[nodiscard]] QLabel* PriceStepLabel() const { return window_->priceStepLabel_; }
  [[nodiscard]] QComboBox* PriceStepBox() const { return window_->priceStepBox_; }
  [[nodiscard]] QLabel* BuzzerLabel() const { return window_->buzzerLabel_; }
  [[nodiscard]] QComboBox* BuzzerBox() const { return window_->buzzerBox_; }
  [[nodiscard]] QPushButton* SendSalesOptionsButton() const { return window_->sendSalesOptionsButton_; }
  [[nodiscard]] StringGrid* SalesTotalsGrid() const { return window_->salesTotalsGrid_; }
  [[nodiscard]] StringGrid* CoinGrid() const { return window_->coinGrid_; }
  [[nodiscard]] QPushButton* SendReferenceCountsButton() const { return window_->sendReferenceCountsButton_; }
  [[nodiscard]] QLabel* AutoChangeMatchOffNote() const { return window_->autoChangeMatchOffNote_; }
  [[nodiscard]] StringGrid* ChangeTotalsGrid() const { return window_->changeTotalsGrid_; }
  [[nodiscard]] QPushButton* ChangeMatchingButton() const { return window_->changeMatchingButton_; }
  [[nodiscard]] StringGrid* PriceMirrorGrid() const { return window_->priceMirrorGrid_; }
  [[nodiscard]] StringGrid* CounterMirrorGrid() const { return window_->counterMirrorGrid_; }
  [[nodiscard]] QPushButton* CounterClearButton() const { return window_->counterClearButton_; }
  [[nodiscard]] QLineEdit* UnitVersion() const { return window_->unitVersion_; }
  [[nodiscard]] QGroupBox* IoPanelBox() const { return window_->ioPanelBox_; }
  [[nodiscard]] QComboBox* PanelModeBox() const { return window_->panelModeBox_; }
  [[nodiscard]] QFrame* IoPanelFrame() const { return window_->ioPanelFrame_; }
  [[nodiscard]] ImageView* IoPanelView() const { return window_->ioPanelView_; }
  [[nodiscard]] QStatusBar* StatusLine() const { return window_->statusLine_; }
  [[nodiscard]] QTimer* PollTimer() const { return window_->pollTimer_; }

  // ---- state ----
  [[nodiscard]] bool Connected() const { return window_->connected_; }
  [[nodiscard]] int PollTickCount() const { return window_->pollTickCount_; }
  [[nodiscard]] rivo::DeviceState& DeviceState() const { return window_->deviceState_; }
  [[nodiscard]] rivo::PortImage& PortImage() const { return window_->portImage_; }
  [[nodiscard]] const LampPictures& Lamps() const { return window_->lamps_; }
  [[nodiscard]] const DeviceLink& Link() const { return window_->link_; }
  [[nodiscard]] bool ManualMode() const { return window_->ManualMode(); }
  [[nodiscard]] bool PortOpen() const { return window_->PortOpen(); }

  // ---- actions, as their events would run them ----
  void ToggleConnection() const { window_->ToggleConnection(); }
  void EditPrice(int col, int row) const { window_->EditPrice(col, row); }
  void EditReferenceCount(int col, int row) const { window_->EditReferenceCount(col, row); }
  void ApplyPanelMode() const { window_->ApplyPanelMode(); }
  // ---- and steps of a connect, on their own ----
  void OpenPort(int portNumber) const { window_->OpenPort(portNumber); }
  void ReadAllSettings() const { window_->ReadAllSettings(); }
  void RefreshCounters() const { window_->RefreshCounters(); }
  [[nodiscard]] Reply Transact(const std::string& command, int a) const { return window_->Transact(command, a); }

 private:
  MainWindow* window_;
};

}  // namespace rivo
