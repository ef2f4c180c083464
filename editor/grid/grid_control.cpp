#include "editor/grid/grid_control.h"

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

GridControl::GridControl(QWidget* parent) : QTableWidget(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setDefaultSectionSize(TwipsToPixels(kDefaultColTwips));
  verticalHeader()->setDefaultSectionSize(TwipsToPixels(kDefaultRowTwips));
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);  // we select ourselves
  setTabKeyNavigation(false);
  setAutoScroll(false);
  setCornerButtonEnabled(false);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setFocusPolicy(Qt::StrongFocus);
  setItemDelegate(new Delegate(this));
}

bool GridControl::IsDataCell(int row, int col) const {
  return row >= fixedRows_ && row < Rows() && col >= fixedCols_ && col < Cols();
}

void GridControl::SetRows(int rows) {
  setRowCount(std::max(rows, 0));
  rowTwips_.resize(Rows(), kDefaultRowTwips);
  FillItems();
  ClampCursor();
}

void GridControl::SetCols(int cols) {
  setColumnCount(std::max(cols, 0));
  colTwips_.resize(Cols(), kDefaultColTwips);
  FillItems();
  ClampCursor();
}

void GridControl::SetFixedRows(int n) {
  fixedRows_ = std::max(n, 0);
  RestyleItems();
  ClampCursor();
}

void GridControl::SetFixedCols(int n) {
  fixedCols_ = std::max(n, 0);
  RestyleItems();
  ClampCursor();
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
  setColumnWidth(col, TwipsToPixels(colTwips_[col]));
}

int GridControl::RowHeight(int row) const {
  return row >= 0 && row < Rows() ? rowTwips_[row] : 0;
}

void GridControl::SetRowHeight(int row, int twips) {
  if (row < 0 || row >= Rows()) return;
  rowTwips_[row] = std::max(twips, 0);
  setRowHeight(row, TwipsToPixels(rowTwips_[row]));
}

void GridControl::SetHeaderWordWrap(bool wrap) {
  headerWrap_ = wrap;
  viewport()->update();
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

QRect GridControl::CellRectInGrid() const {
  if (Rows() == 0 || Cols() == 0) return QRect();
  return visualRect(model()->index(row_, col_)).translated(viewport()->geometry().topLeft());
}

QRect GridControl::CellRectInParent() const { return CellRectInGrid().translated(pos()); }

bool GridControl::Navigate(int code, int shift) {
  if (fixedRows_ >= Rows() || fixedCols_ >= Cols()) return false;
  const bool extend = shift & kShiftMask;
  int r = extend ? rowSel_ : row_;
  int c = extend ? colSel_ : col_;
  const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(std::max(r, 0))));
  switch (code) {
    case 37: --c; break;           // Left
    case 39: ++c; break;           // Right
    case 38: --r; break;           // Up
    case 40: ++r; break;           // Down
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
  QTableWidget::focusInEvent(event);
  ShowCursor();
  emit focusGained();
}

void GridControl::mousePressEvent(QMouseEvent* event) {
  event->accept();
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
    dragging_ = event->button() == Qt::LeftButton;
    return;
  }
  // A header cell selects its whole column (header row) or row (fixed column).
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
  emit scrolled();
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
