// The parts of the grid that draw: cell painting, the header bands that
// keep the fixed rows and columns in place, and cell geometry.
#include <QAbstractButton>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

#include "editor/grid/grid_control.h"

namespace zph {

// Paints fixed cells as headers: the button face unless the cell has a colour
// of its own, wrapped text in the header rows when asked, and a raised edge.
class GridControl::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(GridControl* grid) : QStyledItemDelegate(grid), grid_(grid) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->textElideMode = Qt::ElideNone;  // a cell clips what does not fit
    if (!grid_->IsFixed(index.row(), index.column())) return;
    if (option->backgroundBrush.style() == Qt::NoBrush) option->backgroundBrush = grid_->palette().button();
    if (index.row() < grid_->FixedRows() && grid_->HeaderWordWrap())
      option->features |= QStyleOptionViewItem::WrapText;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    if (!grid_->IsFixed(index.row(), index.column())) return;
    const QRect r = option.rect;
    painter->save();
    painter->setPen(grid_->palette().color(QPalette::Light));
    painter->drawLine(r.topLeft(), r.topRight());
    painter->drawLine(r.topLeft(), r.bottomLeft());
    painter->setPen(grid_->palette().color(QPalette::Dark));
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
  }

 private:
  GridControl* grid_;
};

// A header band: the top one shows the fixed rows above each data column,
// the left one the fixed columns beside each data row. Qt keeps the bands
// beside the viewport and scrolls them with it; the cells are ours.
class GridControl::Band : public QHeaderView {
 public:
  Band(Qt::Orientation orientation, GridControl* grid) : QHeaderView(orientation, grid), grid_(grid) {
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(0);
    setHighlightSections(false);
    setSectionsClickable(false);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
    if (orientation() == Qt::Horizontal) {
      for (int r = 0; r < grid_->fixedRows_ && r < grid_->Rows(); ++r) {
        const QRect cell(rect.left(), rect.top() + grid_->FixedHeightBefore(r), rect.width(),
                         TwipsToPixels(grid_->rowTwips_[r]));
        grid_->PaintCell(*painter, cell, r, logical);
      }
    } else {
      for (int c = 0; c < grid_->fixedCols_ && c < grid_->Cols(); ++c) {
        const QRect cell(rect.left() + grid_->FixedWidthBefore(c), rect.top(),
                         TwipsToPixels(grid_->colTwips_[c]), rect.height());
        grid_->PaintCell(*painter, cell, logical, c);
      }
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    const QPoint p = event->position().toPoint();
    int r = 0, c = 0;
    if (orientation() == Qt::Horizontal) {
      c = logicalIndexAt(p.x());
      while (r + 1 < grid_->fixedRows_ && p.y() >= grid_->FixedHeightBefore(r + 1)) ++r;
    } else {
      r = logicalIndexAt(p.y());
      while (c + 1 < grid_->fixedCols_ && p.x() >= grid_->FixedWidthBefore(c + 1)) ++c;
    }
    grid_->setFocus(Qt::MouseFocusReason);
    if (r >= 0 && c >= 0) grid_->PressFixed(r, c);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    event->accept();
    emit grid_->doubleClicked();
  }
  void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }

 private:
  GridControl* grid_;
};

GridControl::GridControl(QWidget* parent) : QTableView(parent), cells_(new GridCells(this)) {
  cells_->SetFixed(fixedRows_, fixedCols_);
  setModel(cells_);
  top_ = new Band(Qt::Horizontal, this);
  left_ = new Band(Qt::Vertical, this);
  setHorizontalHeader(top_);
  setVerticalHeader(left_);
  top_->setDefaultSectionSize(TwipsToPixels(kDefaultColTwips));
  left_->setDefaultSectionSize(TwipsToPixels(kDefaultRowTwips));
  // The corner above the fixed columns shows the fixed cells there.
  for (QObject* child : children())
    if (auto* button = qobject_cast<QAbstractButton*>(child)) corner_ = button;
  if (corner_) corner_->installEventFilter(this);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);  // we select ourselves
  setTabKeyNavigation(false);
  setAutoScroll(false);
  setCornerButtonEnabled(false);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setFocusPolicy(Qt::StrongFocus);
  setItemDelegate(new Delegate(this));
  // The bands draw fixed cells themselves: they repaint when one changes.
  connect(cells_, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& topLeft) { UpdateBandsFor(topLeft); });
  UpdateBands();
}

int GridControl::FixedWidthBefore(int col) const {
  int px = 0;
  for (int c = 0; c < col && c < fixedCols_ && c < Cols(); ++c) px += TwipsToPixels(colTwips_[c]);
  return px;
}

int GridControl::FixedHeightBefore(int row) const {
  int px = 0;
  for (int r = 0; r < row && r < fixedRows_ && r < Rows(); ++r) px += TwipsToPixels(rowTwips_[r]);
  return px;
}

void GridControl::UpdateBands() {
  const int width = FixedWidthBefore(fixedCols_);
  const int height = FixedHeightBefore(fixedRows_);
  left_->setVisible(width > 0);
  left_->setFixedWidth(width);
  top_->setVisible(height > 0);
  top_->setFixedHeight(height);
  updateGeometries();
  top_->viewport()->update();
  left_->viewport()->update();
  if (corner_) corner_->update();
}

// A change that starts past the fixed rows and columns lies wholly in the
// data area, which the table repaints by itself.
void GridControl::UpdateBandsFor(const QModelIndex& topLeft) {
  if (topLeft.row() >= fixedRows_ && topLeft.column() >= fixedCols_) return;
  top_->viewport()->update();
  left_->viewport()->update();
  if (corner_) corner_->update();
}

void GridControl::updateGeometries() {
  if (inGeometry_) return;
  inGeometry_ = true;
  QTableView::updateGeometries();
  inGeometry_ = false;
}

void GridControl::PaintCell(QPainter& painter, const QRect& rect, int row, int col) {
  if (rect.isEmpty()) return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = rect;
  option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
  itemDelegate()->paint(&painter, option, model()->index(row, col));
}

void GridControl::PaintCorner(QWidget& corner) {
  QPainter painter(&corner);
  for (int r = 0; r < fixedRows_ && r < Rows(); ++r)
    for (int c = 0; c < fixedCols_ && c < Cols(); ++c)
      PaintCell(painter,
                QRect(FixedWidthBefore(c), FixedHeightBefore(r), TwipsToPixels(colTwips_[c]),
                      TwipsToPixels(rowTwips_[r])),
                r, c);
}

bool GridControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == corner_) {
    if (event->type() == QEvent::Paint) {
      PaintCorner(*corner_);
      return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
      setFocus(Qt::MouseFocusReason);
      PressFixed(0, 0);
      return true;
    }
  }
  return QTableView::eventFilter(watched, event);
}

QRect GridControl::CellRect(int row, int col) const {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return QRect();
  // Data cells as the table draws them, inside their grid lines.
  const QRect view = viewport()->geometry();
  const int line = showGrid() ? 1 : 0;
  QRect cell;
  if (col < fixedCols_) {
    cell.setLeft(left_->geometry().left() + FixedWidthBefore(col));
    cell.setWidth(TwipsToPixels(colTwips_[col]));
  } else {
    cell.setLeft(view.left() + columnViewportPosition(col));
    cell.setWidth(std::max(columnWidth(col) - line, 0));
  }
  if (row < fixedRows_) {
    cell.setTop(top_->geometry().top() + FixedHeightBefore(row));
    cell.setHeight(TwipsToPixels(rowTwips_[row]));
  } else {
    cell.setTop(view.top() + rowViewportPosition(row));
    cell.setHeight(std::max(rowHeight(row) - line, 0));
  }
  return cell;
}

}  // namespace zph
