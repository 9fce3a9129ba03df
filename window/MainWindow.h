#pragma once

#include <QWidget>
#include <array>

#include "core/text/TraceWriter.h"
#include "window/UnitSession.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QStatusBar;
class QTimer;

namespace rivo {

// The application's title, also the window's caption.
inline constexpr char kApplicationTitle[] = "RIVO-Column UtilitySoftware";

class ChangePage;
class PageTabs;
class SalesPage;
class SettingsPage;
class ValueEntryDialog;
class WindowTestView;

// The utility's one window: the top strip with the connect button, the three
// pages, the status line and the poll timer. The window keeps the connection,
// the poll, the enabling of controls, the status line and the series that
// touch several pages (the full read and the counter refresh shown on all
// three); each page owns its controls, draws its grids and handles its own
// events (window/sales, window/change, window/settings), and the I/O port
// panel is a widget of its own (window/iopanel). docs/window.md maps which
// class owns which control and handler. Tests reach the window through
// MainWindow::TestView (MainWindowTestView.h).
class MainWindow : public QWidget {
  Q_OBJECT
 public:
  // `ports` maps port numbers to devices; tests and the simulator pass a map
  // of their own directory.
  explicit MainWindow(PortMap ports = PortMap(DefaultPortDirectory()), QWidget* parent = nullptr,
                      LineFactory makeLine = MakeSystemLine);
  ~MainWindow() override;

  // The value entry dialog the application created after this window.
  void UseDialog(ValueEntryDialog* dialog) { session_.valueDialog = dialog; }

  // Every exchange with the unit from now on is also appended to `trace`,
  // which outlives the window (rivo-utility --trace FILE).
  void TraceExchangesTo(TraceWriter& trace) {
    session_.link.ObserveExchanges([&trace](const ExchangeTrace& exchange) { trace.Write(exchange); });
  }

  using TestView = WindowTestView;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class WindowTestView;

  // ---- construction and closing ----
  // Creates the top strip, the three pages with their controls, the status
  // line and the timer, the third page in front.
  void CreateControls();
  void CreateTopPanel();
  // The keyboard focus order of the window's controls.
  void SetFocusOrder();
  // Binds the window's events to their handlers: the connect button, the
  // timer, the drawing of the tabs and what the pages report.
  void ConnectEvents();
  void TidyUpOnClose();

  // ---- events ----
  void ToggleConnection();
  void OnPollTick();
  void DrawPageTab(QPainter& painter, int tabIndex, const QRect& rect, bool active);
  void DrawVerticalCaption(QPainter& painter, int x, int y, int step, const QString& caption);

  // ---- full read, counter refresh: shown on all three pages ----
  void ReadAllSettings();
  // The pages written from the record after a full read, and the counter
  // cells after a counter refresh.
  void ShowSettings();
  void ShowRefreshedCounters();
  // The settings page's mirror grids repeat the other pages' cells.
  void MirrorMaintenancePage();

  // ---- connecting and disconnecting ----
  void SearchAndConnect();
  void CompleteConnect();
  void Disconnect();
  // A poll tick while the link has lost its line: one try to open the port
  // again, and on success the steps of a connect.
  void ReconnectLostLine();
  // The connect button's caption, hint and picture for the state given,
  // which the session's connected flag takes.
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

  // ---- controls ----
  QFrame* topPanel_ = nullptr;
  QPushButton* connectButton_ = nullptr;
  QLineEdit* connectionStatus_ = nullptr;
  QLabel* powerOnHint_ = nullptr;
  PageTabs* pages_ = nullptr;
  SalesPage* salesPage_ = nullptr;
  ChangePage* changePage_ = nullptr;
  SettingsPage* settingsPage_ = nullptr;
  // Along the bottom, and the poll's pace.
  QStatusBar* statusLine_ = nullptr;
  QTimer* pollTimer_ = nullptr;

  // ---- state owned by the window ----
  // The link, the record, the connected flag and the dialog, shared with the
  // pages.
  UnitSession session_;
  // Counts the poll ticks: every fifth refreshes the counters.
  int pollTickCount_ = 0;
  // True while the port search runs; it lets window events through.
  bool searching_ = false;
};

}  // namespace rivo
