#pragma once

#include <QRgb>
#include <QString>
#include <QStringList>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace rivo {

class StringGrid;

// The making of the window's controls at their places, shared by the window
// and its pages.

// Grid row 7 of the coin and mirror grids is one pixel higher than the rest.
inline constexpr int kTallRow = 7;
inline constexpr int kTallRowHeight = 21;

template <typename Control>
Control* Place(Control* control, int left, int top, int width, int height) {
  control->setGeometry(left, top, width, height);
  return control;
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height);
// A drop-down list that admits only its items.
QComboBox* MakeList(QWidget* parent, const QStringList& items, int left, int top, int width, int height);
QPushButton* MakeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height);
QLineEdit* MakeReadOnlyEdit(QWidget* parent, const QString& text, int left, int top, int width, int height);
// A string grid with its columns `columnWidth` wide, rows 20 high, a flat
// border, no scroll bars, cells written in the default UI font.
StringGrid* MakeGrid(QWidget* parent, int columns, int rows, int fixedColumns, int fixedRows, int columnWidth,
                     int left, int top, int width, int height);
QFrame* MakeSunkenPanel(QWidget* parent, int bevelWidth, int left, int top, int width, int height);

// A page or label filled with its colour.
void FillBackground(QWidget* widget, QRgb colour);
// A group box takes its page's colour and has its caption on the top frame
// line, so the controls placed near its top stay inside the frame.
void FillGroupBox(QGroupBox* box, QRgb colour);

// Captions down grid column `column` from `firstRow`, or along grid row `row`
// from `firstColumn`.
void SetColumnCaptions(StringGrid* grid, int column, const QStringList& captions, int firstRow);
void SetRowCaptions(StringGrid* grid, int row, const QStringList& captions, int firstColumn);
// W - w0 - 4: the grid's width less column `column` and the border and grid
// lines.
[[nodiscard]] int WidthBesideColumn(const StringGrid* grid, int column);

}  // namespace rivo
