#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include "window/widgets/ImageView.h"
#include "window/MainWindow.h"
#include "window/widgets/PageTabs.h"
#include "window/widgets/StringGrid.h"

namespace rivo {

void MainWindow::ConnectEvents() {
  connect(pollTimer_, &QTimer::timeout, this, &MainWindow::OnPollTick);
  connect(connectButton_, &QPushButton::clicked, this, &MainWindow::ToggleConnection);
  connect(sendSalesOptionsButton_, &QPushButton::clicked, this, &MainWindow::SendSalesOptions);
  connect(sendReferenceCountsButton_, &QPushButton::clicked, this, &MainWindow::SendReferenceCounts);
  connect(counterClearButton_, &QPushButton::clicked, this, &MainWindow::ConfirmAndClearCounters);
  connect(changeMatchingButton_, &QPushButton::clicked, this, &MainWindow::RunChangeMatching);
  // `activated` comes only from the operator's choice, never from code that
  // sets the selection.
  connect(panelModeBox_, &QComboBox::activated, this, &MainWindow::ApplyPanelMode);
  connect(ioPanelView_, &ImageView::MouseMoved, this, &MainWindow::ShowLampUnderMouse);
  connect(ioPanelView_, &ImageView::MousePressed, this, &MainWindow::FlipInputUnderMouse);
  connect(ioPanelView_, &ImageView::MouseLeft, this, &MainWindow::ClearHoveredLamp);
  connect(salesGrid_, &StringGrid::SelectCell, this, &MainWindow::EditPrice);
  connect(coinGrid_, &StringGrid::SelectCell, this, &MainWindow::EditReferenceCount);

  auto drawWith = [this](void (MainWindow::*handler)(StringGrid&, QPainter&, int, int, const QRect&, bool)) {
    return [this, handler](StringGrid& grid, QPainter& painter, int column, int row, const QRect& rect, bool fixed) {
      (this->*handler)(grid, painter, column, row, rect, fixed);
    };
  };
  salesGrid_->SetDrawCellHandler(drawWith(&MainWindow::DrawSalesCell));
  coinGrid_->SetDrawCellHandler(drawWith(&MainWindow::DrawCoinCell));
  salesTotalsGrid_->SetDrawCellHandler(drawWith(&MainWindow::DrawTotalsCell));
  changeTotalsGrid_->SetDrawCellHandler(drawWith(&MainWindow::DrawTotalsCell));
  priceMirrorGrid_->SetDrawCellHandler(drawWith(&MainWindow::DrawMirrorCell));
  counterMirrorGrid_->SetDrawCellHandler(drawWith(&MainWindow::DrawMirrorCell));

  static_cast<PageTabs*>(pages_)
      ->SideBar()
      ->SetDrawTabHandler([this](QPainter& painter, int index, const QRect& rect, bool active) {
        DrawPageTab(painter, index, rect, active);
      });
}

}  // namespace rivo
