/*
 * Sets up a tab bar whose tabs have a fixed size and take their whole look from a handler, and the
 * tab widget that puts this bar on its left.
 */
#include "window/widgets/PageTabs.h"

#include <QPainter>

namespace rivo {

SideTabBar::SideTabBar(QWidget* parent) : QTabBar(parent) {
  setDrawBase(false);
  setExpanding(false);
  setUsesScrollButtons(false);
}

void SideTabBar::SetDrawTabHandler(DrawTabHandler handler) {
  drawTab_ = std::move(handler);
  update();
}

QSize SideTabBar::tabSizeHint(int) const { return QSize(kTabBreadth, kTabLength); }

QSize SideTabBar::minimumTabSizeHint(int index) const { return tabSizeHint(index); }

void SideTabBar::paintEvent(QPaintEvent*) {
  // Until a handler is set the bar draws nothing.
  if (!drawTab_) return;
  QPainter painter(this);
  for (int i = 0; i < count(); ++i) {
    painter.save();
    drawTab_(painter, i, tabRect(i), i == currentIndex());
    painter.restore();
  }
}

PageTabs::PageTabs(QWidget* parent) : QTabWidget(parent), sideBar_(new SideTabBar) {
  // Qt requires the bar to be set before the first page is added.
  setTabBar(sideBar_);
  setTabPosition(QTabWidget::West);
}

}  // namespace rivo
