#include "window/widgets/StringGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace rivo {

namespace {

// Each cell is followed by one pixel of grid line to its right and below it;
// widths and heights are the cells' own, without that line.
constexpr int kGridLine = 1;
constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 20;

}  // namespace

// Hands every cell to the grid's draw-cell handler; nothing of the item
// view's own look (selection, focus frame) is drawn.
class CellDelegate : public QStyledItemDelegate {
 public:
  explicit CellDelegate(StringGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    grid_.DrawCell(*painter, index.column(), index.row(), option.rect);
  }

 private:
  StringGrid& grid_;
};

StringGrid::StringGrid(int columns, int rows, int fixedColumns, int fixedRows, QWidget* parent)
    : QTableWidget(rows, columns, parent), fixedColumns_(fixedColumns), fixedRows_(fixedRows) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->setMinimumSectionSize(kGridLine);
    header->setSectionResizeMode(QHeaderView::Fixed);
  }
  horizontalHeader()->setDefaultSectionSize(kDefaultColWidth + kGridLine);
  verticalHeader()->setDefaultSectionSize(kDefaultRowHeight + kGridLine);

  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setAutoScroll(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setItemDelegate(new CellDelegate(*this));

  // Fixed cells can be neither selected nor reached by keyboard.
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      auto* item = new QTableWidgetItem;
      item->setFlags(IsFixed(column, row) ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      setItem(row, column, item);
    }
  }
  if (fixedColumns_ < columns && fixedRows_ < rows) setCurrentCell(fixedRows_, fixedColumns_);
}

QString StringGrid::Cell(int column, int row) const {
  const QTableWidgetItem* cell = item(row, column);
  return cell != nullptr ? cell->text() : QString();
}

void StringGrid::SetCell(int column, int row, const QString& text) {
  if (QTableWidgetItem* cell = item(row, column)) cell->setText(text);
}

int StringGrid::ColWidth(int column) const { return columnWidth(column) - kGridLine; }

void StringGrid::SetColWidth(int column, int width) { setColumnWidth(column, width + kGridLine); }

int StringGrid::RowHeight(int row) const { return rowHeight(row) - kGridLine; }

void StringGrid::SetRowHeight(int row, int height) { setRowHeight(row, height + kGridLine); }

QRect StringGrid::CellRect(int column, int row) const {
  return QRect(columnViewportPosition(column), rowViewportPosition(row), ColWidth(column), RowHeight(row));
}

void StringGrid::SetDrawCellHandler(DrawCellHandler handler) {
  drawCell_ = std::move(handler);
  viewport()->update();
}

void StringGrid::Repaint() { viewport()->repaint(); }

void StringGrid::DrawCell(QPainter& painter, int column, int row, const QRect& rect) {
  if (!drawCell_) return;
  painter.save();
  drawCell_(*this, painter, column, row, rect, IsFixed(column, row));
  painter.restore();
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
  QTableWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid() || IsFixed(index.column(), index.row())) return;
  // Also for the cell that is already selected: the operator clicks a cell to
  // edit it, whether or not it was the current one.
  emit SelectCell(index.column(), index.row());
}

// The second press of a double click selects the cell again, as a press does.
void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void StringGrid::keyPressEvent(QKeyEvent* event) {
  const QModelIndex before = currentIndex();
  QTableWidget::keyPressEvent(event);
  const QModelIndex after = currentIndex();
  if (after.isValid() && after != before && !IsFixed(after.column(), after.row())) {
    emit SelectCell(after.column(), after.row());
  }
}

void StringGrid::wheelEvent(QWheelEvent* event) { event->accept(); }

void StringGrid::scrollTo(const QModelIndex&, ScrollHint) {}

void StringGrid::keyboardSearch(const QString&) {}

}  // namespace rivo
