#include <QFontInfo>
#include <QPainter>

#include "window/MainWindow.h"
#include "window/look/CellLook.h"

namespace rivo {

void MainWindow::DrawPageTab(QPainter& painter, int tabIndex, const QRect& rect, bool active) {
  const std::optional<TabLook> look = PageTabLook(tabIndex);
  if (!look) return;
  QFont font = painter.font();
  // The canvas font's height in pixels: 13 with the window font.
  const int height = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  font.setBold(active);
  painter.setFont(font);
  // QRect's right() is its last pixel; the span is [left, left + width).
  const int x = VerticalCaptionLeft(rect.left(), rect.left() + rect.width(), height);
  painter.setBrush(QColor(look->colour));
  painter.fillRect(rect, QColor(look->colour));
  DrawVerticalCaption(painter, x, rect.top() + height, height, look->caption);
}

void MainWindow::DrawVerticalCaption(QPainter& painter, int x, int y, int step, const QString& caption) {
  // Each character on the fill colour, its top-left corner at (x, y).
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(painter.brush().color());
  painter.setPen(palette().color(QPalette::WindowText));
  for (const QString& character : CaptionCharacters(caption)) {
    const QRect box(x, y, painter.fontMetrics().horizontalAdvance(character), painter.fontMetrics().height());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, character);
    y += step;
  }
}

}  // namespace rivo
