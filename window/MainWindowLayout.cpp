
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
// The pause between the end of one poll tick and the start of the next.
constexpr std::chrono::milliseconds kPollInterval = 100ms;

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

}  // namespace

void MainWindow::CreateTopPanel() {
  topPanel_ = MakeSunkenPanel(this, 1, 0, 0, 632, 32);

  connectButton_ = MakeButton(topPanel_, QStringLiteral("接続"), 8, 3, 73, 25);
  connectButton_->setFont(PixelFont(kGothicFace, kConnectFontPixels, true));
  connectButton_->setToolTip(QStringLiteral("RIVOを探索し接続します"));
  connectButton_->setIcon(LoadResourceIcon({QStringLiteral("PlugJoined")}));
  connectButton_->setIconSize(QSize(16, 16));

  connectionStatus_ = MakeReadOnlyEdit(topPanel_, QStringLiteral("未接続"), 88, 5, 89, 21);
  powerOnHint_ = MakeLabel(topPanel_, QStringLiteral("電源投入後に接続して下さい"), 448, 8, 175, 13);
}

void MainWindow::CreateSalesPage() {
  QWidget* page = salesPage_;
  salesGrid_ = MakeGrid(page, 3, 5, 1, 1, 200, 8, 4, 577, 106);

  salesOptionsBox_ = Place(new QGroupBox(QStringLiteral("販売オプション"), page), 8, 116, 577, 101);
  QGroupBox* box = salesOptionsBox_;
  repeatSalesLabel_ = MakeLabel(box, QStringLiteral("連続販売"), 32, 28, 56, 13);
  repeatSalesBox_ = MakeList(box,
                             {QStringLiteral("無制限に"), QStringLiteral("1回まで"), QStringLiteral("2回まで"),
                              QStringLiteral("3回まで"), QStringLiteral("4回まで"), QStringLiteral("5回まで"),
                              QStringLiteral("6回まで"), QStringLiteral("7回まで"), QStringLiteral("8回まで"),
                              QStringLiteral("9回まで"), QStringLiteral("10回まで")},
                             96, 25, 81, 21);
  repeatSalesAllowedLabel_ = MakeLabel(box, QStringLiteral("許容"), 184, 28, 28, 13);
  priceStepLabel_ = MakeLabel(box, QStringLiteral("販売価格の設定単位を"), 32, 52, 140, 13);
  priceStepBox_ = MakeList(box,
                           {QStringLiteral("10円単位とする通常動作"),
                            QStringLiteral("100円単位とし、10円つり銭切れ表示は省略")},
                           176, 49, 305, 21);
  buzzerLabel_ =
      MakeLabel(box, QStringLiteral("エラー・警告時／基板操作時／つり銭合わせ時のブザー音"), 32, 76, 364, 13);
  buzzerBox_ = MakeList(box, {QStringLiteral("あり"), QStringLiteral("なし")}, 408, 70, 73, 21);
  sendSalesOptionsButton_ = MakeButton(box, QStringLiteral("確定・送信"), 470, 8, 105, 25);

  // The options show no item until the first full read selects them.
  for (QComboBox* option : {repeatSalesBox_, buzzerBox_, priceStepBox_}) {
    option->setCurrentIndex(-1);
    option->setEnabled(false);
  }
  sendSalesOptionsButton_->setEnabled(false);

  salesTotalsGrid_ = MakeGrid(page, 2, 3, 1, 0, 300, 8, 228, 449, 64);
}

void MainWindow::CreateChangePage() {
  QWidget* page = changePage_;
  coinGrid_ = MakeGrid(page, 5, 9, 1, 1, 200, 8, 4, 577, 191);
  coinGrid_->SetRowHeight(kTallRow, kTallRowHeight);

  autoChangeMatchOffNote_ =
      MakeLabel(page, QStringLiteral("※自動つり銭合わせ(精算)機能は不使用設定になっています"), 16, 200, 432, 15);
  autoChangeMatchOffNote_->setFont(PixelFont(kGothicFace, kNoticeFontPixels));
  autoChangeMatchOffNote_->hide();

  changeTotalsGrid_ = MakeGrid(page, 2, 3, 1, 0, 300, 8, 228, 449, 64);

  // Lies exactly over the grid's top-left fixed cell, in front of the grid.
  sendReferenceCountsButton_ = MakeButton(page, QStringLiteral("確定・送信"), 9, 5, 200, 20);
  sendReferenceCountsButton_->setToolTip(QStringLiteral("基準枚数設定とオプション設定を確定しRIVOに送信します"));
  sendReferenceCountsButton_->setEnabled(false);
  sendReferenceCountsButton_->raise();

  changeMatchingButton_ = MakeButton(page, QString(), 480, 236, 105, 41);
  changeMatchingButton_->setEnabled(false);
}

void MainWindow::CreateSettingsPage() {
  QWidget* page = settingsPage_;
  ioPanelFrame_ = MakeSunkenPanel(page, 3, 334, 4, 257, 296);
  ioPanelView_ = Place(new ImageView(ioPanelFrame_), 3, 3, 251, 290);

  priceMirrorGrid_ = MakeGrid(page, 2, 9, 1, 0, 64, 8, 4, 161, 191);
  priceMirrorGrid_->SetRowHeight(kTallRow, kTallRowHeight);
  counterMirrorGrid_ = MakeGrid(page, 2, 10, 1, 0, 64, 168, 4, 161, 212);
  counterMirrorGrid_->SetRowHeight(kTallRow, kTallRowHeight);

  ioPanelBox_ = Place(new QGroupBox(QStringLiteral("I/Oポートパネル"), page), 8, 260, 321, 37);
  panelModeBox_ = MakeList(ioPanelBox_, {QStringLiteral("モニタモード"), QStringLiteral("マニュアルモード")},
                           160, 10, 153, 21);
  panelModeBox_->setCurrentIndex(0);
  panelModeBox_->setEnabled(false);

  counterClearButton_ = MakeButton(page, QStringLiteral("カウンタクリア"), 8, 204, 153, 25);
  counterClearButton_->setEnabled(false);
  unitVersion_ = MakeReadOnlyEdit(page, QString(), 8, 232, 321, 21);
}

void MainWindow::CreateControls() {
  setFont(PixelFont(kGothicFace, kWindowFontPixels));

  CreateTopPanel();

  auto* pages = Place(new PageTabs(this), 0, 32, 632, 311);
  pages_ = pages;
  salesPage_ = new QWidget;
  changePage_ = new QWidget;
  settingsPage_ = new QWidget;
  pages->addTab(salesPage_, QStringLiteral("販売管理"));
  pages->addTab(changePage_, QStringLiteral("つり銭管理"));
  pages->addTab(settingsPage_, QStringLiteral("設定・保守"));
  CreateSalesPage();
  CreateChangePage();
  CreateSettingsPage();
  pages->setCurrentWidget(settingsPage_);

  statusLine_ = Place(new QStatusBar(this), 0, 343, 632, 23);
  statusLine_->setSizeGripEnabled(false);

  pollTimer_ = new QTimer(this);
  pollTimer_->setInterval(kPollInterval);
}

void MainWindow::SetFocusOrder() {
  // The pages first, then the top panel; within each page its controls in
  // their order, group boxes' contents in their place in the page's order.
  QWidget* const order[] = {
      pages_,
      salesGrid_, priceStepBox_, repeatSalesBox_, sendSalesOptionsButton_, buzzerBox_, salesTotalsGrid_,
      coinGrid_, changeTotalsGrid_, sendReferenceCountsButton_, changeMatchingButton_,
      priceMirrorGrid_, counterMirrorGrid_, panelModeBox_, counterClearButton_, unitVersion_,
      connectButton_, connectionStatus_,
  };
  for (std::size_t i = 1; i < std::size(order); ++i) {
    QWidget::setTabOrder(order[i - 1], order[i]);
  }
}

}  // namespace rivo
