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
  QObject::connect(f.pollTimer_, &QTimer::timeout, &f, &MainWindow::OnPollTick);
  QObject::connect(f.connectButton_, &QPushButton::clicked, &f, &MainWindow::ToggleConnection);
  QObject::connect(f.sendSalesOptionsButton_, &QPushButton::clicked, &f, &MainWindow::SendSalesOptions);
  QObject::connect(f.sendReferenceCountsButton_, &QPushButton::clicked, &f, &MainWindow::SendReferenceCounts);
  QObject::connect(f.counterClearButton_, &QPushButton::clicked, &f, &MainWindow::ConfirmAndClearCounters);
  QObject::connect(f.changeMatchingButton_, &QPushButton::clicked, &f, &MainWindow::RunChangeMatching);
  // `activated` comes only from the operator's choice, never from code that
  // sets the selection.
  QObject::connect(f.panelModeBox_, &QComboBox::activated, &f, &MainWindow::ApplyPanelMode);
  QObject::connect(f.ioPanelView_, &ImageView::MouseMoved, &f, &MainWindow::ShowLampUnderMouse);
  QObject::connect(f.ioPanelView_, &ImageView::MousePressed, &f, &MainWindow::FlipInputUnderMouse);
  QObject::connect(f.ioPanelView_, &ImageView::MouseLeft, &f, &MainWindow::Image1MouseLeave);
  QObject::connect(f.salesGrid_, &StringGrid::SelectCell, &f, &MainWindow::EditPrice);
  QObject::connect(f.coinGrid_, &StringGrid::SelectCell, &f, &MainWindow::EditReferenceCount);

  auto drawWith = [&f](void (MainWindow::*handler)(StringGrid&, QPainter&, int, int, const QRect&, bool)) {
    return [&f, handler](StringGrid& grid, QPainter& painter, int column, int row, const QRect& rect, bool fixed) {
      (f.*handler)(grid, painter, column, row, rect, fixed);
    };
  };
  f.salesGrid_->SetDrawCellHandler(drawWith(&MainWindow::DrawSalesCell));
  f.coinGrid_->SetDrawCellHandler(drawWith(&MainWindow::DrawCoinCell));
  f.salesTotalsGrid_->SetDrawCellHandler(drawWith(&MainWindow::DrawSalesTotalsCell));
  f.changeTotalsGrid_->SetDrawCellHandler(drawWith(&MainWindow::DrawChangeTotalsCell));
  f.priceMirrorGrid_->SetDrawCellHandler(drawWith(&MainWindow::DrawMirrorCell));
  f.counterMirrorGrid_->SetDrawCellHandler(drawWith(&MainWindow::DrawMirrorCell));

  static_cast<PageTabs*>(f.pages_)
      ->SideBar()
      ->SetDrawTabHandler([&f](QPainter& painter, int index, const QRect& rect, bool active) {
        f.DrawPageTab(painter, index, rect, active);
      });
}

}  // namespace rivo
