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
  void UseDialog(DataSetDialog* dialog) { DataSetDialog_ = dialog; }

  // Every exchange with the unit from now on is also appended to `trace`,
  // which outlives the window (rivo-utility --trace FILE).
  void TraceExchangesTo(TraceWriter& trace) {
    Link.ObserveExchanges([&trace](const ExchangeTrace& exchange) { trace.Write(exchange); });
  }

  // ---- controls ----
  QStatusBar* StatusLine = nullptr;
  QTabWidget* PageControl = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QWidget* TabSheet3 = nullptr;
  StringGrid* SalesGrid = nullptr;
  QTimer* Timer = nullptr;
  QFrame* TopPanel = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label9 = nullptr;
  StringGrid* CoinGrid = nullptr;
  StringGrid* TotalGrid1 = nullptr;
  StringGrid* TotalGrid2 = nullptr;
  QPushButton* SendCoinBtn = nullptr;
  QComboBox* Opt3Sel = nullptr;
  QLabel* Label3 = nullptr;
  QFrame* Panel1 = nullptr;
  ImageView* Image1 = nullptr;
  StringGrid* OptGrid1 = nullptr;
  StringGrid* OptGrid2 = nullptr;
  QPushButton* ConBtn = nullptr;
  QLineEdit* ComStatus = nullptr;
  QComboBox* Opt1Sel = nullptr;
  QPushButton* EarnBtn = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* LabelAutoFlag = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QComboBox* PanelMode = nullptr;
  QPushButton* SendSalesBtn = nullptr;
  QComboBox* Opt2Sel = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* CntClrBtn = nullptr;
  QLineEdit* PCBVer = nullptr;

  // The Tag properties the system uses as state: connected (1) or not (0),
  // and the poll tick counter.
  int ConBtnTag = 0;
  int TimerTag = 0;

  // ---- the serial link (link/) ----
  void OpenPort(int portNumber) { Link.OpenPort(portNumber); }
  void ClosePort() { Link.ClosePort(); }
  [[nodiscard]] Reply Transact(const std::string& command, int a) { return Link.Transact(command, a); }
  [[nodiscard]] bool PortOpen() const { return Link.IsOpen(); }

  // ---- construction, closing and drawing ----
  void FormClose();
  void PageControlDrawTab(QPainter& painter, int tabIndex, const QRect& rect, bool active);
  void DrawVerticalCaption(QPainter& painter, int x, int y, int step, const QString& caption);
  void SalesGridDrawCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect, bool fixed);
  void CoinGridDrawCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect, bool fixed);
  void TotalGrid1DrawCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect, bool fixed);
  void TotalGrid2DrawCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect, bool fixed);
  void OptGrid1DrawCell(StringGrid& sender, QPainter& painter, int col, int row, const QRect& rect, bool fixed);

  // ---- full read, counter refresh, poll tick ----
  void ReadAllSettings();
  void RefreshCounters();
  void TimerTimer();
  // The grids, option boxes and coin controls written from DeviceState after
  // a full read, and the counter cells after a counter refresh.
  void ShowSettings();
  void ShowRefreshedCounters();

  // ---- connecting and disconnecting ----
  void ConBtnClick();
  void Connect();
  void ConnectedSteps();
  void Disconnect();
  // A poll tick while the link has lost its line: one try to open the port
  // again, and on success the steps of a connect.
  void ReconnectLostLine();
  // True while the port search runs; it lets window events through.
  bool PortSearchRunning = false;

  // ---- the I/O port panel ----
  void SetUpPortPanel();
  void RedrawPortLamps(bool upperFlag, bool lowerFlag);
  void PanelModeChange();
  void Image1MouseMove(int x, int y);
  void Image1MouseDown(Qt::MouseButton button, int x, int y);
  void Image1MouseLeave();
  // No input lamp is under the mouse any more: its ring goes.
  void ClearHoveredLamp();
  // PanelMode enabled with item 1 selected.
  [[nodiscard]] bool ManualMode() const;

  // ---- edits, writes, counter clear, change matching ----
  void SalesGridSelectCell(int col, int row);
  void CoinGridSelectCell(int col, int row);
  void SendSalesBtnClick();
  void SendCoinBtnClick();
  void CntClrBtnClick();
  void EarnBtnClick();

  // ---- state owned by the window ----
  DeviceLink Link;                 // PortHandle and IoBuffer
  LampPictures LampSet;
  rivo::PortImage PortImage;
  rivo::DeviceState DeviceState;
  DataSetDialog* DataSetDialog_ = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace rivo
