// The parts of the grid that draw: cell painting, the header bands that
// keep the fixed rows and columns in place, and cell geometry.
#include <QAbstractButton>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

#include "editor/grid/grid_control.h"

namespace zph {

// Paints fixed cells as headers: the button face unless the cell has a colour
// of its own, wrapped text in the header rows when asked, and a raised edge.
class GridControl::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(GridControl* grid) : QStyledItemDelegate(grid), grid_(grid) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    // The base call fills the option from the model, so it has to run before the changes below or
    // it would overwrite them.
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
    // The painter is shared with the cells drawn after this one, so its pen is put back. The dark
    // lines come last and therefore own the top right and bottom left corner pixels.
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
    // Without this Qt would hold sections at the style's minimum size, and a column or row of size
    // 0 could not vanish.
    setMinimumSectionSize(0);
    setHighlightSections(false);
    setSectionsClickable(false);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  // Qt calls this once for each visible section, and the loop stacks the fixed cells inside it.
  // With fixed rows of 20 and 30 pixels, row 1 is drawn 20 pixels below the top and 30 high. The
  // test against Rows() covers a grid with fewer rows than fixedRows_.
  void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
    if (orientation() == Qt::Horizontal) {
      for (int r = 0; r < grid_->fixedRows_ && r < grid_->Rows(); ++r) {
        const QRect cell(rect.left(), rect.top() + grid_->FixedHeightBefore(r), rect.width(),
                         grid_->RowPx(r));
        grid_->PaintCell(*painter, cell, r, logical);
      }
    } else {
      for (int c = 0; c < grid_->fixedCols_ && c < grid_->Cols(); ++c) {
        const QRect cell(rect.left() + grid_->FixedWidthBefore(c), rect.top(),
                         grid_->ColPx(c), rect.height());
        grid_->PaintCell(*painter, cell, logical, c);
      }
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    const QPoint p = event->position().toPoint();
    // The band's own axis gives one index and a walk over the fixed cells the other. With fixed
    // rows of 20 and 30 pixels, a press at y = 25 passes the 20 before row 1 and gives r = 1. A
    // press past the last fixed cell stays on that cell.
    int r = 0, c = 0;
    if (orientation() == Qt::Horizontal) {
      c = logicalIndexAt(p.x());
      while (r + 1 < grid_->fixedRows_ && p.y() >= grid_->FixedHeightBefore(r + 1)) ++r;
    } else {
      r = logicalIndexAt(p.y());
      while (c + 1 < grid_->fixedCols_ && p.x() >= grid_->FixedWidthBefore(c + 1)) ++c;
    }
    grid_->setFocus(Qt::MouseFocusReason);
    // logicalIndexAt gives -1 past the last section; such a press takes the focus but reports no
    // cell.
    if (r >= 0 && c >= 0) grid_->PressFixed(r, c);
  }
  // Qt sends the second press of a double click as this event, so PressFixed ran only for the
  // first press.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    event->accept();
    emit grid_->doubleClicked();
  }
  // Moves and releases are swallowed, so QHeaderView starts no action of its own and the events go
  // no further up to the parent.
  void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }

 private:
  GridControl* grid_;
};

// The order matters: the cells learn the fixed counts before they become the model, and the bands
// are installed before UpdateBands sizes them. The grid is the Qt parent of the cells, bands and
// delegate, and so deletes them.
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
  // QTableView creates the corner button itself, so it cannot be replaced by a class of ours; an
  // event filter takes over its painting and presses instead.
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
          [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            // Row 0 holds the texts that decide wrapped header sizes. They are measured first
            // because ApplyColSize and UpdateBands should work with the new figures.
            if (headerWrap_ && topLeft.row() == 0) {
              FitHeaders(topLeft.column(), bottomRight.column());
              for (int c = topLeft.column(); c <= bottomRight.column(); ++c) ApplyColSize(c);
              UpdateBands();
            }
            UpdateBandsFor(topLeft);
          });
  UpdateBands();
}

// A wrapped header never breaks inside a word: a column asked to be 40 pixels wide whose longest
// word needs 55 becomes 55. A column of width 0 stays hidden.
int GridControl::ColPx(int col) const {
  const int asked = TwipsToPixels(colTwips_[col]);
  return asked > 0 && headerWrap_ ? std::max(asked, headerWordPx_[col]) : asked;
}

// Only row 0 grows with its text. Asked for 20 pixels with headers that need 18 and 36, it becomes
// 36. Hidden columns do not count, and a row of height 0 stays hidden.
int GridControl::RowPx(int row) const {
  const int asked = TwipsToPixels(rowTwips_[row]);
  if (row != 0 || asked == 0 || !headerWrap_) return asked;
  int tallest = asked;
  for (int c = 0; c < Cols(); ++c)
    if (colTwips_[c] > 0) tallest = std::max(tallest, headerTextPx_[c]);
  return tallest;
}

// The text as the cell delegate lays it out: inside the style's text margin
// on either side, broken at spaces.
void GridControl::FitHeader(int col) {
  const QString text = Rows() > 0 && headerWrap_ ? TextMatrix(0, col) : QString();
  // Zeros make ColPx and RowPx fall back to the sizes asked for.
  if (text.isEmpty()) {
    headerWordPx_[col] = headerTextPx_[col] = 0;
    return;
  }
  const QFontMetricsF metrics(font());
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  qreal word = 0;
  for (const QString& w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    word = std::max(word, metrics.horizontalAdvance(w));
  // This must be stored before the ColPx call below, which reads it. With a margin of 3, a word
  // 41.3 pixels wide needs 42 + 6 + 1 = 49.
  headerWordPx_[col] = int(std::ceil(word)) + 2 * margin + 1;  // and the grid line
  const qreal width = ColPx(col) - 2 * margin;
  // The box is given a height of about a million pixels, so only its width limits the text and the
  // result is the full wrapped height.
  headerTextPx_[col] =
      int(std::ceil(metrics.boundingRect(QRectF(0, 0, width, 1 << 20), Qt::TextWordWrap, text).height())) + 2 * margin;
}

// Measures the text on one line and rounds up to whole pixels before converting. With a margin of
// 3, a text 30.2 pixels wide takes 31 + 6 + 1 = 38 pixels.
int GridControl::TextTwips(const QString& text) const {
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  const int px = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text))) + 2 * margin + 1;
  return px * kTwipsPerPixel;
}

void GridControl::FitHeaders(int first, int last) {
  // The range is clamped to the columns that exist, so callers may pass one that runs past either
  // end.
  for (int c = std::max(first, 0); c <= last && c < Cols(); ++c) FitHeader(c);
}

// Counts fixed columns only, so a larger col gives the whole fixed width. With two fixed columns
// of 50 and 30 pixels, the results for 0, 1, 2 and 3 are 0, 50, 80 and 80.
int GridControl::FixedWidthBefore(int col) const {
  int px = 0;
  for (int c = 0; c < col && c < fixedCols_ && c < Cols(); ++c) px += ColPx(c);
  return px;
}

int GridControl::FixedHeightBefore(int row) const {
  int px = 0;
  for (int r = 0; r < row && r < fixedRows_ && r < Rows(); ++r) px += RowPx(r);
  return px;
}

void GridControl::UpdateBands() {
  const int width = FixedWidthBefore(fixedCols_);
  const int height = FixedHeightBefore(fixedRows_);
  // A band without fixed cells, or with only hidden ones, disappears altogether.
  left_->setVisible(width > 0);
  left_->setFixedWidth(width);
  top_->setVisible(height > 0);
  top_->setFixedHeight(height);
  // Runs after both bands have their new size, since the table places its viewport and corner by
  // the size of the headers.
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
  // The base call can set off another layout pass; a call that arrives while it is still at work
  // returns at once instead of recursing.
  if (inGeometry_) return;
  inGeometry_ = true;
  QTableView::updateGeometries();
  inGeometry_ = false;
}

void GridControl::PaintCell(QPainter& painter, const QRect& rect, int row, int col) {
  // Hidden rows and columns give an empty rectangle, and there is nothing to draw.
  if (rect.isEmpty()) return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = rect;
  // Fixed cells look the same whatever the table's selection, focus or mouse position. The
  // delegate then adds the header face and raised edge, as the cell is a fixed one.
  option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
  itemDelegate()->paint(&painter, option, model()->index(row, col));
}

// Draws the cells that are fixed both ways, in the corner's own coordinates, so the first one
// starts at 0, 0.
void GridControl::PaintCorner(QWidget& corner) {
  QPainter painter(&corner);
  for (int r = 0; r < fixedRows_ && r < Rows(); ++r)
    for (int c = 0; c < fixedCols_ && c < Cols(); ++c)
      PaintCell(painter,
                QRect(FixedWidthBefore(c), FixedHeightBefore(r), ColPx(c), RowPx(r)),
                r, c);
}

bool GridControl::eventFilter(QObject* watched, QEvent* event) {
  // Returning true keeps the event from the button, which would otherwise paint itself over the
  // cells. A press anywhere in the corner counts as cell 0, 0, even when several fixed cells lie
  // there.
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
  // The table's column and row sizes include the grid line, so a data column of 64 pixels gives a
  // cell 63 wide. Fixed cells keep their full size.
  const int line = showGrid() ? 1 : 0;
  QRect cell;
  // The two axes are settled apart: a header cell above a data column takes its left edge from the
  // scrolled viewport and its top from the band. All positions are relative to the grid widget.
  if (col < fixedCols_) {
    cell.setLeft(left_->geometry().left() + FixedWidthBefore(col));
    cell.setWidth(ColPx(col));
  } else {
    cell.setLeft(view.left() + columnViewportPosition(col));
    cell.setWidth(std::max(columnWidth(col) - line, 0));
  }
  if (row < fixedRows_) {
    cell.setTop(top_->geometry().top() + FixedHeightBefore(row));
    cell.setHeight(RowPx(row));
  } else {
    // A cell scrolled out of sight still gets a rectangle, which then lies outside the viewport;
    // nothing is clipped here.
    cell.setTop(view.top() + rowViewportPosition(row));
    cell.setHeight(std::max(rowHeight(row) - line, 0));
  }
  return cell;
}

}  // namespace zph
