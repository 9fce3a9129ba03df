/*
 * Keeps the picture in an off-screen image and copies it to the widget on each paint, unscaled
 * from the top left corner, which is why widget and image coordinates are the same.
 */
#include "window/widgets/ImageView.h"

#include <QMouseEvent>
#include <QPainter>

namespace rivo {

namespace {

constexpr QSize kInitialCanvas(251, 290);

QImage WhiteCanvas(const QSize& size) {
  QImage canvas(size, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  return canvas;
}

}  // namespace

ImageView::ImageView(QWidget* parent) : QWidget(parent), canvas_(WhiteCanvas(kInitialCanvas)) {
  // Without tracking, moves arrive only while a button is held.
  setMouseTracking(true);
  // paintEvent covers the whole widget, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.drawImage(0, 0, canvas_);
}

// The canvas follows the widget's size and keeps what was drawn on it.
void ImageView::resizeEvent(QResizeEvent*) {
  // An empty size is skipped so that the drawing survives it; a smaller size cuts the drawing off
  // at the right and bottom.
  if (size() == canvas_.size() || size().isEmpty()) return;
  QImage grown = WhiteCanvas(size());
  QPainter painter(&grown);
  painter.drawImage(0, 0, canvas_);
  painter.end();
  canvas_ = std::move(grown);
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  emit MouseMoved(at.x(), at.y());
}

void ImageView::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  emit MousePressed(event->button(), at.x(), at.y());
}

void ImageView::leaveEvent(QEvent*) { emit MouseLeft(); }

}  // namespace rivo
