#pragma once

#include <QWidget>
#include <string>

#include "core/device/DeviceState.h"
#include "window/iopanel/LampSet.h"
#include "window/iopanel/PortImage.h"
#include "core/link/DeviceLink.h"
#include "core/text/TraceWriter.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;

namespace rivo {

// The application's title, also the window's caption.
inline constexpr char kApplicationTitle[] = "RIVO-Column UtilitySoftware";

class DataSetDialog;
class ImageView;
class StringGrid;

// The utility's one window. Construction and closing are in window/, its
// handlers in window/handlers/ (connecting, full read and poll tick, edits,
// writes, counter clear, change matching, grid drawing) and
// window/iopanel/ (the I/O port panel).
class MainWindow : public QWidget {
  Q_OBJECT
 public:
  // `ports` maps port numbers to devices; tests and the simulator pass a map
  // of their own directory.
  explicit MainWindow(PortMap ports = PortMap(DefaultPortDirectory()), QWidget* parent = nullptr,
                      LineFactory makeLine = MakeSystemLine);
  ~MainWindow() override;

  // The value entry dialog the application created after this window.
  void UseDialog(DataSetDialog* dialog) { valueDialog_ = dialog; }

  // Every exchange with the unit from now on is also appended to `trace`,
  // which outlives the window (rivo-utility --trace FILE).
  void TraceExchangesTo(TraceWriter& trace) {
    link_.ObserveExchanges([&trace](const ExchangeTrace& exchange) { trace.Write(exchange); });
  }

  // ---- controls ----
  QStatusBar* statusLine_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QWidget* salesPage_ = nullptr;
  QWidget* changePage_ = nullptr;
  QWidget* settingsPage_ = nullptr;
  StringGrid* salesGrid_ = nullptr;
  QTimer* pollTimer_ = nullptr;
  QFrame* topPanel_ = nullptr;
  QGroupBox* salesOptionsBox_ = nullptr;
  QLabel* repeatSalesAllowedLabel_ = nullptr;
  QLabel* repeatSalesLabel_ = nullptr;
  StringGrid* coinGrid_ = nullptr;
  StringGrid* salesTotalsGrid_ = nullptr;
  StringGrid* changeTotalsGrid_ = nullptr;
  QPushButton* sendReferenceCountsButton_ = nullptr;
  QComboBox* priceStepBox_ = nullptr;
  QLabel* priceStepLabel_ = nullptr;
  QFrame* ioPanelFrame_ = nullptr;
  ImageView* ioPanelView_ = nullptr;
  StringGrid* priceMirrorGrid_ = nullptr;
  StringGrid* counterMirrorGrid_ = nullptr;
  QPushButton* connectButton_ = nullptr;
  QLineEdit* connectionStatus_ = nullptr;
  QComboBox* repeatSalesBox_ = nullptr;
  QPushButton* changeMatchingButton_ = nullptr;
  QLabel* powerOnHint_ = nullptr;
  QLabel* autoChangeMatchOffNote_ = nullptr;
  QGroupBox* ioPanelBox_ = nullptr;
  QComboBox* panelModeBox_ = nullptr;
  QPushButton* sendSalesOptionsButton_ = nullptr;
  QComboBox* buzzerBox_ = nullptr;
  QLabel* buzzerLabel_ = nullptr;
  QPushButton* counterClearButton_ = nullptr;
  QLineEdit* unitVersion_ = nullptr;

  // The Tag properties the system uses as state: connected (1) or not (0),
  // and the poll tick counter.
  int connected_ = 0;
  int pollTickCount_ = 0;

  // ---- the serial link (link/) ----
  void OpenPort(int portNumber) { link_.OpenPort(portNumber); }
  void ClosePort() { link_.ClosePort(); }
  [[nodiscard]] Reply Transact(const std::string& command, int a) { return link_.Transact(command, a); }
  [[nodiscard]] bool PortOpen() const { return link_.IsOpen(); }

  // ---- construction, closing and drawing ----
  void TidyUpOnClose();
  void DrawPageTab(QPainter& painter, int tabIndex, const QRect& rect, bool active);
  void DrawVerticalCaption(QPainter& painter, int x, int y, int step, const QString& caption);
  void DrawSalesCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect, bool fixed);
  void DrawCoinCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect, bool fixed);
  void DrawSalesTotalsCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect, bool fixed);
  void DrawChangeTotalsCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect, bool fixed);
  void DrawMirrorCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect, bool fixed);

  // ---- full read, counter refresh, poll tick ----
  void ReadAllSettings();
  void RefreshCounters();
  void OnPollTick();
  // The grids, option boxes and coin controls written from deviceState_ after
  // a full read, and the counter cells after a counter refresh.
  void ShowSettings();
  void ShowRefreshedCounters();

  // ---- connecting and disconnecting ----
  void ToggleConnection();
  void SearchAndConnect();
  void CompleteConnect();
  void Disconnect();
  // A poll tick while the link has lost its line: one try to open the port
  // again, and on success the steps of a connect.
  void ReconnectLostLine();
  // True while the port search runs; it lets window events through.
  bool searching_ = false;

  // ---- the I/O port panel ----
  void SetUpPortPanel();
  void RedrawPortLamps(bool upperFlag, bool lowerFlag);
  void ApplyPanelMode();
  void ShowLampUnderMouse(int x, int y);
  void FlipInputUnderMouse(Qt::MouseButton button, int x, int y);
  void Image1MouseLeave();
  // No input lamp is under the mouse any more: its ring goes.
  void ClearHoveredLamp();
  // panelModeBox_ enabled with item 1 selected.
  [[nodiscard]] bool ManualMode() const;

  // ---- edits, writes, counter clear, change matching ----
  void EditPrice(int col, int row);
  void EditReferenceCount(int col, int row);
  void SendSalesOptions();
  void SendReferenceCounts();
  void ConfirmAndClearCounters();
  void RunChangeMatching();

  // ---- state owned by the window ----
  DeviceLink link_;  // PortHandle and IoBuffer
  LampPictures lamps_;
  rivo::PortImage portImage_;
  rivo::DeviceState deviceState_;
  DataSetDialog* valueDialog_ = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace rivo
