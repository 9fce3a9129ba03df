/*
 * Creates widgets at absolute positions inside a parent and sets the properties that widgets of
 * one kind share. No layout is involved, so the caller's coordinates have to fit the parent. Each
 * widget is created with its parent, which by Qt's rules deletes it, so callers can keep plain
 * pointers.
 */
#include "window/widgets/Controls.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "window/look/Fonts.h"
#include "window/widgets/StringGrid.h"

namespace rivo {

namespace {

constexpr int kGridFontPixels = 12;  // the grids' cells are written in the default UI font

}  // namespace

QLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
  return Place(new QLabel(caption, parent), left, top, width, height);
}

QComboBox* MakeList(QWidget* parent, const QStringList& items, int left, int top, int width, int height) {
  auto* list = Place(new QComboBox(parent), left, top, width, height);
  list->setEditable(false);
  list->addItems(items);
  return list;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
  return Place(new QPushButton(caption, parent), left, top, width, height);
}

QLineEdit* MakeReadOnlyEdit(QWidget* parent, const QString& text, int left, int top, int width, int height) {
  auto* edit = Place(new QLineEdit(text, parent), left, top, width, height);
  edit->setReadOnly(true);
  return edit;
}

StringGrid* MakeGrid(QWidget* parent, int columns, int rows, int fixedColumns, int fixedRows, int columnWidth,
                     int left, int top, int width, int height) {
  auto* grid = Place(new StringGrid(columns, rows, fixedColumns, fixedRows, parent), left, top, width, height);
  grid->setFont(PixelFont(kProportionalGothicFace, kGridFontPixels));
  // The fixed columns get this width too; a caption column is widened afterwards by the caller.
  for (int column = 0; column < columns; ++column) grid->SetColWidth(column, columnWidth);
  return grid;
}

QFrame* MakeSunkenPanel(QWidget* parent, int bevelWidth, int left, int top, int width, int height) {
  auto* panel = Place(new QFrame(parent), left, top, width, height);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(bevelWidth);
  return panel;
}

void FillBackground(QWidget* widget, QRgb colour) {
  // This is a copy, so the new colour counts only once the palette is set back.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, QColor(colour));
  widget->setPalette(palette);
  // A child widget leaves its background to the parent unless this is on.
  widget->setAutoFillBackground(true);
}

// A style sheet overrides the palette, so the colour goes into both.
void FillGroupBox(QGroupBox* box, QRgb colour) {
  FillBackground(box, colour);
  box->setStyleSheet(
      QStringLiteral("QGroupBox { background-color: %1; border: 1px solid palette(mid); margin-top: 6px; }"
                     "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px;"
                     " padding: 0px 1px; }")
          .arg(QColor(colour).name()));
}

void SetColumnCaptions(StringGrid* grid, int column, const QStringList& captions, int firstRow) {
  // SetCell ignores a cell that does not exist, so captions past the last row are dropped
  // silently.
  for (int i = 0; i < captions.size(); ++i) grid->SetCell(column, firstRow + i, captions[i]);
}

void SetRowCaptions(StringGrid* grid, int row, const QStringList& captions, int firstColumn) {
  for (int i = 0; i < captions.size(); ++i) grid->SetCell(firstColumn + i, row, captions[i]);
}

// Fits a grid of two columns: at 161 wide with column 1 at 64, column 0 gets 161 - 64 - 4 = 93.
// The 4 is one border pixel on each side and one grid line after each column.
int WidthBesideColumn(const StringGrid* grid, int column) { return grid->width() - grid->ColWidth(column) - 4; }

}  // namespace rivo
