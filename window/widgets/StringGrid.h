#pragma once

#include <QRect>
#include <QString>
#include <QTableWidget>
#include <functional>

class QPainter;

namespace rivo {

class CellDelegate;

// A string grid: cells hold texts addressed as (column, row), both from 0, with
// fixed (caption) columns and rows, no scroll bars and no range selection.
// Every cell is drawn by the owner's draw-cell handler.
class StringGrid : public QTableWidget {
  Q_OBJECT
 public:
  // (grid, painter, column, row, cell rectangle, fixed cell)
  using DrawCellHandler = std::function<void(StringGrid&, QPainter&, int, int, const QRect&, bool)>;

  StringGrid(int columns, int rows, int fixedColumns, int fixedRows, QWidget* parent = nullptr);

  [[nodiscard]] QString Cell(int column, int row) const;
  void SetCell(int column, int row, const QString& text);

  [[nodiscard]] int ColWidth(int column) const;
  void SetColWidth(int column, int width);
  [[nodiscard]] int RowHeight(int row) const;
  void SetRowHeight(int row, int height);
  [[nodiscard]] int FixedCols() const { return fixedColumns_; }
  [[nodiscard]] int FixedRows() const { return fixedRows_; }
  [[nodiscard]] bool IsFixed(int column, int row) const { return column < fixedColumns_ || row < fixedRows_; }

  // The rectangle of a cell within the grid's viewport, without its grid
  // lines: the rectangle the draw-cell handler receives.
  [[nodiscard]] QRect CellRect(int column, int row) const;

  void SetDrawCellHandler(DrawCellHandler handler);
  // Paints the grid now, not merely marks it for painting.
  void Repaint();

 signals:
  // A cell was selected by mouse or keyboard, also when the cell clicked is
  // already the selected one.
  void SelectCell(int column, int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The grid shows all its cells and has no scroll bars: the wheel moves
  // nothing (the rows overhang the view by a pixel, which it would scroll).
  void wheelEvent(QWheelEvent* event) override;

 public:
  // Every cell stays where it is: the grid shows all its cells without scroll
  // bars, so it never scrolls to bring a cell into view.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  // Typing a letter does not jump to a matching cell.
  void keyboardSearch(const QString& search) override;

 private:
  friend class CellDelegate;
  void DrawCell(QPainter& painter, int column, int row, const QRect& rect);

  int fixedColumns_ = 0;
  int fixedRows_ = 0;
  DrawCellHandler drawCell_;
};

}  // namespace rivo
