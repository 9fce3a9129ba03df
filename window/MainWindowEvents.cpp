#include "window/MainWindowEvents.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include "window/widgets/ImageView.h"
#include "window/MainWindow.h"
#include "window/widgets/PageTabs.h"
#include "window/widgets/StringGrid.h"

namespace rivo {

void ConnectEvents(MainWindow& f) {
  QObject::connect(f.Timer, &QTimer::timeout, &f, &MainWindow::TimerTimer);
  QObject::connect(f.ConBtn, &QPushButton::clicked, &f, &MainWindow::ConBtnClick);
  QObject::connect(f.SendSalesBtn, &QPushButton::clicked, &f, &MainWindow::SendSalesBtnClick);
  QObject::connect(f.SendCoinBtn, &QPushButton::clicked, &f, &MainWindow::SendCoinBtnClick);
  QObject::connect(f.CntClrBtn, &QPushButton::clicked, &f, &MainWindow::CntClrBtnClick);
  QObject::connect(f.EarnBtn, &QPushButton::clicked, &f, &MainWindow::EarnBtnClick);
  // `activated` comes only from the operator's choice, never from code that
  // sets the selection.
  QObject::connect(f.PanelMode, &QComboBox::activated, &f, &MainWindow::PanelModeChange);
  QObject::connect(f.Image1, &ImageView::MouseMoved, &f, &MainWindow::Image1MouseMove);
  QObject::connect(f.Image1, &ImageView::MousePressed, &f, &MainWindow::Image1MouseDown);
  QObject::connect(f.Image1, &ImageView::MouseLeft, &f, &MainWindow::Image1MouseLeave);
  QObject::connect(f.SalesGrid, &StringGrid::SelectCell, &f, &MainWindow::SalesGridSelectCell);
  QObject::connect(f.CoinGrid, &StringGrid::SelectCell, &f, &MainWindow::CoinGridSelectCell);

  auto drawWith = [&f](void (MainWindow::*handler)(StringGrid&, QPainter&, int, int, const QRect&, bool)) {
    return [&f, handler](StringGrid& grid, QPainter& painter, int column, int row, const QRect& rect, bool fixed) {
      (f.*handler)(grid, painter, column, row, rect, fixed);
    };
  };
  f.SalesGrid->SetDrawCellHandler(drawWith(&MainWindow::SalesGridDrawCell));
  f.CoinGrid->SetDrawCellHandler(drawWith(&MainWindow::CoinGridDrawCell));
  f.TotalGrid1->SetDrawCellHandler(drawWith(&MainWindow::TotalGrid1DrawCell));
  f.TotalGrid2->SetDrawCellHandler(drawWith(&MainWindow::TotalGrid2DrawCell));
  f.OptGrid1->SetDrawCellHandler(drawWith(&MainWindow::OptGrid1DrawCell));
  f.OptGrid2->SetDrawCellHandler(drawWith(&MainWindow::OptGrid1DrawCell));

  static_cast<PageTabs*>(f.PageControl)
      ->SideBar()
      ->SetDrawTabHandler([&f](QPainter& painter, int index, const QRect& rect, bool active) {
        f.PageControlDrawTab(painter, index, rect, active);
      });
}

}  // namespace rivo
