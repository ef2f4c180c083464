// The results table: one row per receptor, one column per report after the
// receptor's name. Each column's highest value is marked (bold on yellow),
// values above the report's limit are red on pink, and stale results grey.
// Sorting goes through Qt::UserRole, which holds the value as computed
// (the name column holds the receptor's index, so it sorts to input order).
#pragma once

#include <QAbstractTableModel>
#include <QColor>

#include <utility>
#include <vector>

#include "editor/results/limit_values.h"
#include "editor/results/run_results.h"

namespace zph {

inline const QColor kHighestColour(255, 255, 192);
inline const QColor kAboveLimitColour(255, 200, 200);
inline const QColor kAboveLimitText(192, 0, 0);

class ResultsTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ResultsTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // Shows `file` (nullptr: nothing) against `limits`; both must outlive the
  // model or the next call.
  void SetResults(const ResultsFile* file, const LimitValues* limits);
  void SetOutOfDate(bool outOfDate);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The report of column `column` (>= 1), the receptor index of `row`.
  int ReportOfColumn(int column) const { return column - 1; }
  int ReceptorOfRow(int row) const { return receptors_[row]; }
  int RowOfReceptor(int index) const;  // -1 when the results have no such receptor
  // The cell's receptor in that report, or nullptr (name column, no value).
  const ResultsReceptor* Cell(int row, int column) const;
  bool Highest(int row, int column) const;
  bool AboveLimit(int row, int column) const;

  // Each link's name and share at the cell's receptor in its report.
  std::vector<std::pair<QString, float>> LinkShares(int row, int column) const;

  // The given rows and columns, in the order given, as tab-separated lines
  // headed by the columns' titles: what a spreadsheet pastes as a table.
  QString TsvText(const std::vector<int>& rows, const std::vector<int>& columns) const;

 private:
  const ResultsFile* file_ = nullptr;
  const LimitValues* limits_ = nullptr;
  std::vector<int> receptors_;  // input indices, ascending
  std::vector<float> highest_;  // per report
  bool outOfDate_ = false;
};

}  // namespace zph
