/*
 * Finds the text kept for a run's cell on a page out of view: the run number gives the page, and
 * its place in that page gives the column. A null pointer means that no text is kept for the cell.
 */
#include "editor/grid/run_pages.h"

#include "editor/tables/activity_fields.h"

namespace zph {

namespace {

const QString* Cell(const GridControl::Texts& rows, int row, int col) {
  if (row < 1 || row > rows.size()) return nullptr;
  const QStringList& cells = rows[row - 1];
  return col >= 0 && col < cells.size() ? &cells[col] : nullptr;
}

// Runs count from 1, columns here from 0.
int RunInPage(int h) { return (h - 1) % kRunsPerPage; }

}  // namespace

const RunPages::Texts* RunPages::Kept(int page) const {
  const auto it = kept_.find(page);
  return it == kept_.end() ? nullptr : &it->second;
}

const QString* RunPages::KeptActivity(int r, int h, int f) const {
  const Texts* texts = Kept(PageOf(h));
  return texts ? Cell(texts->activity, r, RunInPage(h) * activity::kFieldsPerRun + f) : nullptr;
}

const QString* RunPages::KeptCondition(int q, int h) const {
  const Texts* texts = Kept(PageOf(h));
  return texts ? Cell(texts->conditions, q, RunInPage(h)) : nullptr;
}

}  // namespace zph
