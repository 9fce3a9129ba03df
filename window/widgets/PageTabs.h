#pragma once

#include <QTabBar>
#include <QTabWidget>
#include <functional>

namespace rivo {

// The page control's tab bar: tabs down the left edge, each a strip 28 pixels
// wide and 100 long, drawn entirely by the owner's draw-tab handler.
class SideTabBar : public QTabBar {
  Q_OBJECT
 public:
  // (painter, tab index, tab rectangle, tab of the page in front)
  using DrawTabHandler = std::function<void(QPainter&, int, const QRect&, bool)>;

  static constexpr int kTabBreadth = 28;
  static constexpr int kTabLength = 100;

  explicit SideTabBar(QWidget* parent = nullptr);
  void SetDrawTabHandler(DrawTabHandler handler);

 protected:
  [[nodiscard]] QSize tabSizeHint(int index) const override;
  [[nodiscard]] QSize minimumTabSizeHint(int index) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  DrawTabHandler drawTab_;
};

// A page control with its tabs on the left, drawn by a SideTabBar.
class PageTabs : public QTabWidget {
  Q_OBJECT
 public:
  explicit PageTabs(QWidget* parent = nullptr);
  [[nodiscard]] SideTabBar* SideBar() const { return sideBar_; }

 private:
  SideTabBar* sideBar_ = nullptr;
};

}  // namespace rivo
