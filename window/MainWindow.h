#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "core/device/DeviceState.h"
#include "core/link/DeviceLink.h"
#include "core/text/TraceWriter.h"
#include "window/iopanel/LampSet.h"
#include "window/iopanel/PortImage.h"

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

class ValueEntryDialog;
class ImageView;
class StringGrid;

// The utility's one window. docs/window.md lists its controls and handlers:
// what each shows and does, and which handler runs on which event.
// Construction is in MainWindow.cpp and MainWindowLayout.cpp, the binding of
// events in MainWindowEvents.cpp, the handlers in window/handlers/
// (connecting, full read and poll tick, edits, writes, counter clear, change
// matching, grid drawing) and window/iopanel/PortPanel.cpp (the I/O port
// panel). Tests reach the window through MainWindow::TestView
// (MainWindowTestView.h).
class MainWindow : public QWidget {
  Q_OBJECT
 public:
  // `ports` maps port numbers to devices; tests and the simulator pass a map
  // of their own directory.
  explicit MainWindow(PortMap ports = PortMap(DefaultPortDirectory()), QWidget* parent = nullptr,
                      LineFactory makeLine = MakeSystemLine);
  ~MainWindow() override;

  // The value entry dialog the application created after this window.
  void UseDialog(ValueEntryDialog* dialog) { valueDialog_ = dialog; }

  // Every exchange with the unit from now on is also appended to `trace`,
  // which outlives the window (rivo-utility --trace FILE).
  void TraceExchangesTo(TraceWriter& trace) {
    link_.ObserveExchanges([&trace](const ExchangeTrace& exchange) { trace.Write(exchange); });
  }

  class TestView;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private slots:
  // ---- connecting, the poll tick ----
  void ToggleConnection();
  void OnPollTick();

  // ---- edits, writes, counter clear, change matching ----
  void EditPrice(int col, int row);
  void EditReferenceCount(int col, int row);
  void SendSalesOptions();
  void SendReferenceCounts();
  void ConfirmAndClearCounters();
  void RunChangeMatching();

  // ---- the I/O port panel ----
  void ApplyPanelMode();
  void ShowLampUnderMouse(int x, int y);
  void FlipInputUnderMouse(Qt::MouseButton button, int x, int y);
  // No input lamp is under the mouse any more: its ring goes.
  void ClearHoveredLamp();

 private:
  // ---- construction and closing ----
  // Creates the window's 34 controls with their places, captions, hints,
  // fonts and enabled and visible states, the third page in front: the window
  // as it stands before its construction steps.
  void CreateControls();
  void CreateTopPanel();
  void CreateSalesPage();
  void CreateChangePage();
  void CreateSettingsPage();
  // The keyboard focus order of the window's controls.
  void SetFocusOrder();
  // Binds every control event to its handler: clicks, the timer, the option
  // list's change, the port panel's mouse, the grids' cell selection and the
  // drawing of grid cells and tabs.
  void ConnectEvents();
  void TidyUpOnClose();

  // ---- drawing ----
  void DrawPageTab(QPainter& painter, int tabIndex, const QRect& rect, bool active);
  void DrawVerticalCaption(QPainter& painter, int x, int y, int step, const QString& caption);
  void DrawSalesCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect, bool fixed);
  void DrawCoinCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect, bool fixed);
  void DrawTotalsCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect, bool fixed);
  void DrawMirrorCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect, bool fixed);

  // ---- full read, counter refresh ----
  void ReadAllSettings();
  void RefreshCounters();
  // The grids, option boxes and coin controls written from deviceState_ after
  // a full read, and the counter cells after a counter refresh.
  void ShowSettings();
  void ShowRefreshedCounters();
  // The settings page's mirror grids repeat the other grids' cells.
  void MirrorMaintenancePage();

  // ---- connecting and disconnecting ----
  void SearchAndConnect();
  void CompleteConnect();
  void Disconnect();
  // A poll tick while the link has lost its line: one try to open the port
  // again, and on success the steps of a connect.
  void ReconnectLostLine();
  // The connect button's caption, hint and picture for the state given,
  // which connected_ takes.
  void ShowConnectedLook(bool connected);
  // After a batch write the unit restarts and drops the line.
  void DisconnectForRestart();

  // A control that works only while connected. Connecting enables it, but
  // one that needs the unit's automatic change matching waits for the full
  // read, which enables it while the unit uses that; disconnecting disables
  // them all.
  struct ConnectedControl {
    QWidget* control = nullptr;
    bool needsAutoChangeMatching = false;
  };
  // The one list of them.
  [[nodiscard]] std::array<ConnectedControl, 8> ConnectedControls() const;

  // ---- the I/O port panel ----
  void SetUpPortPanel();
  void RedrawPortLamps(bool upperFlag, bool lowerFlag);
  // Draws input lamp `row` as its state and the ring say.
  void ShowInputLamp(int row, bool hovered);
  // panelModeBox_ enabled with item 1 selected.
  [[nodiscard]] bool ManualMode() const;

  // ---- the serial link ----
  void OpenPort(int portNumber) { link_.OpenPort(portNumber); }
  void ClosePort() { link_.ClosePort(); }
  [[nodiscard]] Reply Transact(const std::string& command, int a) { return link_.Transact(command, a); }
  [[nodiscard]] bool PortOpen() const { return link_.IsOpen(); }

  // ---- controls ----
  QFrame* topPanel_ = nullptr;
  QPushButton* connectButton_ = nullptr;
  QLineEdit* connectionStatus_ = nullptr;
  QLabel* powerOnHint_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QWidget* salesPage_ = nullptr;
  QWidget* changePage_ = nullptr;
  QWidget* settingsPage_ = nullptr;
  // The sales page.
  StringGrid* salesGrid_ = nullptr;
  QGroupBox* salesOptionsBox_ = nullptr;
  QLabel* repeatSalesLabel_ = nullptr;
  QComboBox* repeatSalesBox_ = nullptr;
  QLabel* repeatSalesAllowedLabel_ = nullptr;
  QLabel* priceStepLabel_ = nullptr;
  QComboBox* priceStepBox_ = nullptr;
  QLabel* buzzerLabel_ = nullptr;
  QComboBox* buzzerBox_ = nullptr;
  QPushButton* sendSalesOptionsButton_ = nullptr;
  StringGrid* salesTotalsGrid_ = nullptr;
  // The change page.
  StringGrid* coinGrid_ = nullptr;
  QPushButton* sendReferenceCountsButton_ = nullptr;
  QLabel* autoChangeMatchOffNote_ = nullptr;
  StringGrid* changeTotalsGrid_ = nullptr;
  QPushButton* changeMatchingButton_ = nullptr;
  // The settings page.
  StringGrid* priceMirrorGrid_ = nullptr;
  StringGrid* counterMirrorGrid_ = nullptr;
  QPushButton* counterClearButton_ = nullptr;
  QLineEdit* unitVersion_ = nullptr;
  QGroupBox* ioPanelBox_ = nullptr;
  QComboBox* panelModeBox_ = nullptr;
  QFrame* ioPanelFrame_ = nullptr;
  ImageView* ioPanelView_ = nullptr;
  // Along the bottom, and the poll's pace.
  QStatusBar* statusLine_ = nullptr;
  QTimer* pollTimer_ = nullptr;

  // ---- state owned by the window ----
  bool connected_ = false;
  // Counts the poll ticks: every fifth refreshes the counters.
  int pollTickCount_ = 0;
  // True while the port search runs; it lets window events through.
  bool searching_ = false;
  DeviceLink link_;  // PortHandle and IoBuffer
  LampPictures lamps_;
  rivo::PortImage portImage_;
  rivo::DeviceState deviceState_;
  ValueEntryDialog* valueDialog_ = nullptr;
};

}  // namespace rivo
