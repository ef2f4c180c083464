/*
 * Holds the grid's texts, colours and alignments and tells attached views about cell writes and
 * reshapes through Qt's model signals. A write checks the cell against the grid, compares with the
 * stored value and only then stores it and emits dataChanged; data() reads the same storage back
 * by role. A reshape runs between Qt's begin and end calls, and by the end call rows_, blank_ and
 * cols_ must agree, with the colour and alignment maps pruned to the cells that remain.
 */
#include "editor/grid/grid_cells.h"

#include <QBrush>

#include <algorithm>
#include <utility>

namespace zph {

namespace {
// Text() returns a reference, so a cell outside the grid needs an object that outlives the call.
const QString kNoText;
// The roles each kind of write changes, made once: a write allocates nothing
// but the text it stores. Display and edit show the one text.
const QList<int> kTextRoles{Qt::DisplayRole, Qt::EditRole};
const QList<int> kBackRoles{Qt::BackgroundRole};
const QList<int> kAlignmentRoles{Qt::TextAlignmentRole};
}  // namespace

void GridCells::SetRows(int rows) {
  rows = std::max(rows, 0);
  const int old = Rows();
  if (rows > old) {
    // Qt takes the last row inclusively: growing from 3 to 5 rows announces rows 3 to 4.
    beginInsertRows(QModelIndex(), old, rows - 1);
    rows_.reserve(rows);
    // Each new row is a copy of blank_ that shares its data, so no text is allocated here.
    rows_.insert(old, rows - old, blank_);
    endInsertRows();
  } else if (rows < old) {
    beginRemoveRows(QModelIndex(), rows, old - 1);
    rows_.resize(rows);
    // Must follow the resize, because Contains() reads the new row count. Without it, rows added
    // later would show the colours of the removed ones.
    DropOutside();
    endRemoveRows();
  }
}

void GridCells::SetCols(int cols) {
  cols = std::max(cols, 0);
  const int old = cols_;
  if (cols == old) return;
  // Rows never written stay shared with the blank row; the others are
  // resized one allocation each.
  QStringList blank(cols);
  // Swaps in the new width for every row. blank_ is replaced after the loop, since the sharing
  // test needs the old blank row to recognise rows never written.
  auto reshape = [&] {
    for (QStringList& row : rows_) {
      if (row.isSharedWith(blank_)) row = blank;
      else row.resize(cols);
    }
    blank_ = blank;
    cols_ = cols;
  };
  if (cols > old) {
    beginInsertColumns(QModelIndex(), old, cols - 1);
    reshape();
    endInsertColumns();
  } else {
    beginRemoveColumns(QModelIndex(), cols, old - 1);
    reshape();
    DropOutside();
    endRemoveColumns();
  }
}

// Emits nothing, although flags and the showing of placeholders depend on these counts;
// GridControl repaints its viewport after calling this. The counts are not capped at the grid's
// size.
void GridCells::SetFixed(int rows, int cols) {
  fixedRows_ = std::max(rows, 0);
  fixedCols_ = std::max(cols, 0);
}

void GridCells::DropOutside() {
  auto outside = [this](const auto& entry) { return !Contains(RowOf(entry.first), ColOf(entry.first)); };
  std::erase_if(backs_, outside);
  std::erase_if(alignments_, outside);
}

const QString& GridCells::Text(int row, int col) const {
  return Contains(row, col) ? rows_[row][col] : kNoText;
}

void GridCells::SetText(int row, int col, const QString& text) {
  // Read before writing: an unchanged cell must not copy a shared row.
  if (!Contains(row, col) || std::as_const(rows_)[row][col] == text) return;
  // The non-const index detaches the list and this row from whatever shares them, so a snapshot
  // taken earlier keeps its old text.
  rows_[row][col] = text;
  ChangedCell(row, col, kTextRoles);
}

void GridCells::SetAllTexts(const Texts& texts) {
  const int rows = std::min(Rows(), int(texts.size()));
  int first = -1, last = -1;
  for (int r = 0; r < rows; ++r) {
    const QStringList& from = texts[r];
    const QStringList& mine = std::as_const(rows_)[r];
    if (from.size() == cols_) {
      if (mine == from) continue;  // at once when the row is still shared
      rows_[r] = from;             // shares the snapshot's row
    } else {
      // Only the columns both rows have are compared and copied. A snapshot row of 3 texts in a
      // grid of 5 columns sets columns 0 to 2 and leaves 3 and 4 alone.
      const auto fit = from.cbegin() + std::min(cols_, int(from.size()));
      if (std::equal(from.cbegin(), fit, mine.cbegin())) continue;
      std::copy(from.cbegin(), fit, rows_[r].begin());
    }
    if (first < 0) first = r;
    last = r;
  }
  // If only rows 2 and 7 changed, one signal covers rows 2 to 7, the unchanged ones between
  // included.
  if (first >= 0 && cols_ > 0) emit dataChanged(index(first, 0), index(last, cols_ - 1), kTextRoles);
}

// Needs no range check: colours are stored only for cells in the grid and dropped when it shrinks,
// so an outside cell is simply not found.
QColor GridCells::BackColor(int row, int col) const {
  const auto found = backs_.find(Key(row, col));
  return found == backs_.end() ? QColor() : found->second;
}

void GridCells::SetBackColor(int row, int col, const QColor& color) {
  if (!Contains(row, col) || BackColor(row, col) == color) return;
  // An invalid colour stands for the default, which is kept as the absence of an entry.
  if (color.isValid()) backs_[Key(row, col)] = color;
  else backs_.erase(Key(row, col));
  ChangedCell(row, col, kBackRoles);
}

Qt::Alignment GridCells::Alignment(int row, int col) const {
  // Without this test an outside cell would be reported with the default alignment, as it has no
  // entry either.
  if (!Contains(row, col)) return Qt::Alignment();
  const auto found = alignments_.find(Key(row, col));
  return Qt::Alignment(found == alignments_.end() ? kDefaultAlignment : found->second);
}

void GridCells::SetAlignment(int row, int col, Qt::Alignment alignment) {
  if (!Contains(row, col) || Alignment(row, col) == alignment) return;
  if (int(alignment) == kDefaultAlignment) alignments_.erase(Key(row, col));
  else alignments_[Key(row, col)] = int(alignment);
  ChangedCell(row, col, kAlignmentRoles);
}

void GridCells::ChangedCell(int row, int col, const QList<int>& roles) {
  const QModelIndex cell = index(row, col);
  emit dataChanged(cell, cell, roles);
}

int GridCells::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Rows(); }

int GridCells::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant GridCells::data(const QModelIndex& index, int role) const {
  const int r = index.row(), c = index.column();
  if (!index.isValid() || !Contains(r, c)) return QVariant();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
      const QString& text = rows_[r][c];
      // Only the display role falls back to the placeholder. The edit role still reports the cell
      // as empty, so the default is not mistaken for entered text.
      if (text.isEmpty() && role == Qt::DisplayRole && r >= fixedRows_ && c >= fixedCols_) {
        const QString& placeholder = Placeholder(r);
        if (!placeholder.isEmpty()) return placeholder;
      }
      return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::ForegroundRole:
      // The same test as for the display role, so grey is given exactly when the placeholder is
      // what shows.
      if (rows_[r][c].isEmpty() && r >= fixedRows_ && c >= fixedCols_ && !Placeholder(r).isEmpty())
        return QBrush(QColor(kPlaceholderColour));
      return QVariant();
    case Qt::BackgroundRole: {
      const QColor color = BackColor(r, c);
      return color.isValid() ? QVariant(QBrush(color)) : QVariant();
    }
    case Qt::TextAlignmentRole: return int(Alignment(r, c));
    default: return QVariant();
  }
}

const QString& GridCells::Placeholder(int row) const {
  static const QString none;
  const auto it = placeholders_.find(row);
  return it == placeholders_.end() ? none : it->second;
}

// The text is stored even if the row is not in the grid yet, and shows once the row exists. Only
// the signal needs an existing row.
void GridCells::SetPlaceholder(int row, const QString& text) {
  if (Placeholder(row) == text) return;
  if (text.isEmpty())
    placeholders_.erase(row);
  else
    placeholders_[row] = text;
  if (Contains(row, 0) && cols_ > 0)
    emit dataChanged(index(row, 0), index(row, cols_ - 1), {Qt::DisplayRole, Qt::ForegroundRole});
}

Qt::ItemFlags GridCells::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Either count is enough: with one fixed row and one fixed column, cells (0, 5) and (5, 0) are
  // both fixed.
  const bool fixed = index.row() < fixedRows_ || index.column() < fixedCols_;
  return fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace zph
