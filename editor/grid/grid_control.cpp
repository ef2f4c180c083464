#include "editor/grid/grid_control.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace zph {

namespace {

constexpr int kDefaultRowTwips = 240;
constexpr int kDefaultColTwips = 960;

int TwipsToPixels(int twips) { return (std::max(twips, 0) + kTwipsPerPixel / 2) / kTwipsPerPixel; }

}  // namespace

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

GridControl::GridControl(QWidget* parent) : QTableWidget(parent) {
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
  connect(model(), &QAbstractItemModel::dataChanged, this, [this] {
    top_->viewport()->update();
    left_->viewport()->update();
    if (corner_) corner_->update();
  });
  UpdateBands();
}

bool GridControl::IsDataCell(int row, int col) const {
  return row >= fixedRows_ && row < Rows() && col >= fixedCols_ && col < Cols();
}

void GridControl::SetRows(int rows) {
  setRowCount(std::max(rows, 0));
  rowTwips_.resize(Rows(), kDefaultRowTwips);
  FillItems();
  ApplySectionSizes();
  ClampCursor();
}

void GridControl::SetCols(int cols) {
  setColumnCount(std::max(cols, 0));
  colTwips_.resize(Cols(), kDefaultColTwips);
  FillItems();
  ApplySectionSizes();
  ClampCursor();
}

void GridControl::SetFixedRows(int n) {
  fixedRows_ = std::max(n, 0);
  RestyleItems();
  ApplySectionSizes();
  ClampCursor();
}

void GridControl::SetFixedCols(int n) {
  fixedCols_ = std::max(n, 0);
  RestyleItems();
  ApplySectionSizes();
  ClampCursor();
}

// Fixed rows and columns live in the bands, so the table itself hides them;
// a data column or row of size 0 is hidden too.
void GridControl::ApplySectionSizes() {
  for (int r = 0; r < Rows(); ++r) {
    const int px = TwipsToPixels(rowTwips_[r]);
    const bool hidden = r < fixedRows_ || px == 0;
    setRowHidden(r, hidden);
    if (!hidden) setRowHeight(r, px);
  }
  for (int c = 0; c < Cols(); ++c) {
    const int px = TwipsToPixels(colTwips_[c]);
    const bool hidden = c < fixedCols_ || px == 0;
    setColumnHidden(c, hidden);
    if (!hidden) setColumnWidth(c, px);
  }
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

void GridControl::updateGeometries() {
  if (inGeometry_) return;
  inGeometry_ = true;
  QTableWidget::updateGeometries();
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
  return QTableWidget::eventFilter(watched, event);
}

QTableWidgetItem* GridControl::Item(int row, int col) const {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return nullptr;
  return item(row, col);
}

void GridControl::FillItems() {
  for (int r = 0; r < Rows(); ++r)
    for (int c = 0; c < Cols(); ++c)
      if (!item(r, c)) {
        auto* cell = new QTableWidgetItem;
        cell->setData(Qt::TextAlignmentRole, int(Qt::AlignLeft | Qt::AlignVCenter));
        setItem(r, c, cell);
      }
  RestyleItems();
}

void GridControl::RestyleItems() {
  for (int r = 0; r < Rows(); ++r)
    for (int c = 0; c < Cols(); ++c)
      if (QTableWidgetItem* cell = item(r, c))
        cell->setFlags(IsFixed(r, c) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

void GridControl::ClampCursor() {
  const bool valid = row_ < Rows() && col_ < Cols();
  if (!valid || !placed_) {
    row_ = std::min(fixedRows_, std::max(Rows() - 1, 0));
    col_ = std::min(fixedCols_, std::max(Cols() - 1, 0));
  }
  rowSel_ = std::clamp(rowSel_, 0, std::max(Rows() - 1, 0));
  colSel_ = std::clamp(colSel_, 0, std::max(Cols() - 1, 0));
  if (!valid || !placed_) {
    rowSel_ = row_;
    colSel_ = col_;
  }
  ShowCursor();
}

QString GridControl::TextMatrix(int row, int col) const {
  QTableWidgetItem* cell = Item(row, col);
  return cell ? cell->text() : QString();
}

void GridControl::SetTextMatrix(int row, int col, const QString& text) {
  if (QTableWidgetItem* cell = Item(row, col)) cell->setText(text);
}

QString GridControl::TextArray(int index) const {
  if (Cols() == 0 || index < 0) return QString();
  return TextMatrix(index / Cols(), index % Cols());
}

void GridControl::SetTextArray(int index, const QString& text) {
  if (Cols() == 0 || index < 0) return;
  SetTextMatrix(index / Cols(), index % Cols(), text);
}

QColor GridControl::CellBackColor(int row, int col) const {
  QTableWidgetItem* cell = Item(row, col);
  if (!cell) return QColor();
  const QVariant v = cell->data(Qt::BackgroundRole);
  if (!v.isValid()) return QColor();
  return v.value<QBrush>().color();
}

void GridControl::SetCellBackColor(int row, int col, const QColor& color) {
  QTableWidgetItem* cell = Item(row, col);
  if (!cell) return;
  cell->setData(Qt::BackgroundRole, color.isValid() ? QVariant(QBrush(color)) : QVariant());
}

Qt::Alignment GridControl::CellAlignment(int row, int col) const {
  QTableWidgetItem* cell = Item(row, col);
  return cell ? Qt::Alignment(cell->data(Qt::TextAlignmentRole).toInt()) : Qt::Alignment();
}

void GridControl::SetCellAlignment(int row, int col, Qt::Alignment alignment) {
  if (!(alignment & Qt::AlignVertical_Mask)) alignment |= Qt::AlignVCenter;
  if (QTableWidgetItem* cell = Item(row, col)) cell->setData(Qt::TextAlignmentRole, int(alignment));
}

int GridControl::ColWidth(int col) const {
  return col >= 0 && col < Cols() ? colTwips_[col] : 0;
}

void GridControl::SetColWidth(int col, int twips) {
  if (col < 0 || col >= Cols()) return;
  colTwips_[col] = std::max(twips, 0);
  ApplySectionSizes();
}

int GridControl::RowHeight(int row) const {
  return row >= 0 && row < Rows() ? rowTwips_[row] : 0;
}

void GridControl::SetRowHeight(int row, int twips) {
  if (row < 0 || row >= Rows()) return;
  rowTwips_[row] = std::max(twips, 0);
  ApplySectionSizes();
}

void GridControl::SetHeaderWordWrap(bool wrap) {
  headerWrap_ = wrap;
  UpdateBands();
}

void GridControl::SetRowCol(int row, int col) {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
  placed_ = true;
  if (row == row_ && col == col_) {
    rowSel_ = row;
    colSel_ = col;
    ShowCursor();
    return;
  }
  emit leaveCell();
  row_ = row;
  col_ = col;
  rowSel_ = row;
  colSel_ = col;
  ShowCursor();
  emit enterCell();
}

void GridControl::SetRowSel(int row) {
  if (row < 0 || row >= Rows()) return;
  rowSel_ = row;
  ShowCursor();
}

void GridControl::SetColSel(int col) {
  if (col < 0 || col >= Cols()) return;
  colSel_ = col;
  ShowCursor();
}

void GridControl::ShowCursor() {
  QItemSelectionModel* selection = selectionModel();
  if (!selection || Rows() == 0 || Cols() == 0) return;
  const QModelIndex current = model()->index(row_, col_);
  selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  const QModelIndex a = model()->index(std::min(row_, rowSel_), std::min(col_, colSel_));
  const QModelIndex b = model()->index(std::max(row_, rowSel_), std::max(col_, colSel_));
  selection->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
  if (IsDataCell(row_, col_) && isVisible()) scrollTo(current);
  viewport()->update();
}

QRect GridControl::CellRectInGrid() const { return CellRect(row_, col_); }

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

QRect GridControl::CellRectInParent() const { return CellRectInGrid().translated(pos()); }

bool GridControl::Navigate(int code, int shift) {
  if (fixedRows_ >= Rows() || fixedCols_ >= Cols()) return false;
  const bool extend = shift & kShiftMask;
  int r = extend ? rowSel_ : row_;
  int c = extend ? colSel_ : col_;
  const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(std::max(r, 0))));
  switch (code) {
    case 37: c = Step(c, -1, false); break;  // Left
    case 39: c = Step(c, +1, false); break;  // Right
    case 38: r = Step(r, -1, true); break;   // Up
    case 40: r = Step(r, +1, true); break;   // Down
    case 36: c = fixedCols_; break;  // Home
    case 35: c = Cols() - 1; break;  // End
    case 33: r -= page; break;     // PageUp
    case 34: r += page; break;     // PageDown
    default: return false;
  }
  r = std::clamp(r, fixedRows_, Rows() - 1);
  c = std::clamp(c, fixedCols_, Cols() - 1);
  if (extend) {
    rowSel_ = r;
    colSel_ = c;
    ShowCursor();
    scrollTo(model()->index(r, c));
  } else {
    SetRowCol(r, c);
  }
  return true;
}

int GridControl::Step(int from, int delta, bool rows) const {
  const int first = rows ? fixedRows_ : fixedCols_;
  const int last = (rows ? Rows() : Cols()) - 1;
  for (int i = from + delta; i >= first && i <= last; i += delta)
    if (!(rows ? isRowHidden(i) : isColumnHidden(i))) return i;
  return from;
}

void GridControl::SendKeyDown(int code, int shift) {
  emit keyDown(code, shift);
  Navigate(code, shift);
}

void GridControl::keyPressEvent(QKeyEvent* event) {
  event->accept();
  int code = KeyCodeOf(*event);
  int shift = ShiftOf(*event);
  int ascii = KeyAsciiOf(*event);
  if (keyPreview_) {
    const int before = code;
    keyPreview_(code, shift);
    if (code == 0) return;
    if (code != before) ascii = 0;
  }
  emit keyDown(code, shift);
  Navigate(code, shift);
  if (ascii != 0) emit keyPress(ascii);
}

void GridControl::focusInEvent(QFocusEvent* event) {
  // No scrolling here: a click that brings the focus must land on the cell
  // under the pointer.
  QTableWidget::focusInEvent(event);
  viewport()->update();
  emit focusGained();
}

void GridControl::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid() || fixedRows_ >= Rows() || fixedCols_ >= Cols()) return;
  const int r = index.row(), c = index.column();
  if (IsDataCell(r, c)) {
    if (event->modifiers() & Qt::ShiftModifier) {
      SetRowSel(r);
      SetColSel(c);
    } else {
      SetRowCol(r, c);
    }
    dragging_ = true;
    return;
  }
  PressFixed(r, c);
}

// A header cell selects its whole column (header row) or row (fixed column).
void GridControl::PressFixed(int r, int c) {
  if (fixedRows_ >= Rows() || fixedCols_ >= Cols()) return;
  const bool headerRow = r < fixedRows_, fixedCol = c < fixedCols_;
  SetRowCol(headerRow ? fixedRows_ : r, fixedCol ? fixedCols_ : c);
  SetRowSel(headerRow ? Rows() - 1 : r);
  SetColSel(fixedCol ? Cols() - 1 : c);
}

void GridControl::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid()) return;
  rowSel_ = std::clamp(index.row(), fixedRows_, Rows() - 1);
  colSel_ = std::clamp(index.column(), fixedCols_, Cols() - 1);
  ShowCursor();
}

void GridControl::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  dragging_ = false;
}

void GridControl::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  emit doubleClicked();
}

void GridControl::scrollContentsBy(int dx, int dy) {
  QTableWidget::scrollContentsBy(dx, dy);
  if (dx != 0 || dy != 0) emit scrolled();
}

bool GridControl::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

int GridControl::KeyCodeOf(const QKeyEvent& event) {
  const int k = event.key();
  const bool keypad = event.modifiers() & Qt::KeypadModifier;
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return (keypad ? 96 : 48) + (k - Qt::Key_0);
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return 65 + (k - Qt::Key_A);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F16) return 112 + (k - Qt::Key_F1);
  switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return keypad ? 106 : 56;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    default: return 255;  // a key without a classic code: nothing reacts to it
  }
}

int GridControl::ShiftOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers m = event.modifiers();
  int shift = (m & Qt::ShiftModifier ? kShiftMask : 0) | (m & Qt::ControlModifier ? kCtrlMask : 0) |
              (m & Qt::AltModifier ? kAltMask : 0);
  // A modifier key's own press counts as that modifier held.
  if (event.key() == Qt::Key_Shift) shift |= kShiftMask;
  if (event.key() == Qt::Key_Control) shift |= kCtrlMask;
  if (event.key() == Qt::Key_Alt) shift |= kAltMask;
  return shift;
}

int GridControl::KeyAsciiOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers m = event.modifiers();
  const int k = event.key();
  if (m & Qt::AltModifier) return 0;
  if (m & Qt::ControlModifier) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 1 + (k - Qt::Key_A);
    return 0;
  }
  switch (k) {
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: break;
  }
  const QString text = event.text();
  if (text.isEmpty()) return 0;
  const int u = text.at(0).unicode();
  if (u < 32 || u == 127) return 0;
  return u;
}

}  // namespace zph
