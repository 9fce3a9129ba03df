/*
 * Paints the panel into a caller's QImage in two layers: the fixed face, then the lamps over it.
 * DrawPanelFace ends by calling DrawSignalLamps with a default PortImage, so a later change of
 * state needs only the lamps repainted. Positions follow from the surface width, and nothing is
 * kept between calls.
 */
#include "window/iopanel/PanelDrawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "window/iopanel/LampChoice.h"
#include "window/iopanel/PanelGeometry.h"
#include "window/iopanel/SignalNames.h"

namespace rivo {
namespace {

// Text placed by its top-left corner, on an opaque ground of the painter's
// background colour.
void WriteText(QPainter& painter, QPoint topLeft, const QString& text) {
  // Drawing at a point takes the baseline, so the ascent is added: top 20 with ascent 10 gives 30.
  painter.drawText(QPoint(topLeft.x(), topLeft.y() + painter.fontMetrics().ascent()), text);
}

void DrawBusLine(QPainter& painter, int x, int h, const QColor& colour) {
  painter.setPen(QPen(colour, kBusLineWidth));
  painter.drawLine(x, 0, x, h + 1);
}

// A header box from `left` to `right` (excluded) with its caption.
void DrawHeader(QPainter& painter, int left, int right, const QColor& colour, QPoint textAt, const QString& text) {
  // At width 251 the output box spans x 0 to 110, ending where its bus line is centred, 111.
  painter.fillRect(QRect(left, kHeaderTop, right - left, kHeaderBottom - kHeaderTop), colour);
  painter.setPen(Qt::black);
  painter.setBackground(colour);
  WriteText(painter, textAt, text);
}

// Lamp pictures replace what lies under them, corners included.
void PrepareForLamps(QPainter& painter) { painter.setCompositionMode(QPainter::CompositionMode_Source); }

}  // namespace

void DrawLamp(QImage& surface, QPoint place, const QImage& picture) {
  QPainter painter(&surface);
  PrepareForLamps(painter);
  painter.drawImage(place, picture);
}

void DrawPanelFace(QImage& surface, const QFont& font, const LampPictures& lamps) {
  const int w = surface.width();
  const int h = surface.height();
  {
    // This painter must end with the block, because DrawSignalLamps opens its own and a QImage
    // takes one painter at a time.
    QPainter painter(&surface);
    painter.fillRect(surface.rect(), kPanelBackground);
    DrawBusLine(painter, OutputBusX(w), h, kOutputColour);
    DrawBusLine(painter, InputBusX(w), h, kInputColour);

    painter.setFont(font);
    painter.setBackgroundMode(Qt::OpaqueMode);
    DrawHeader(painter, 0, OutputBusX(w), kOutputColour, kOutHeaderText, OutHeader());
    DrawHeader(painter, InputBusX(w), w + 1, kInputColour, kInHeaderText, InHeader());

    // DrawHeader left its own colour as the text ground; the black pen it set stays for the names.
    painter.setBackground(kPanelBackground);
    const QFontMetrics metrics = painter.fontMetrics();
    for (int row = 0; row < kSignalCount; ++row) {
      const QString output = OutputSignalName(row);
      // Right-aligned: at width 251 a 60-pixel name starts at 105 - 60 = 45.
      WriteText(painter, {OutputNameRight(w) - metrics.horizontalAdvance(output), LampRowY(row)}, output);
      WriteText(painter, {InputNameLeft(w), LampRowY(row)}, InputSignalName(row));
    }
  }
  DrawSignalLamps(surface, PortImage{}, false, false, lamps);
}

void DrawSignalLamps(QImage& surface, const PortImage& states, bool upperFlag, bool lowerFlag,
                     const LampPictures& lamps) {
  const int w = surface.width();
  QPainter painter(&surface);
  PrepareForLamps(painter);
  for (int row = 0; row < kSignalCount; ++row) {
    const auto i = static_cast<std::size_t>(row);
    painter.drawImage(OutputLampPlace(row, w), lamps[OutputLamp(states.outputs[i])]);
    // At most one row equals the hovered index, so at most one input lamp is ringed.
    painter.drawImage(InputLampPlace(row, w), lamps[InputLamp(states.inputs[i], row == states.hovered)]);
  }
  painter.drawImage(UpperSquareLampPlace(w), lamps[SquareLamp(upperFlag)]);
  painter.drawImage(LowerSquareLampPlace(w), lamps[SquareLamp(lowerFlag)]);
}

}  // namespace rivo
