// GridControl: the spreadsheet-like grid of the editor's four table pages,
// a QTableView over a model of its own (GridCells), so that grids of
// thousands of rows and tens of thousands of columns reshape, fill and
// snapshot without an object or a signal per cell.
//
// Contract in short:
//  - The fixed rows (top) and fixed columns (left) are ordinary cells drawn
//    as headers: they carry text, colour and alignment like any cell, but are
//    never selectable or editable, and they stay in place when the data area
//    scrolls (Qt's header bands show them; Qt's own header texts are never
//    used). No cell is ever edited by Qt itself; edits happen in an editor
//    laid over the cell. A column of width 0 is hidden and skipped by the
//    arrow keys.
//  - Rows and columns are numbered from 0; row 0 is the header row. The flat
//    index of a cell is row * Cols() + col.
//  - Lengths (column widths, row heights, cell geometry, grid size) are in
//    twips, 15 twips to the pixel. CellLeft/CellTop are measured from the
//    grid's own top-left corner, so an editor that is a child of the grid's
//    parent goes to (grid x + CellLeft, grid y + CellTop); CellRectInParent()
//    gives that rectangle in pixels directly.
//  - The current cell (Row, Col) starts on the first data cell. The user
//    moves it within the data area only; a handler may set it on any cell,
//    fixed ones included. Setting Row, Col or both (SetRowCol) to a different
//    cell emits leaveCell() while Row/Col still name the old cell, then moves,
//    scrolls a data cell into view, then emits enterCell(), synchronously;
//    setting it to the same cell emits nothing. Moving collapses the
//    selection onto the new current cell.
//    Handlers may move the cursor again from inside leaveCell/enterCell.
//  - The selection runs from the current cell to (RowSel, ColSel).
//  - Key codes follow the classic Windows virtual-key numbering (Enter 13,
//    Escape 27, Space 32, Left 37, Up 38, Right 39, Down 40, Delete 46,
//    A..Z 65..90, F1..F16 112..127); shift is the mask Shift 1, Ctrl 2, Alt 4.
//    Character codes are what the key types (Ctrl+C 3, Ctrl+V 22, Ctrl+X 24,
//    Enter 13, Escape 27, Backspace 8); keys that type nothing have none.
//  - A key on the grid emits keyDown(code, shift); then Left, Right, Up,
//    Down, Home, End, PageUp and PageDown move the cursor within the data area
//    (Shift extends the selection; Ctrl+Home and Ctrl+End go to the first and
//    the last cell); then, if the key types a character, keyPress(character).
//    Tab and Shift+Tab move to the next and previous cell, row by row, and
//    leave the grid past its last (first) cell. A key preview installed with SetKeyPreview sees the
//    key first and may change its code (the character is then dropped) or
//    swallow it (code 0).
//  - Mouse: a press on a data cell moves the cursor there (Shift extends the
//    selection, dragging extends it); a press on a fixed header cell selects
//    that whole column or row. A double-click emits doubleClicked().
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <vector>

#include "editor/grid/grid_cells.h"

class QPainter;

namespace zph {

inline constexpr int kTwipsPerPixel = 15;

// Twips to whole pixels, rounded.
inline int TwipsToPixels(int twips) { return (std::max(twips, 0) + kTwipsPerPixel / 2) / kTwipsPerPixel; }

// Shift mask bits of keyDown.
inline constexpr int kShiftMask = 1;
inline constexpr int kCtrlMask = 2;
inline constexpr int kAltMask = 4;

class GridControl : public QTableView {
  Q_OBJECT
 public:
  explicit GridControl(QWidget* parent = nullptr);

  // Shape. Changing the counts keeps the texts of the cells that remain.
  void SetRows(int rows);
  void SetCols(int cols);
  int Rows() const { return cells_->Rows(); }
  int Cols() const { return cells_->Cols(); }
  void SetFixedRows(int n);
  void SetFixedCols(int n);
  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }
  bool IsFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }
  bool IsDataCell(int row, int col) const;

  // Cell text by row and column, and by flat index.
  QString TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const QString& text);
  QString TextArray(int index) const;
  void SetTextArray(int index, const QString& text);
  int Index(int row, int col) const { return row * Cols() + col; }
  // Every cell's text, row by row, for undo snapshots. The snapshot shares
  // the grid's rows: taking one copies no string.
  using Texts = GridCells::Texts;
  Texts AllTexts() const { return cells_->AllTexts(); }
  // Puts a snapshot back. The cells in both the grid and the snapshot take
  // its texts (a snapshot of another shape gives the cells that fit); the
  // others keep theirs. The shape stays as it is.
  void SetAllTexts(const Texts& texts) { cells_->SetAllTexts(texts); }

  // The next data row (rows true) or column from `from` in steps of `delta`
  // that is not hidden, as the arrow keys move; `from` itself when there is
  // none.
  int NextShown(int from, int delta, bool rows) const { return Step(from, delta, rows); }

  // Per-cell background; an invalid QColor() means the default (white for
  // data cells, the header face for fixed cells). CellBackColor returns
  // QColor() for a cell that has no colour of its own.
  QColor CellBackColor(int row, int col) const;
  void SetCellBackColor(int row, int col, const QColor& color);
  // What an empty data cell of `row` shows in grey: a default the user has
  // not taken yet (empty for none). The cell's text stays empty; an editor
  // opened on it without a key typed starts with the placeholder.
  QString RowPlaceholder(int row) const { return cells_->Placeholder(row); }
  void SetRowPlaceholder(int row, const QString& text) { cells_->SetPlaceholder(row, text); }
  Qt::Alignment CellAlignment(int row, int col) const;
  void SetCellAlignment(int row, int col, Qt::Alignment alignment);

  // Sizes in twips.
  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int twips);
  int WidthTwips() const { return width() * kTwipsPerPixel; }
  int HeightTwips() const { return height() * kTwipsPerPixel; }
  // Text wrapping in the header row, row 0; other cells never wrap. With
  // it on, the header shows its texts whole: a column is drawn at least as
  // wide as its header's longest word and the row as high as the tallest
  // header wraps to. ColWidth and RowHeight keep the sizes asked for.
  void SetHeaderWordWrap(bool wrap);
  // The width in twips a cell needs to show `text` on one line.
  int TextTwips(const QString& text) const;
  bool HeaderWordWrap() const { return headerWrap_; }

  // Current cell and selection.
  int Row() const { return row_; }
  int Col() const { return col_; }
  void SetRow(int row) { SetRowCol(row, col_); }
  void SetCol(int col) { SetRowCol(row_, col); }
  void SetRowCol(int row, int col);
  int RowSel() const { return rowSel_; }
  int ColSel() const { return colSel_; }
  void SetRowSel(int row);
  void SetColSel(int col);

  // Geometry of the current cell, twips from the grid's top-left corner.
  int CellLeft() const { return CellRectInGrid().x() * kTwipsPerPixel; }
  int CellTop() const { return CellRectInGrid().y() * kTwipsPerPixel; }
  int CellWidth() const { return CellRectInGrid().width() * kTwipsPerPixel; }
  int CellHeight() const { return CellRectInGrid().height() * kTwipsPerPixel; }
  // The same rectangle in pixels, in the grid's own and its parent's
  // coordinates.
  QRect CellRectInGrid() const;
  QRect CellRectInParent() const;
  // Any cell's rectangle, in pixels of the grid's own coordinates.
  QRect CellRect(int row, int col) const;

  // Keys. The preview may rewrite code/shift; a code of 0 swallows the key.
  void SetKeyPreview(std::function<void(int& code, int& shift)> preview) {
    keyPreview_ = std::move(preview);
  }
  // Tab and Shift+Tab: the next or previous visible data cell, row by row.
  // False at the last (first) cell, where Tab leaves the grid.
  bool TabMove(bool forward);
  // Delivers a key-down as if typed on the grid (without the character):
  // emits keyDown and runs the grid's cursor movement for it.
  void SendKeyDown(int code, int shift);

  // The classic key code, shift mask and typed character of a Qt key event.
  static int KeyCodeOf(const QKeyEvent& event);
  static int ShiftOf(const QKeyEvent& event);
  static int KeyAsciiOf(const QKeyEvent& event);

 signals:
  void focusGained();
  void keyDown(int code, int shift);
  void keyPress(int keyAscii);
  void doubleClicked();
  void enterCell();
  void leaveCell();
  void scrolled();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool focusNextPrevChild(bool next) override;  // Tab leaves the grid
  void updateGeometries() override;
  bool eventFilter(QObject* watched, QEvent* event) override;  // the corner

 private:
  class Delegate;
  class Band;
  friend class Band;

  void ClampCursor();
  void ShowCursor();  // mirrors the current cell and selection into Qt
  bool Navigate(int code, int shift);
  int Step(int from, int delta, bool rows) const;  // skips hidden rows/columns
  void ApplySectionSizes();
  // One row's or column's size and visibility into Qt, touching it only
  // where it differs.
  void ApplyRowSize(int row);
  void ApplyColSize(int col);
  void UpdateBandsFor(const QModelIndex& topLeft);
  void UpdateBands();
  void PaintCell(QPainter& painter, const QRect& rect, int row, int col);
  void PaintCorner(QWidget& corner);
  void PressFixed(int row, int col);
  int FixedWidthBefore(int col) const;   // pixels of fixed columns before col
  int FixedHeightBefore(int row) const;  // pixels of fixed rows before row
  // A column's and a row's size as drawn: as asked, or what the header
  // needs (0 stays 0, a hidden column).
  int ColPx(int col) const;
  int RowPx(int row) const;
  // What column `col`'s header text needs: its longest word, then its
  // height wrapped at the column's width.
  void FitHeader(int col);
  void FitHeaders(int first, int last);

  static constexpr int kDefaultRowTwips = 240;
  static constexpr int kDefaultColTwips = 960;

  int fixedRows_ = 1;
  int fixedCols_ = 1;
  int row_ = 0, col_ = 0;
  int rowSel_ = 0, colSel_ = 0;
  bool headerWrap_ = false;
  bool dragging_ = false;
  bool placed_ = false;  // the cursor has been set at least once
  GridCells* cells_;
  std::vector<int> colTwips_;
  std::vector<int> rowTwips_;
  std::vector<int> headerWordPx_, headerTextPx_;  // per column, while the header wraps
  std::function<void(int&, int&)> keyPreview_;
  Band* top_ = nullptr;
  Band* left_ = nullptr;
  QWidget* corner_ = nullptr;
  bool inGeometry_ = false;
};

}  // namespace zph
