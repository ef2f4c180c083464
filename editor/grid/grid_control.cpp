#include "editor/grid/grid_control.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace zph {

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

GridControl::Texts GridControl::AllTexts() const {
  Texts texts;
  for (int r = 0; r < Rows(); ++r) {
    QStringList row;
    for (int c = 0; c < Cols(); ++c) row.append(TextMatrix(r, c));
    texts.append(row);
  }
  return texts;
}

void GridControl::SetAllTexts(const Texts& texts) {
  for (int r = 0; r < Rows() && r < texts.size(); ++r)
    for (int c = 0; c < Cols() && c < texts[r].size(); ++c)
      if (TextMatrix(r, c) != texts[r][c]) SetTextMatrix(r, c, texts[r][c]);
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
    // Home and End go to the first and last column shown: a hidden run
    // column would take an edit that no one can see.
    case 36:  // Home; with Ctrl the first cell
      c = Step(fixedCols_ - 1, +1, false);
      if (shift & kCtrlMask) r = Step(fixedRows_ - 1, +1, true);
      break;
    case 35:  // End; with Ctrl the last cell
      c = Step(Cols(), -1, false);
      if (shift & kCtrlMask) r = Step(Rows(), -1, true);
      break;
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

bool GridControl::focusNextPrevChild(bool next) {
  if (hasFocus() && TabMove(next)) return true;
  return QWidget::focusNextPrevChild(next);
}

bool GridControl::TabMove(bool forward) {
  if (fixedRows_ >= Rows() || fixedCols_ >= Cols()) return false;
  int r = row_, c = col_;
  const int firstCol = Step(fixedCols_ - 1, +1, false), lastCol = Step(Cols(), -1, false);
  if (forward) {
    if (c < lastCol) {
      c = Step(c, +1, false);
    } else {
      const int next = Step(r, +1, true);
      if (next == r) return false;
      r = next;
      c = firstCol;
    }
  } else {
    if (c > firstCol) {
      c = Step(c, -1, false);
    } else {
      const int previous = Step(r, -1, true);
      if (previous == r) return false;
      r = previous;
      c = lastCol;
    }
  }
  SetRowCol(r, c);
  return true;
}

}  // namespace zph
