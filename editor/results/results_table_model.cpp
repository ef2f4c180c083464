/*
 * Presents a results file as a flat table and works out the marks on its cells. SetResults caches
 * the sorted receptor indices, which define the rows, and the top value of each report; the file
 * itself is only pointed to. Cell turns a row and column into a receptor, and Highest, AboveLimit,
 * data and LinkShares all build on it, so a receptor absent from one report simply gives an empty
 * cell. TsvText reuses headerData and data, so copied text matches what the table shows.
 */
#include "editor/results/results_table_model.h"

#include <QFont>

#include <algorithm>
#include <unordered_set>

#include "editor/results/results_csv.h"

namespace zph {

void ResultsTableModel::SetResults(const ResultsFile* file, const LimitValues* limits) {
  // Views drop their indexes on a reset, so both caches are rebuilt between the begin and end
  // calls, where no view reads a half-filled model.
  beginResetModel();
  file_ = file;
  limits_ = limits;
  receptors_.clear();
  highest_.clear();
  if (file_) {
    std::unordered_set<int> seen;
    for (const ResultsReport& report : file_->reports) {
      // A NaN concentration never replaces top, because comparing with NaN is false. A report with
      // nothing but NaN keeps minus infinity, which no cell equals, so none is marked highest.
      float top = -std::numeric_limits<float>::infinity();
      for (const ResultsReceptor& r : report.receptors) {
        // Reports may cover different receptors; the rows are the union of them, each index once.
        if (seen.insert(r.index).second) receptors_.push_back(r.index);
        top = std::max(top, r.concentration);
      }
      highest_.push_back(top);
    }
    // RowOfReceptor searches this list by halving, so it must stay ascending.
    std::sort(receptors_.begin(), receptors_.end());
  }
  endResetModel();
}

void ResultsTableModel::SetOutOfDate(bool outOfDate) {
  if (outOfDate == outOfDate_) return;
  outOfDate_ = outOfDate;
  // An empty table has no valid corner indexes to announce. No roles are named, so views refresh
  // colours and tooltips alike.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int ResultsTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(receptors_.size());
}

int ResultsTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid() || !file_) return 0;
  return 1 + static_cast<int>(file_->reports.size());
}

const ResultsReceptor* ResultsTableModel::Cell(int row, int column) const {
  if (!file_ || column < 1 || column > static_cast<int>(file_->reports.size())) return nullptr;
  if (row < 0 || row >= rowCount()) return nullptr;
  // Rows are matched by receptor index and not by position, so a report that lacks this receptor
  // yields nullptr.
  return file_->reports[ReportOfColumn(column)].Receptor(receptors_[row]);
}

int ResultsTableModel::RowOfReceptor(int index) const {
  const auto it = std::lower_bound(receptors_.begin(), receptors_.end(), index);
  return it != receptors_.end() && *it == index ? static_cast<int>(it - receptors_.begin()) : -1;
}

bool ResultsTableModel::Highest(int row, int column) const {
  const ResultsReceptor* r = Cell(row, column);
  // The cached top is a copy of one of these floats, so exact comparison works; receptors that tie
  // are all marked.
  return r && r->concentration == highest_[ReportOfColumn(column)];
}

bool ResultsTableModel::AboveLimit(int row, int column) const {
  const ResultsReceptor* r = Cell(row, column);
  if (!r || !limits_) return false;
  const std::optional<double> limit = limits_->ForReport(*file_, file_->reports[ReportOfColumn(column)]);
  // The limit is rounded to float first, so a value equal to it is not above it: 0.1 as a float is
  // slightly more than 0.1 as a double, and comparing in double would mark it.
  return limit && r->concentration > static_cast<float>(*limit);
}

QVariant ResultsTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row(), column = index.column();
  if (column == 0) {
    const int receptor = receptors_[row];
    const ResultsReceptor* any = nullptr;
    // The name is taken from the first report that has this receptor, as the first column belongs
    // to no report.
    for (int c = 1; c < columnCount() && !any; ++c) any = Cell(row, c);
    if (role == Qt::DisplayRole) return QStringLiteral("%1  %2").arg(receptor).arg(any ? any->name.trimmed() : QString());
    if (role == Qt::UserRole) return receptor;
    return {};
  }
  const ResultsReceptor* r = Cell(row, column);
  if (!r) return {};
  switch (role) {
    case Qt::DisplayRole: return FloatText(r->concentration);
    case Qt::UserRole: return static_cast<double>(r->concentration);
    case Qt::TextAlignmentRole: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
      if (Highest(row, column)) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::BackgroundRole:
      // The limit's colour wins over the highest mark. A cell that is both is still bold, since
      // the font is decided separately.
      if (AboveLimit(row, column)) return kAboveLimitColour;
      if (Highest(row, column)) return kHighestColour;
      return {};
    case Qt::ForegroundRole:
      // Grey text wins over the red of the limit, while the background keeps its pink or yellow.
      if (outOfDate_) return QColor(Qt::gray);
      if (AboveLimit(row, column)) return kAboveLimitText;
      return {};
    case Qt::ToolTipRole: {
      QStringList tips;
      if (Highest(row, column)) tips << QStringLiteral("Highest of this report");
      if (AboveLimit(row, column)) tips << QStringLiteral("Above the limit value");
      if (outOfDate_) tips << QStringLiteral("Out of date: the job was changed after this run");
      return tips.isEmpty() ? QVariant() : QVariant(tips.join(QLatin1Char('\n')));
    }
  }
  return {};
}

QVariant ResultsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !file_) return {};
  if (section == 0) return QStringLiteral("Receptor");
  const ResultsReport& report = file_->reports[ReportOfColumn(section)];
  // Column 0 is the receptor, so the section number is also the report's 1-based number.
  return QStringLiteral("%1 (%2)").arg(report.Label(section), report.unit.trimmed());
}

std::vector<std::pair<QString, float>> ResultsTableModel::LinkShares(int row, int column) const {
  std::vector<std::pair<QString, float>> shares;
  const ResultsReceptor* r = Cell(row, column);
  if (!r) return shares;
  const std::vector<float> values = file_->Shares(*r);
  for (std::size_t l = 0; l < values.size(); ++l) {
    // A share without a matching link is still listed, under its position: the third would be
    // "Link 3".
    const QString name = l < file_->links.size() ? file_->links[l].name.trimmed()
                                                 : QStringLiteral("Link %1").arg(l + 1);
    shares.emplace_back(name, values[l]);
  }
  return shares;
}

QString ResultsTableModel::TsvText(const std::vector<int>& rows, const std::vector<int>& columns) const {
  // A tab or line end inside a name would break the table apart.
  auto clean = [](QString s) { return s.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')); };
  QStringList lines;
  QStringList head;
  for (int c : columns) head << clean(headerData(c, Qt::Horizontal).toString());
  lines << head.join(QLatin1Char('\t'));
  for (int r : rows) {
    QStringList cells;
    // A cell without a value becomes an empty text, which keeps the later columns in place.
    for (int c : columns) cells << clean(data(index(r, c)).toString());
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace zph
