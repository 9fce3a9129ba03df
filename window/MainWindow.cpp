#include "window/MainWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "window/look/Colours.h"
#include "window/look/Fonts.h"
#include "window/widgets/StringGrid.h"

namespace rivo {

namespace {


void FillBackground(QWidget* widget, QRgb colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, QColor(colour));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// A group box takes its page's colour and has its caption on the top frame
// line, so the controls placed near its top stay inside the frame. A style
// sheet overrides the palette, so the colour goes into both.
void FillGroupBox(QGroupBox* box, QRgb colour) {
  FillBackground(box, colour);
  box->setStyleSheet(
      QStringLiteral("QGroupBox { background-color: %1; border: 1px solid palette(mid); margin-top: 6px; }"
                     "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px;"
                     " padding: 0px 1px; }")
          .arg(QColor(colour).name()));
}

void SetColumnCaptions(StringGrid* grid, int column, const QStringList& captions, int firstRow) {
  for (int i = 0; i < captions.size(); ++i) grid->SetCell(column, firstRow + i, captions[i]);
}

void SetRowCaptions(StringGrid* grid, int row, const QStringList& captions, int firstColumn) {
  for (int i = 0; i < captions.size(); ++i) grid->SetCell(firstColumn + i, row, captions[i]);
}

// W - w0 - 4: the grid's width less column 0 and the border and grid lines.
int WidthBesideColumn(const StringGrid* grid, int column) { return grid->width() - grid->ColWidth(column) - 4; }

const QStringList kTotalCaptions = {
    QStringLiteral("前回の精算(つり銭合わせ)からの総売上(円)"),
    QStringLiteral("前回の精算(つり銭合わせ)からの総返金(円)"),
    QStringLiteral("精算(つり銭合わせ)の通算回数カウンタ値"),
};

void CaptionSalesGrid(StringGrid* grid) {
  const int width = WidthBesideColumn(grid, 0) / 2;
  grid->SetColWidth(1, width);
  grid->SetColWidth(2, width);
  SetRowCaptions(grid, 0, {QStringLiteral("設定価格(円)"), QStringLiteral("販売カウンタ値")}, 1);
  SetColumnCaptions(grid, 0,
                    {QStringLiteral("コラム１"), QStringLiteral("コラム２"), QStringLiteral("コラム３"),
                     QStringLiteral("コラム４")},
                    1);
}

void CaptionSalesTotalsGrid(StringGrid* grid) {
  grid->SetColWidth(1, WidthBesideColumn(grid, 0));
  SetColumnCaptions(grid, 0, kTotalCaptions, 0);
}

void CaptionCoinGrid(StringGrid* grid) {
  const int width = WidthBesideColumn(grid, 0) / 4;
  grid->SetColWidth(1, width);
  grid->SetColWidth(2, width);
  grid->SetColWidth(3, width);
  grid->SetColWidth(4, width - 1);
  SetRowCaptions(grid, 0,
                 {QStringLiteral("設定可能数"), QStringLiteral("基準枚数"), QStringLiteral("現在枚数"),
                  QStringLiteral("過不足")},
                 1);
  SetColumnCaptions(grid, 0,
                    {QStringLiteral("自動補充チューブ10円硬貨"), QStringLiteral("自動補充チューブ50円硬貨"),
                     QStringLiteral("自動補充チューブ100円硬貨"), QStringLiteral("自動補充チューブ500円硬貨"),
                     QStringLiteral("手動補充チューブ10円硬貨"), QStringLiteral("手動補充チューブ50円硬貨"),
                     QStringLiteral("手動補充チューブ100円硬貨"), QStringLiteral("手動補充チューブ500円硬貨")},
                    1);
}

void CaptionChangeTotalsGrid(StringGrid* grid, const StringGrid* salesTotalsGrid) {
  grid->SetColWidth(1, WidthBesideColumn(grid, 0));
  for (int row = 0; row < 3; ++row) grid->SetCell(0, row, salesTotalsGrid->Cell(0, row));
}

void CaptionMirrorGrids(StringGrid* priceMirrorGrid, StringGrid* counterMirrorGrid) {
  for (StringGrid* grid : {priceMirrorGrid, counterMirrorGrid}) grid->SetColWidth(0, WidthBesideColumn(grid, 1));
  SetColumnCaptions(priceMirrorGrid, 0,
                    {QStringLiteral("コラム1価格"), QStringLiteral("コラム2価格"), QStringLiteral("コラム3価格"),
                     QStringLiteral("コラム4価格"), QStringLiteral("自動10円枚数"), QStringLiteral("自動50円枚数"),
                     QStringLiteral("自動100円枚数"), QStringLiteral("自動500円枚数"),
                     QStringLiteral("投入金額(円)")},
                    0);
  SetColumnCaptions(counterMirrorGrid, 0,
                    {QStringLiteral("コラム1カウンタ"), QStringLiteral("コラム2カウンタ"),
                     QStringLiteral("コラム3カウンタ"), QStringLiteral("コラム4カウンタ"),
                     QStringLiteral("手動10円枚数"), QStringLiteral("手動50円枚数"), QStringLiteral("手動100円枚数"),
                     QStringLiteral("手動500円枚数"), QStringLiteral("総売上(円)"), QStringLiteral("総返金(円)")},
                    0);
}

}  // namespace

MainWindow::MainWindow(PortMap ports, QWidget* parent, LineFactory makeLine)
    : QWidget(parent), link_(std::move(ports), std::move(makeLine)) {
  InstallJapaneseFonts();
  setWindowTitle(QString::fromLatin1(kApplicationTitle));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setGeometry(200, 120, 632, 366);
  setFixedSize(632, 366);
  CreateControls();
  SetFocusOrder();

  // The link opens no port by itself: its handle starts at the no-port value.
  // The lamp pictures come first: the port panel is drawn with them. Loading
  // throws when one is missing, and the window is never shown.
  lamps_ = LoadLampSet();
  FillBackground(salesPage_, kSalesPageColour);
  FillBackground(changePage_, kChangePageColour);
  FillBackground(settingsPage_, kSettingsPageColour);
  FillGroupBox(salesOptionsBox_, kSalesPageColour);
  CaptionSalesGrid(salesGrid_);
  CaptionSalesTotalsGrid(salesTotalsGrid_);
  CaptionCoinGrid(coinGrid_);
  // The change page's totals take their captions from the sales page's.
  CaptionChangeTotalsGrid(changeTotalsGrid_, salesTotalsGrid_);
  // Line feed then carriage return: the caption shows on two lines.
  changeMatchingButton_->setText(QStringLiteral("精算\n\rつり銭合わせ"));
  FillBackground(autoChangeMatchOffNote_, kChangePageColour);
  FillGroupBox(ioPanelBox_, kSettingsPageColour);
  SetUpPortPanel();
  CaptionMirrorGrids(priceMirrorGrid_, counterMirrorGrid_);

  ConnectEvents();
}

MainWindow::~MainWindow() { pollTimer_->stop(); }

void MainWindow::TidyUpOnClose() {
  // No tick runs once the window is closing.
  pollTimer_->stop();
  for (QImage& picture : lamps_.picture) picture = QImage();
  // Nothing is sent to the unit, whatever mode it or the port panel is in.
  if (PortOpen()) ClosePort();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  TidyUpOnClose();
  event->accept();
}

}  // namespace rivo
