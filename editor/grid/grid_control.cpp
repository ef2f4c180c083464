/*
 * Turns keys, mouse presses and program calls into cursor and selection moves over the cell model,
 * and sizes in twips into Qt header sections. Shape setters change the model first, then the size
 * lists, then the sections, and finally bring the cursor back into range. Key, Tab and mouse moves
 * of the current cell go through SetRowCol, which emits leaveCell and enterCell around the change,
 * while extending a selection moves only its far corner. ShowCursor then copies the cursor and
 * selection members into Qt's selection model, so those members are the source and Qt's state
 * follows.
 */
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
  cells_->SetRows(rows);
  // Rows() asks the model, so the model must be resized first. Remaining rows keep their heights;
  // new ones get 240 twips, which is 16 pixels.
  rowTwips_.resize(Rows(), kDefaultRowTwips);
  ApplySectionSizes();
  ClampCursor();
}

void GridControl::SetCols(int cols) {
  cells_->SetCols(cols);
  colTwips_.resize(Cols(), kDefaultColTwips);
  headerWordPx_.resize(Cols(), 0);
  headerTextPx_.resize(Cols(), 0);
  // Needs the per-column lists at their new length, and comes before the sections are sized
  // because a wrapped header can make its column wider than asked.
  FitHeaders(0, Cols() - 1);
  ApplySectionSizes();
  ClampCursor();
}

void GridControl::SetFixedRows(int n) {
  fixedRows_ = std::max(n, 0);
  // The control and the model each keep the fixed counts, so both must be set together.
  cells_->SetFixed(fixedRows_, fixedCols_);
  ApplySectionSizes();
  viewport()->update();
  ClampCursor();
}

void GridControl::SetFixedCols(int n) {
  fixedCols_ = std::max(n, 0);
  cells_->SetFixed(fixedRows_, fixedCols_);
  ApplySectionSizes();
  viewport()->update();
  ClampCursor();
}

// Fixed rows and columns live in the bands, so the table itself hides them;
// a data column or row of size 0 is hidden too. New sections come at the
// headers' default size, which is the grid's default, so a reshape touches
// only the sections whose size or visibility differs.
void GridControl::ApplySectionSizes() {
  for (int r = 0; r < Rows(); ++r) ApplyRowSize(r);
  for (int c = 0; c < Cols(); ++c) ApplyColSize(c);
  UpdateBands();
}

namespace {
// With its updates off, a header resizes a section without working out where
// on screen the section lies, which costs a pass over every section before it:
// hiding the 70,000 run columns of a long job one by one would take seconds.
// The table repaints all at once when the updates come back on.
void ApplySection(QHeaderView& header, int section, int px, bool hidden) {
  const bool hide = header.isSectionHidden(section) != hidden;
  // A hidden section is not resized. Qt reports its size as 0, so when it is shown again it
  // differs from px and gets its proper size then.
  const bool resize = !hidden && header.sectionSize(section) != px;
  if (!hide && !resize) return;
  const bool updates = header.updatesEnabled();
  header.setUpdatesEnabled(false);
  if (hide) header.setSectionHidden(section, hidden);
  if (resize) header.resizeSection(section, px);
  // Restores the earlier state instead of switching updates on, so a caller that had turned them
  // off keeps them off.
  header.setUpdatesEnabled(updates);
}
}  // namespace

void GridControl::ApplyRowSize(int row) {
  const int px = RowPx(row);
  ApplySection(*verticalHeader(), row, px, row < fixedRows_ || px == 0);
}

void GridControl::ApplyColSize(int col) {
  const int px = ColPx(col);
  ApplySection(*horizontalHeader(), col, px, col < fixedCols_ || px == 0);
}

// Brings the cursor back into the grid after a change of shape, without leaveCell or enterCell. A
// cursor that was placed and still fits stays. Otherwise it goes to the first data cell, not the
// nearest one: with one fixed row and column, a cursor at (9, 3) in a grid cut to 5 rows lands on
// (1, 1).
void GridControl::ClampCursor() {
  const bool valid = row_ < Rows() && col_ < Cols();
  if (!valid || !placed_) {
    // If all rows are fixed this gives the last row, and in an empty grid 0.
    row_ = std::min(fixedRows_, std::max(Rows() - 1, 0));
    col_ = std::min(fixedCols_, std::max(Cols() - 1, 0));
  }
  rowSel_ = std::clamp(rowSel_, 0, std::max(Rows() - 1, 0));
  colSel_ = std::clamp(colSel_, 0, std::max(Cols() - 1, 0));
  // Uses the result from before the cursor was moved; testing again here would miss that it had
  // been out of range.
  if (!valid || !placed_) {
    rowSel_ = row_;
    colSel_ = col_;
  }
  ShowCursor();
}

QString GridControl::TextMatrix(int row, int col) const { return cells_->Text(row, col); }

void GridControl::SetTextMatrix(int row, int col, const QString& text) { cells_->SetText(row, col, text); }

QString GridControl::TextArray(int index) const {
  // Guards the division by Cols(). An index past the end needs no test, as the model returns an
  // empty text for it. With 5 columns, index 13 is row 2, column 3.
  if (Cols() == 0 || index < 0) return QString();
  return TextMatrix(index / Cols(), index % Cols());
}

void GridControl::SetTextArray(int index, const QString& text) {
  if (Cols() == 0 || index < 0) return;
  SetTextMatrix(index / Cols(), index % Cols(), text);
}

QColor GridControl::CellBackColor(int row, int col) const { return cells_->BackColor(row, col); }

void GridControl::SetCellBackColor(int row, int col, const QColor& color) {
  cells_->SetBackColor(row, col, color);
}

Qt::Alignment GridControl::CellAlignment(int row, int col) const { return cells_->Alignment(row, col); }

void GridControl::SetCellAlignment(int row, int col, Qt::Alignment alignment) {
  // A purely horizontal alignment is centred vertically, so plain AlignLeft equals the model's
  // default and takes no entry there.
  if (!(alignment & Qt::AlignVertical_Mask)) alignment |= Qt::AlignVCenter;
  cells_->SetAlignment(row, col, alignment);
}

int GridControl::ColWidth(int col) const {
  return col >= 0 && col < Cols() ? colTwips_[col] : 0;
}

void GridControl::SetColWidth(int col, int twips) {
  if (col < 0 || col >= Cols()) return;
  colTwips_[col] = std::max(twips, 0);
  // A new width can wrap the header text differently, so the text is measured again and the header
  // row's height follows.
  if (headerWrap_) {
    FitHeader(col);
    ApplyRowSize(0);
  }
  ApplyColSize(col);
  if (col < fixedCols_ || headerWrap_) UpdateBands();
}

int GridControl::RowHeight(int row) const {
  return row >= 0 && row < Rows() ? rowTwips_[row] : 0;
}

void GridControl::SetRowHeight(int row, int twips) {
  if (row < 0 || row >= Rows()) return;
  rowTwips_[row] = std::max(twips, 0);
  ApplyRowSize(row);
  if (row < fixedRows_) UpdateBands();
}

void GridControl::SetHeaderWordWrap(bool wrap) {
  headerWrap_ = wrap;
  FitHeaders(0, Cols() - 1);
  ApplySectionSizes();
}

void GridControl::SetRowCol(int row, int col) {
  if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
  // Set even when the cell stays the same: from now on ClampCursor keeps this position instead of
  // choosing the first data cell.
  placed_ = true;
  if (row == row_ && col == col_) {
    rowSel_ = row;
    colSel_ = col;
    ShowCursor();
    return;
  }
  // Handlers still see the old cell here. If one moves the cursor itself, the lines below
  // overwrite that move with the cell first asked for.
  emit leaveCell();
  row_ = row;
  col_ = col;
  rowSel_ = row;
  colSel_ = col;
  ShowCursor();
  // Comes last, so a cursor move made by a handler here stands.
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
  // NoUpdate moves only Qt's current index; the selection is set as a whole below.
  selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  // The selection may run backwards, so its corners are sorted: cursor (5, 4) with far corner (2,
  // 6) selects (2, 4) to (5, 6).
  const QModelIndex a = model()->index(std::min(row_, rowSel_), std::min(col_, colSel_));
  const QModelIndex b = model()->index(std::max(row_, rowSel_), std::max(col_, colSel_));
  selection->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
  // Fixed cells are shown by the bands and do not scroll, so only a data cell is brought into
  // view.
  if (IsDataCell(row_, col_) && isVisible()) scrollTo(current);
  viewport()->update();
}

QRect GridControl::CellRectInGrid() const { return CellRect(row_, col_); }

QRect GridControl::CellRectInParent() const { return CellRectInGrid().translated(pos()); }

bool GridControl::Navigate(int code, int shift) {
  if (fixedRows_ >= Rows() || fixedCols_ >= Cols()) return false;
  const bool extend = shift & kShiftMask;
  // With Shift the far corner moves and the current cell stays as the anchor.
  int r = extend ? rowSel_ : row_;
  int c = extend ? colSel_ : col_;
  // A page is as many rows as fit the viewport at this row's height, and at least one. The inner
  // max avoids dividing by zero when the row is hidden.
  const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(std::max(r, 0))));
  switch (code) {
    case 37: c = Step(c, -1, false); break;  // Left
    case 39: c = Step(c, +1, false); break;  // Right
    case 38: r = Step(r, -1, true); break;   // Up
    case 40: r = Step(r, +1, true); break;   // Down
    // Home and End go to the first and last column shown: a hidden run
    // column would take an edit that no one can see.
    case 36:  // Home; with Ctrl the first cell
      // Starts one before the first data column so that Step tests that column too. If none is
      // shown, the clamp below puts the result back in the data area.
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
  // Paging can overshoot: with one fixed row, a page of 20 up from row 5 gives -15, which becomes
  // row 1.
  r = std::clamp(r, fixedRows_, Rows() - 1);
  c = std::clamp(c, fixedCols_, Cols() - 1);
  if (extend) {
    rowSel_ = r;
    colSel_ = c;
    ShowCursor();
    // ShowCursor scrolls to the current cell, so the moved corner needs its own scroll.
    scrollTo(model()->index(r, c));
  } else {
    SetRowCol(r, c);
  }
  return true;
}

// Searches only the data area, but `from` may lie just outside it, as Home, End and Tab use. With
// column 3 hidden, a step of +1 from 2 gives 4. Getting `from` back means that nothing was found.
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
  // The base class is not called, so Qt's own cursor movement and keyboard search never run beside
  // Navigate.
  event->accept();
  int code = KeyCodeOf(*event);
  int shift = ShiftOf(*event);
  int ascii = KeyAsciiOf(*event);
  if (keyPreview_) {
    const int before = code;
    keyPreview_(code, shift);
    if (code == 0) return;
    // The character belonged to the original key and would not match the new code.
    if (code != before) ascii = 0;
  }
  // Emitted before the move, so handlers see the cell on which the key was pressed.
  emit keyDown(code, shift);
  Navigate(code, shift);
  if (ascii != 0) emit keyPress(ascii);
}

void GridControl::focusInEvent(QFocusEvent* event) {
  // No scrolling here: a click that brings the focus must land on the cell
  // under the pointer.
  QTableView::focusInEvent(event);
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
  // Must come before the two calls below, because it collapses the selection. With 10 rows, 6
  // columns and one of each fixed, a press on (0, 3) selects (1, 3) to (9, 3), and one on the
  // corner cell selects (1, 1) to (9, 5).
  SetRowCol(headerRow ? fixedRows_ : r, fixedCol ? fixedCols_ : c);
  SetRowSel(headerRow ? Rows() - 1 : r);
  SetColSel(fixedCol ? Cols() - 1 : c);
}

void GridControl::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid()) return;
  // Clamped so that a drag over a header stays in the data area. Both members are set directly, so
  // the selection is updated once per move.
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
  QTableView::scrollContentsBy(dx, dy);
  // Emitted after the base class has scrolled, so listeners that ask for the cell's rectangle get
  // the new position.
  if (dx != 0 || dy != 0) emit scrolled();
}

bool GridControl::focusNextPrevChild(bool next) {
  // Tab stays in the grid while there is a further cell; only then does the focus move on to
  // another widget.
  if (hasFocus() && TabMove(next)) return true;
  return QWidget::focusNextPrevChild(next);
}

bool GridControl::TabMove(bool forward) {
  if (fixedRows_ >= Rows() || fixedCols_ >= Cols()) return false;
  int r = row_, c = col_;
  // The first and last columns shown, so rows wrap at visible cells. If the last column, 5, is
  // hidden, Tab from (2, 4) goes to row 3 and the first shown column.
  const int firstCol = Step(fixedCols_ - 1, +1, false), lastCol = Step(Cols(), -1, false);
  if (forward) {
    if (c < lastCol) {
      c = Step(c, +1, false);
    } else {
      const int next = Step(r, +1, true);
      // Step gave the same row back, so no shown row follows and the cursor stays where it is.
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
