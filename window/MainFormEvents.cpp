/*
 * Ties the main form's controls to the form's own handler methods. The controls must exist before
 * the call, since each is dereferenced here. Operator input and the timer arrive through Qt
 * connections, while drawing goes through handlers set on the grids and the tab bar. A second call
 * would double the connections, and each click would then run its handler twice.
 */
#include "window/MainFormEvents.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include "window/widgets/ImageView.h"
#include "window/MainForm.h"
#include "window/widgets/PageTabs.h"
#include "window/widgets/StringGrid.h"

namespace rivo {

void ConnectEvents(MainForm& f) {
  QObject::connect(f.Timer, &QTimer::timeout, &f, &MainForm::TimerTimer);
  QObject::connect(f.ConBtn, &QPushButton::clicked, &f, &MainForm::ConBtnClick);
  QObject::connect(f.SendSalesBtn, &QPushButton::clicked, &f, &MainForm::SendSalesBtnClick);
  QObject::connect(f.SendCoinBtn, &QPushButton::clicked, &f, &MainForm::SendCoinBtnClick);
  QObject::connect(f.CntClrBtn, &QPushButton::clicked, &f, &MainForm::CntClrBtnClick);
  QObject::connect(f.EarnBtn, &QPushButton::clicked, &f, &MainForm::EarnBtnClick);
  // `activated` comes only from the operator's choice, never from code that
  // sets the selection.
  QObject::connect(f.PanelMode, &QComboBox::activated, &f, &MainForm::PanelModeChange);
  QObject::connect(f.Image1, &ImageView::MouseMoved, &f, &MainForm::Image1MouseMove);
  QObject::connect(f.Image1, &ImageView::MousePressed, &f, &MainForm::Image1MouseDown);
  QObject::connect(f.Image1, &ImageView::MouseLeft, &f, &MainForm::Image1MouseLeave);
  QObject::connect(f.SalesGrid, &StringGrid::SelectCell, &f, &MainForm::SalesGridSelectCell);
  QObject::connect(f.CoinGrid, &StringGrid::SelectCell, &f, &MainForm::CoinGridSelectCell);

  // Turns a drawing method of the form into the callable a grid takes. `handler` is captured by
  // value because the parameter is gone by the time a grid draws; the form is captured by
  // reference and must outlive any drawing.
  auto drawWith = [&f](void (MainForm::*handler)(StringGrid&, QPainter&, int, int, const QRect&, bool)) {
    return [&f, handler](StringGrid& grid, QPainter& painter, int column, int row, const QRect& rect, bool fixed) {
      (f.*handler)(grid, painter, column, row, rect, fixed);
    };
  };
  f.SalesGrid->SetDrawCellHandler(drawWith(&MainForm::SalesGridDrawCell));
  f.CoinGrid->SetDrawCellHandler(drawWith(&MainForm::CoinGridDrawCell));
  f.TotalGrid1->SetDrawCellHandler(drawWith(&MainForm::TotalGrid1DrawCell));
  f.TotalGrid2->SetDrawCellHandler(drawWith(&MainForm::TotalGrid2DrawCell));
  f.OptGrid1->SetDrawCellHandler(drawWith(&MainForm::OptGrid1DrawCell));
  // Both option grids share one drawing method, which gets the grid being drawn as its first
  // argument.
  f.OptGrid2->SetDrawCellHandler(drawWith(&MainForm::OptGrid1DrawCell));

  // The cast is unchecked: PageControl has to be created as a PageTabs.
  static_cast<PageTabs*>(f.PageControl)
      ->SideBar()
      ->SetDrawTabHandler([&f](QPainter& painter, int index, const QRect& rect, bool active) {
        f.PageControlDrawTab(painter, index, rect, active);
      });
}

}  // namespace rivo
