#include "window/MainWindowLayout.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <chrono>

#include "window/pictures/ResourcePicture.h"
#include "window/look/Fonts.h"
#include "window/widgets/ImageView.h"
#include "window/MainWindow.h"
#include "window/widgets/PageTabs.h"
#include "window/widgets/StringGrid.h"

namespace rivo {

namespace {

using namespace std::chrono_literals;
constexpr std::chrono::milliseconds k100ms = 100ms;

constexpr int kWindowFontPixels = 13;
constexpr int kGridFontPixels = 12;  // the grids' cells are written in the default UI font
constexpr int kConnectFontPixels = 16;
constexpr int kNoticeFontPixels = 15;

// Grid row 7 of the coin and option grids is one pixel higher than the rest.
constexpr int kTallRow = 7;
constexpr int kTallRowHeight = 21;

template <typename Control>
Control* Place(Control* control, int left, int top, int width, int height) {
  control->setGeometry(left, top, width, height);
  return control;
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
  return Place(new QLabel(caption, parent), left, top, width, height);
}

// A drop-down list that admits only its items.
QComboBox* MakeList(QWidget* parent, const QStringList& items, int left, int top, int width, int height) {
  auto* list = Place(new QComboBox(parent), left, top, width, height);
  list->setEditable(false);
  list->addItems(items);
  return list;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
  return Place(new QPushButton(caption, parent), left, top, width, height);
}

QLineEdit* MakeReadOnlyEdit(QWidget* parent, const QString& text, int left, int top, int width, int height) {
  auto* edit = Place(new QLineEdit(text, parent), left, top, width, height);
  edit->setReadOnly(true);
  return edit;
}

// A string grid with its columns `columnWidth` wide, rows 20 high, a flat
// border, no scroll bars, cells written in the default UI font.
StringGrid* MakeGrid(QWidget* parent, int columns, int rows, int fixedColumns, int fixedRows, int columnWidth,
                     int left, int top, int width, int height) {
  auto* grid = Place(new StringGrid(columns, rows, fixedColumns, fixedRows, parent), left, top, width, height);
  grid->setFont(PixelFont(kProportionalGothicFace, kGridFontPixels));
  for (int column = 0; column < columns; ++column) grid->SetColWidth(column, columnWidth);
  return grid;
}

QFrame* MakeSunkenPanel(QWidget* parent, int bevelWidth, int left, int top, int width, int height) {
  auto* panel = Place(new QFrame(parent), left, top, width, height);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(bevelWidth);
  return panel;
}

void CreateTopPanel(MainWindow& f) {
  f.topPanel_ = MakeSunkenPanel(&f, 1, 0, 0, 632, 32);

  f.connectButton_ = MakeButton(f.topPanel_, QStringLiteral("接続"), 8, 3, 73, 25);
  f.connectButton_->setFont(PixelFont(kGothicFace, kConnectFontPixels, true));
  f.connectButton_->setToolTip(QStringLiteral("RIVOを探索し接続します"));
  f.connectButton_->setIcon(LoadResourceIcon({QStringLiteral("ICON2")}));
  f.connectButton_->setIconSize(QSize(16, 16));

  f.connectionStatus_ = MakeReadOnlyEdit(f.topPanel_, QStringLiteral("未接続"), 88, 5, 89, 21);
  f.powerOnHint_ = MakeLabel(f.topPanel_, QStringLiteral("電源投入後に接続して下さい"), 448, 8, 175, 13);
}

void CreateSalesPage(MainWindow& f) {
  QWidget* page = f.salesPage_;
  f.salesGrid_ = MakeGrid(page, 3, 5, 1, 1, 200, 8, 4, 577, 106);

  f.salesOptionsBox_ = Place(new QGroupBox(QStringLiteral("販売オプション"), page), 8, 116, 577, 101);
  QGroupBox* box = f.salesOptionsBox_;
  f.repeatSalesLabel_ = MakeLabel(box, QStringLiteral("連続販売"), 32, 28, 56, 13);
  f.repeatSalesBox_ = MakeList(box,
                               {QStringLiteral("無制限に"), QStringLiteral("1回まで"), QStringLiteral("2回まで"),
                                QStringLiteral("3回まで"), QStringLiteral("4回まで"), QStringLiteral("5回まで"),
                                QStringLiteral("6回まで"), QStringLiteral("7回まで"), QStringLiteral("8回まで"),
                                QStringLiteral("9回まで"), QStringLiteral("10回まで")},
                               96, 25, 81, 21);
  f.repeatSalesAllowedLabel_ = MakeLabel(box, QStringLiteral("許容"), 184, 28, 28, 13);
  f.priceStepLabel_ = MakeLabel(box, QStringLiteral("販売価格の設定単位を"), 32, 52, 140, 13);
  f.priceStepBox_ = MakeList(box,
                             {QStringLiteral("10円単位とする通常動作"),
                              QStringLiteral("100円単位とし、10円つり銭切れ表示は省略")},
                             176, 49, 305, 21);
  f.buzzerLabel_ =
      MakeLabel(box, QStringLiteral("エラー・警告時／基板操作時／つり銭合わせ時のブザー音"), 32, 76, 364, 13);
  f.buzzerBox_ = MakeList(box, {QStringLiteral("あり"), QStringLiteral("なし")}, 408, 70, 73, 21);
  f.sendSalesOptionsButton_ = MakeButton(box, QStringLiteral("確定・送信"), 470, 8, 105, 25);

  // The options show no item until the first full read selects them.
  for (QComboBox* option : {f.repeatSalesBox_, f.buzzerBox_, f.priceStepBox_}) {
    option->setCurrentIndex(-1);
    option->setEnabled(false);
  }
  f.sendSalesOptionsButton_->setEnabled(false);

  f.salesTotalsGrid_ = MakeGrid(page, 2, 3, 1, 0, 300, 8, 228, 449, 64);
}

void CreateChangePage(MainWindow& f) {
  QWidget* page = f.changePage_;
  f.coinGrid_ = MakeGrid(page, 5, 9, 1, 1, 200, 8, 4, 577, 191);
  f.coinGrid_->SetRowHeight(kTallRow, kTallRowHeight);

  f.autoChangeMatchOffNote_ =
      MakeLabel(page, QStringLiteral("※自動つり銭合わせ(精算)機能は不使用設定になっています"), 16, 200, 432, 15);
  f.autoChangeMatchOffNote_->setFont(PixelFont(kGothicFace, kNoticeFontPixels));
  f.autoChangeMatchOffNote_->hide();

  f.changeTotalsGrid_ = MakeGrid(page, 2, 3, 1, 0, 300, 8, 228, 449, 64);

  // Lies exactly over the grid's top-left fixed cell, in front of the grid.
  f.sendReferenceCountsButton_ = MakeButton(page, QStringLiteral("確定・送信"), 9, 5, 200, 20);
  f.sendReferenceCountsButton_->setToolTip(QStringLiteral("基準枚数設定とオプション設定を確定しRIVOに送信します"));
  f.sendReferenceCountsButton_->setEnabled(false);
  f.sendReferenceCountsButton_->raise();

  f.changeMatchingButton_ = MakeButton(page, QString(), 480, 236, 105, 41);
  f.changeMatchingButton_->setEnabled(false);
}

void CreateSettingsPage(MainWindow& f) {
  QWidget* page = f.settingsPage_;
  f.ioPanelFrame_ = MakeSunkenPanel(page, 3, 334, 4, 257, 296);
  f.ioPanelView_ = Place(new ImageView(f.ioPanelFrame_), 3, 3, 251, 290);

  f.priceMirrorGrid_ = MakeGrid(page, 2, 9, 1, 0, 64, 8, 4, 161, 191);
  f.priceMirrorGrid_->SetRowHeight(kTallRow, kTallRowHeight);
  f.counterMirrorGrid_ = MakeGrid(page, 2, 10, 1, 0, 64, 168, 4, 161, 212);
  f.counterMirrorGrid_->SetRowHeight(kTallRow, kTallRowHeight);

  f.ioPanelBox_ = Place(new QGroupBox(QStringLiteral("I/Oポートパネル"), page), 8, 260, 321, 37);
  f.panelModeBox_ = MakeList(f.ioPanelBox_, {QStringLiteral("モニタモード"), QStringLiteral("マニュアルモード")},
                             160, 10, 153, 21);
  f.panelModeBox_->setCurrentIndex(0);
  f.panelModeBox_->setEnabled(false);

  f.counterClearButton_ = MakeButton(page, QStringLiteral("カウンタクリア"), 8, 204, 153, 25);
  f.counterClearButton_->setEnabled(false);
  f.unitVersion_ = MakeReadOnlyEdit(page, QString(), 8, 232, 321, 21);
}

}  // namespace

void CreateControls(MainWindow& f) {
  f.setFont(PixelFont(kGothicFace, kWindowFontPixels));

  CreateTopPanel(f);

  auto* pages = Place(new PageTabs(&f), 0, 32, 632, 311);
  f.pages_ = pages;
  f.salesPage_ = new QWidget;
  f.changePage_ = new QWidget;
  f.settingsPage_ = new QWidget;
  pages->addTab(f.salesPage_, QStringLiteral("販売管理"));
  pages->addTab(f.changePage_, QStringLiteral("つり銭管理"));
  pages->addTab(f.settingsPage_, QStringLiteral("設定・保守"));
  CreateSalesPage(f);
  CreateChangePage(f);
  CreateSettingsPage(f);
  pages->setCurrentWidget(f.settingsPage_);

  f.statusLine_ = Place(new QStatusBar(&f), 0, 343, 632, 23);
  f.statusLine_->setSizeGripEnabled(false);

  f.pollTimer_ = new QTimer(&f);
  f.pollTimer_->setInterval(k100ms);
}

void SetFocusOrder(MainWindow& f) {
  // The pages first, then the top panel; within each page its controls in
  // their order, group boxes' contents in their place in the page's order.
  QWidget* const order[] = {
      f.pages_,
      f.salesGrid_, f.priceStepBox_, f.repeatSalesBox_, f.sendSalesOptionsButton_, f.buzzerBox_, f.salesTotalsGrid_,
      f.coinGrid_, f.changeTotalsGrid_, f.sendReferenceCountsButton_, f.changeMatchingButton_,
      f.priceMirrorGrid_, f.counterMirrorGrid_, f.panelModeBox_, f.counterClearButton_, f.unitVersion_,
      f.connectButton_, f.connectionStatus_,
  };
  for (std::size_t i = 1; i < std::size(order); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
}

}  // namespace rivo
