#pragma once

#include <QImage>
#include <QWidget>

namespace rivo {

// An image with a drawing surface: the owner draws into Canvas() and calls
// update(); the widget shows the canvas and reports mouse moves and presses
// in image coordinates, and the mouse leaving it.
class ImageView : public QWidget {
  Q_OBJECT
 public:
  explicit ImageView(QWidget* parent = nullptr);

  [[nodiscard]] QImage& Canvas() { return canvas_; }
  [[nodiscard]] const QImage& Canvas() const { return canvas_; }

 signals:
  void MouseMoved(int x, int y);
  void MousePressed(Qt::MouseButton button, int x, int y);
  void MouseLeft();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QImage canvas_;
};

}  // namespace rivo
