// Connecting and polling, measured on the real window (offscreen) against a
// simulated unit on a pseudo-terminal:
//  - the click on the connect button until the connected look (the unit hears
//    the first command of the full read), with the unit on COM3 and no other
//    port, so 252 port numbers above it have no device and must cost nothing;
//  - the CPU time that one minute of polling takes (getrusage).
// Usage: connect_bench [polling seconds, default 60]
#include <sys/resource.h>

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sim/SimServer.h"
#include "window/MainWindowTestView.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kUnitPort = 3;
constexpr int kConnectRuns = 5;
constexpr std::chrono::seconds kDefaultPolling{60};
constexpr std::chrono::seconds kInstantPolling{10};

[[nodiscard]] double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

[[nodiscard]] double CpuSeconds(int who) {
  rusage usage{};
  ::getrusage(who, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct ConnectTimes {
  double handshake = 0;      // "COM3接続中" shown
  double connectedLook = 0;  // the unit hears "RVQ": version read, look switched
  double clickDone = 0;      // full read done, timer started
};

[[nodiscard]] ConnectTimes ConnectOnce(const rivo::MainWindow::TestView& window, rivo::sim::SimServer& unit) {
  std::atomic<Clock::time_point> fullReadStart{};
  unit.SetTrace([&](const std::string& command, const std::string&) {
    if (command == "RVQ") fullReadStart = Clock::now();
  });
  Clock::time_point handshake{};
  const auto watch = QObject::connect(window.ConnectionStatus(), &QLineEdit::textChanged, [&](const QString& text) {
    if (text.endsWith(QStringLiteral("接続中"))) handshake = Clock::now();
  });

  const auto start = Clock::now();
  QTest::mouseClick(window.ConnectButton(), Qt::LeftButton);
  const auto done = Clock::now();
  QObject::disconnect(watch);
  unit.SetTrace({});
  if (!window.Connected()) {
    std::fprintf(stderr, "not connected\n");
    std::exit(1);
  }
  return {Seconds(handshake - start), Seconds(fullReadStart.load() - start), Seconds(done - start)};
}

void MeasureConnect(const rivo::MainWindow::TestView& window, rivo::sim::SimServer& unit, const char* label) {
  ConnectTimes best{1e9, 1e9, 1e9};
  for (int run = 0; run < kConnectRuns; ++run) {
    const ConnectTimes t = ConnectOnce(window, unit);
    best.handshake = std::min(best.handshake, t.handshake);
    best.connectedLook = std::min(best.connectedLook, t.connectedLook);
    best.clickDone = std::min(best.clickDone, t.clickDone);
    QTest::mouseClick(window.ConnectButton(), Qt::LeftButton);  // disconnect
  }
  std::printf("%-28s handshake %.3f s, connected look %.3f s, with full read %.3f s (best of %d; goal < 0.3 s)\n",
              label, best.handshake, best.connectedLook, best.clickDone, kConnectRuns);
}

void MeasurePolling(const rivo::MainWindow::TestView& window, std::chrono::seconds length, const char* line) {
  QTest::mouseClick(window.ConnectButton(), Qt::LeftButton);
  int ticks = 0;
  const auto count = QObject::connect(window.PollTimer(), &QTimer::timeout, [&ticks] { ++ticks; });
  const double threadBefore = CpuSeconds(RUSAGE_THREAD);
  const double processBefore = CpuSeconds(RUSAGE_SELF);
  const auto start = Clock::now();
  // A plain event loop, as the program runs: QTest::qWait would wake every
  // 10 ms and count its own work.
  QEventLoop loop;
  QTimer::singleShot(length, &loop, &QEventLoop::quit);
  loop.exec();
  const double wall = Seconds(Clock::now() - start);
  const double thread = CpuSeconds(RUSAGE_THREAD) - threadBefore;
  const double process = CpuSeconds(RUSAGE_SELF) - processBefore;
  QObject::disconnect(count);
  QTest::mouseClick(window.ConnectButton(), Qt::LeftButton);
  std::printf("polling %.0f s, %s: %d ticks; window thread CPU %.3f s = %.2f %% of one core (goal < 2 %%); "
              "with the simulated unit %.2f %%\n",
              wall, line, ticks, thread, 100.0 * thread / wall, 100.0 * process / wall);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::chrono::seconds polling = argc > 1 ? std::chrono::seconds(std::atoi(argv[1])) : kDefaultPolling;

  QTemporaryDir portDir;
  rivo::sim::SimServer unit(portDir.path().toStdString(), kUnitPort);
  if (!unit.Start()) {
    std::fprintf(stderr, "no pseudo-terminal for the unit\n");
    return 1;
  }
  rivo::MainWindow mainWindow(rivo::PortMap(portDir.path().toStdString(), false));
  mainWindow.show();
  const rivo::MainWindow::TestView window(mainWindow);

  MeasureConnect(window, unit, "connect, instant line:");
  unit.SetPaced(true);
  MeasureConnect(window, unit, "connect, 38,400 bit/s line:");

  // Polling: the window's thread does all the program's work; the simulated
  // unit runs on a thread of its own and is counted apart.
  MeasurePolling(window, polling, "38,400 bit/s line");
  unit.SetPaced(false);
  MeasurePolling(window, std::min(polling, kInstantPolling), "instant line");
  return 0;
}
