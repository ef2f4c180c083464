// GridCells: what the editor's grid shows, as a table model of its own.
//
// Contract in short:
//  - Texts are kept as one implicitly shared QStringList per row, every row
//    exactly Cols() long. A snapshot (Texts()) shares the rows: it costs no
//    copy of any string, and a row is copied only when it is next written.
//    Rows added by a reshape share one blank row until they are written.
//  - Colours and alignments are kept only for the cells that differ from the
//    default (no colour; left and vertically centred), so that they cost
//    nothing for the thousands of cells that never get one.
//  - Changing the shape keeps whatever lies in the cells that remain; cells
//    that return after a shrink come back blank. Each reshape is one
//    insert or remove per block of rows or columns.
//  - Writing a cell emits one dataChanged for that cell, and nothing when the
//    value stays the same. Reading never allocates.
//  - Fixed rows and columns are never selectable; every cell is enabled and
//    none is editable by Qt itself.
//  - A row may have a placeholder: a data cell of it whose text is empty
//    shows the placeholder in grey (a default the user has not taken yet);
//    its text stays empty.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <unordered_map>

namespace zph {

class GridCells : public QAbstractTableModel {
  Q_OBJECT
 public:
  using Texts = QList<QStringList>;
  static constexpr int kDefaultAlignment = int(Qt::AlignLeft | Qt::AlignVCenter);

  explicit GridCells(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  int Rows() const { return int(rows_.size()); }
  int Cols() const { return cols_; }
  void SetRows(int rows);
  void SetCols(int cols);
  void SetFixed(int rows, int cols);
  bool Contains(int row, int col) const { return row >= 0 && row < Rows() && col >= 0 && col < cols_; }

  // The stored text; an empty one outside the grid.
  const QString& Text(int row, int col) const;
  void SetText(int row, int col, const QString& text);
  const Texts& AllTexts() const { return rows_; }
  // Puts a snapshot back: the cells that lie both in the grid and in the
  // snapshot take its texts, every other cell keeps its own. One dataChanged
  // spans the rows that changed.
  void SetAllTexts(const Texts& texts);

  // The placeholder of `row`, empty for none.
  const QString& Placeholder(int row) const;
  void SetPlaceholder(int row, const QString& text);
  static constexpr QRgb kPlaceholderColour = qRgb(150, 150, 150);

  QColor BackColor(int row, int col) const;
  void SetBackColor(int row, int col, const QColor& color);
  // Alignment of a cell in the grid; none outside it.
  Qt::Alignment Alignment(int row, int col) const;
  void SetAlignment(int row, int col, Qt::Alignment alignment);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  // Row and column in one key that outlives a change of the column count.
  static std::uint64_t Key(int row, int col) { return std::uint64_t(std::uint32_t(row)) << 32 | std::uint32_t(col); }
  static int RowOf(std::uint64_t key) { return int(key >> 32); }
  static int ColOf(std::uint64_t key) { return int(key & 0xffffffffu); }
  void ChangedCell(int row, int col, const QList<int>& roles);
  void DropOutside();  // colours and alignments of cells no longer in the grid

  Texts rows_;
  QStringList blank_;  // Cols() empty texts, shared by rows not yet written
  int cols_ = 0;
  int fixedRows_ = 0;
  int fixedCols_ = 0;
  std::unordered_map<int, QString> placeholders_;
  std::unordered_map<std::uint64_t, QColor> backs_;
  std::unordered_map<std::uint64_t, int> alignments_;
};

}  // namespace zph
