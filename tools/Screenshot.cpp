// Renders the operator guide's pictures of the window on the offscreen
// platform, connected to a simulated unit with fixed figures, so that the same
// build makes the same pictures:
//   main-sales.png, main-change.png, main-settings.png   the three pages
//   dataset-dialog.png           the value entry dialog over the sales page
//   iopanel-manual.png           the I/O port panel in manual mode, two inputs
//                                switched on and the mouse on a third
//   change-matching-report.png   the report of change matching over the change page
// The window is driven through its controls as an operator drives it, each
// found by its caption, and nothing is written to the unit but what those
// operations write.
//   rivo-screenshot [directory]        (default: screenshots)
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <stdexcept>

#include "core/link/PortMap.h"
#include "sim/SimServer.h"
#include "window/MainWindow.h"
#include "window/iopanel/LampSet.h"
#include "window/iopanel/PanelGeometry.h"
#include "window/look/Fonts.h"
#include "window/look/StandardTexts.h"
#include "window/widgets/ValueEntryDialog.h"
#include "window/widgets/ImageView.h"
#include "window/widgets/StringGrid.h"

namespace {

using namespace std::chrono_literals;

constexpr int kUnitPort = 3;
// Longer than two counter refreshes (every fifth poll tick of 100 ms): what
// the window shows has caught up with the unit.
constexpr std::chrono::milliseconds kCatchUp = 1500ms;
constexpr std::chrono::milliseconds kLookForModal = 20ms;
constexpr int kSalesPage = 0;
constexpr int kChangePage = 1;
constexpr int kSettingsPage = 2;
constexpr int kEditedColumn = 2;
constexpr int kInputsSwitchedOn[] = {0, 7};
constexpr int kInputUnderTheMouse = 4;

// A box's frame as a desktop draws it around the box's own picture.
constexpr int kTitleBarHeight = 22;
constexpr QRgb kFrameColour = qRgb(0x70, 0x70, 0x70);
constexpr QRgb kTitleBarColour = qRgb(0xDD, 0xE4, 0xEE);
constexpr QRgb kDesktopColour = qRgb(0x80, 0x80, 0x80);
constexpr int kDesktopMargin = 12;

// The simulator's own starting unit (tubes with a surplus and a shortage),
// with 200 yen inserted, so that columns 1 and 2 can be sold, and the lower
// square lamp lit.
[[nodiscard]] rivo::sim::UnitState FixedUnit() {
  rivo::sim::UnitState state;
  state.insertedCoins = {0, 0, 2, 0};
  state.lowerSquareLamp = true;
  return state;
}

void CatchUp() { QTest::qWait(static_cast<int>(kCatchUp.count())); }

template <class Control>
[[nodiscard]] Control& Find(QWidget& root, const std::function<bool(Control&)>& wanted, const char* what) {
  for (Control* control : root.findChildren<Control*>()) {
    if (wanted(*control)) return *control;
  }
  throw std::runtime_error(std::string("the window has no ") + what);
}

[[nodiscard]] QAbstractButton& ButtonSaying(QWidget& root, const QString& caption) {
  return Find<QAbstractButton>(root, [&](QAbstractButton& b) { return b.text().contains(caption); },
                               qPrintable(caption));
}

[[nodiscard]] rivo::StringGrid& GridHeaded(QWidget& root, const QString& caption) {
  return Find<rivo::StringGrid>(root, [&](rivo::StringGrid& g) { return g.Cell(1, 0) == caption; },
                                qPrintable(caption));
}

[[nodiscard]] QComboBox& ListOffering(QWidget& root, const QString& item) {
  return Find<QComboBox>(root, [&](QComboBox& c) { return c.findText(item) >= 0; }, qPrintable(item));
}

void ShowPage(QWidget& window, int page) {
  Find<QTabWidget>(window, [](QTabWidget&) { return true; }, "pages").setCurrentIndex(page);
  QApplication::processEvents();
}

// Answers the modal windows that `operation` opens, in turn, each once it is
// up: `answers` picture and close them. A box closed stays in memory until
// its operation goes on, so a window counts as new only when it is another.
void Answering(const std::function<void()>& operation, std::deque<std::function<void(QWidget&)>> answers) {
  QPointer<QWidget> answered;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == answered.data() || answers.empty()) return;
    answered = modal;
    const std::function<void(QWidget&)> answer = std::move(answers.front());
    answers.pop_front();
    answer(*modal);
  });
  look.start(kLookForModal);
  operation();
  if (!answers.empty()) throw std::runtime_error("a window the pictures wait for did not open");
}

[[nodiscard]] QAbstractButton& StandardButton(QWidget& box, QMessageBox::StandardButton which) {
  auto* messageBox = qobject_cast<QMessageBox*>(&box);
  if (messageBox == nullptr || messageBox->button(which) == nullptr) {
    throw std::runtime_error("a message box was expected");
  }
  return *messageBox->button(which);
}

// The window with `box` over its middle in a plain frame titled as the box
// is; where the box is taller than the window, a strip of desktop shows.
[[nodiscard]] QImage BoxOverWindow(QWidget& window, QWidget& box) {
  const QImage page = window.grab().toImage();
  const QImage boxPicture = box.grab().toImage();
  const QSize frameSize(boxPicture.width() + 2, boxPicture.height() + kTitleBarHeight + 2);
  QImage picture(page.width(), std::max(page.height(), frameSize.height() + 2 * kDesktopMargin),
                 QImage::Format_RGB32);
  picture.fill(kDesktopColour);
  QPainter painter(&picture);
  painter.drawImage(0, 0, page);
  QRect frame(QPoint(), frameSize);
  frame.moveCenter(picture.rect().center());
  painter.fillRect(frame, QColor(kFrameColour));
  const QRect titleBar(frame.left() + 1, frame.top() + 1, boxPicture.width(), kTitleBarHeight);
  painter.fillRect(titleBar, QColor(kTitleBarColour));
  painter.setPen(Qt::black);
  painter.setFont(box.font());
  painter.drawText(titleBar.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, box.windowTitle());
  painter.drawImage(frame.left() + 1, titleBar.bottom() + 1, boxPicture);
  return picture;
}

class Pictures {
 public:
  explicit Pictures(QDir dir) : dir_(std::move(dir)) {}

  void Save(const QImage& picture, const QString& file) {
    const QString path = dir_.filePath(file);
    if (!picture.save(path)) throw std::runtime_error("cannot write " + path.toStdString());
    std::printf("%s\n", qPrintable(path));
  }
  void Save(QWidget& window, const QString& file) { Save(window.grab().toImage(), file); }

 private:
  QDir dir_;
};

// The connect button searches and connects; it then says 切断 (disconnect).
void Connect(rivo::MainWindow& window) {
  ButtonSaying(window, QStringLiteral("接続")).click();
  static_cast<void>(ButtonSaying(window, QStringLiteral("切断")));
  CatchUp();
}

void ThreePages(rivo::MainWindow& window, Pictures& pictures) {
  ShowPage(window, kSalesPage);
  pictures.Save(window, QStringLiteral("main-sales.png"));
  ShowPage(window, kChangePage);
  pictures.Save(window, QStringLiteral("main-change.png"));
  ShowPage(window, kSettingsPage);
  pictures.Save(window, QStringLiteral("main-settings.png"));
}

// The price of column 2 opened for editing, then cancelled: nothing is sent.
void ValueDialog(rivo::MainWindow& window, Pictures& pictures) {
  ShowPage(window, kSalesPage);
  rivo::StringGrid& prices = GridHeaded(window, QStringLiteral("設定価格(円)"));
  Answering(
      [&] {
        QTest::mouseClick(prices.viewport(), Qt::LeftButton, {}, prices.CellRect(1, kEditedColumn).center());
      },
      {[&](QWidget& dialog) {
        pictures.Save(BoxOverWindow(window, dialog), QStringLiteral("dataset-dialog.png"));
        ButtonSaying(dialog, QStringLiteral("キャンセル")).click();
      }});
}

// Manual mode chosen from its list, two inputs switched on by their lamps and
// the mouse left on a third; then monitor mode again.
void ManualMode(rivo::MainWindow& window, Pictures& pictures) {
  ShowPage(window, kSettingsPage);
  QComboBox& mode = ListOffering(window, QStringLiteral("マニュアルモード"));
  QTest::keyClick(&mode, Qt::Key_Down);
  auto& panel = Find<rivo::ImageView>(window, [](rivo::ImageView&) { return true; }, "I/O port panel");
  auto centre = [&](int row) {
    return rivo::InputLampPlace(row, panel.Canvas().width()) + QPoint(rivo::LampSize / 2, rivo::LampSize / 2);
  };
  for (int input : kInputsSwitchedOn) QTest::mouseClick(&panel, Qt::LeftButton, {}, centre(input));
  QTest::mouseMove(&panel, centre(kInputUnderTheMouse));
  CatchUp();
  pictures.Save(window, QStringLiteral("iopanel-manual.png"));
  QTest::keyClick(&mode, Qt::Key_Up);
  QTest::mouseMove(&window, QPoint(0, 0));
}

// Change matching confirmed; the report pictured once the status line shows
// the unit matching; then ended without refilling.
void ChangeMatchingReport(rivo::MainWindow& window, Pictures& pictures) {
  ShowPage(window, kChangePage);
  QAbstractButton& start = ButtonSaying(window, QStringLiteral("つり銭合わせ"));
  Answering([&] { start.click(); },
            {[](QWidget& question) { StandardButton(question, QMessageBox::Ok).click(); },
             [&](QWidget& report) {
               CatchUp();
               pictures.Save(BoxOverWindow(window, report), QStringLiteral("change-matching-report.png"));
               StandardButton(report, QMessageBox::Cancel).click();
             }});
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(rivo::kApplicationTitle));
  rivo::InstallJapaneseStandardTexts();
  rivo::InstallJapaneseFonts();

  const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
  QTemporaryDir ports;
  if (!QDir().mkpath(dir.path()) || !ports.isValid()) {
    std::fprintf(stderr, "cannot create %s or a port directory\n", qPrintable(dir.path()));
    return 1;
  }

  // Declared before the window, so that the window closes its port first.
  rivo::sim::SimServer unit(ports.path().toStdString(), kUnitPort, rivo::sim::UnitModel(FixedUnit(), {}));
  if (!unit.Start()) {
    std::fprintf(stderr, "the simulated unit did not start\n");
    return 1;
  }
  rivo::MainWindow window(rivo::PortMap(ports.path().toStdString(), /*includeSystemPorts=*/false));
  rivo::ValueEntryDialog dialog;
  window.UseDialog(&dialog);
  window.show();

  try {
    Pictures pictures(dir);
    Connect(window);
    ThreePages(window, pictures);
    ValueDialog(window, pictures);
    ManualMode(window, pictures);
    ChangeMatchingReport(window, pictures);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "rivo-screenshot: %s\n", error.what());
    return 1;
  }
  return 0;
}
