// The runs in the Link Activity and Run Conditions grids: the page of runs in
// view, its values, headers, columns, codes, names and groups, the pagers
// under both grids, and the texts of runs out of view for the checks.
#include <QLabel>
#include <QToolButton>

#include <algorithm>
#include <cassert>

#include "editor/grid/grid_control.h"
#include "editor/job/job_model.h"
#include "editor/job/run_groups.h"
#include "editor/jobfile/typed_numbers.h"
#include "editor/tables/activity_fields.h"
#include "editor/tables/condition_rows.h"
#include "editor/window/main_window.h"
#include "editor/window/main_window_internals.h"

namespace zph {

namespace {

QString Number(float v) { return QString::fromStdString(DisplayText(v)); }

// The text of field f of link slot r in run h; empty while nobody gave it.
QString ActivityText(const RunRecord& run, int r, int f) {
  if (!ActivityGiven(f, run, r)) return QString();
  return Number(float(ActivityValue(activity::Field(f), run, r)));
}

// The text of value row q of run h; empty while nobody gave it.
QString ConditionText(const RunRecord& run, int q) {
  if (!RunValueGiven(q, run)) return QString();
  return Number(float(RunValue(run_row::At(q), run)));
}

}  // namespace

int MainWindow::RunsBefore() const { return in_->pages.RunsBefore(); }

const RunPages& MainWindow::runPages() const { return in_->pages; }

// The values of the runs in view, for the links in use; a classic job's
// columns of runs beyond NRUNS keep what they hold, hidden.
void MainWindow::ShowRuns() {
  in_->pages.ForgetAll();
  const int last = RunPages::Count(job_.RunsInUse()) - 1;
  if (in_->pages.Page() > last) {
    in_->pages.SetPage(last);
    PutRunPageTexts(JobPageTexts(last));
    ShowRunHeaders();
  }
  FillRunPage();
  ShowRunColumns();  // with each run's code, name and group
}

void MainWindow::FillRunPage() {
  const int before = RunsBefore();
  PutRunPageTexts(JobPageTexts(in_->pages.Page()), std::clamp<int>(job_.NLINK, 0, job_.LinkSlots()),
                  std::clamp(job_.RunsInUse() - before, 0, kRunsPerPage));
}

// The texts of the page's run columns, from the grids: activity rows by
// link, the condition rows of values (codes, names and groups always show
// the job's own).
RunPages::Texts MainWindow::RunPageTexts() const {
  RunPages::Texts texts;
  const GridControl::Texts activityRows = c_.grdA->AllTexts(), conditionRows = c_.grdM->AllTexts();
  const int first = activity::Col(1, 0), width = kRunsPerPage * activity::kFieldsPerRun;
  for (int r = 1; r < activityRows.size(); ++r) texts.activity << activityRows[r].mid(first, width);
  for (int q = 1; q <= run_row::kValues && q < conditionRows.size(); ++q)
    texts.conditions << conditionRows[q].mid(1, kRunsPerPage);
  return texts;
}

// What the job's values show on page `page`, laid out as RunPageTexts: the
// links in use and the runs in use; every other cell empty.
RunPages::Texts MainWindow::JobPageTexts(int page) const {
  RunPages::Texts texts;
  const int nlink = std::clamp<int>(job_.NLINK, 0, job_.LinkSlots());
  const int before = page * kRunsPerPage;
  const int last = std::min(job_.RunsInUse(), before + kRunsPerPage);
  const QStringList blank(kRunsPerPage * activity::kFieldsPerRun, QString());
  for (int r = 1; r < c_.grdA->Rows(); ++r) {
    QStringList row = blank;
    const bool intersection = r <= nlink && job_.Link(r).TYPE == kIntersectionLink;
    for (int h = before + 1; r <= nlink && h <= last; ++h)
      for (int f = 0; f < activity::kFieldsPerRun; ++f)
        if (!activity::IsIntersectionField(f) || intersection)
          row[(h - before - 1) * activity::kFieldsPerRun + f] = ActivityText(job_.RunSlot(h), r, f);
    texts.activity << row;
  }
  for (int q = 1; q <= run_row::kValues; ++q) {
    QStringList row(kRunsPerPage, QString());
    for (int h = before + 1; h <= last; ++h) row[h - before - 1] = ConditionText(job_.RunSlot(h), q);
    texts.conditions << row;
  }
  return texts;
}

// The page's run columns take `texts`, in one change of each grid: the
// activity of links 1..links and the values of the page's first `runs` runs.
void MainWindow::PutRunPageTexts(const RunPages::Texts& texts, int links, int runs) {
  const int first = activity::Col(1, 0);
  GridControl::Texts activityRows = c_.grdA->AllTexts(), conditionRows = c_.grdM->AllTexts();
  const int activityCells = runs * activity::kFieldsPerRun;
  for (int r = 1; r < activityRows.size() && r <= texts.activity.size() && r <= links; ++r) {
    const QStringList& page = texts.activity[r - 1];
    QStringList& row = activityRows[r];
    for (int i = 0; i < page.size() && i < activityCells && first + i < row.size(); ++i) row[first + i] = page[i];
  }
  for (int q = 1; q < conditionRows.size() && q - 1 < texts.conditions.size(); ++q) {
    const QStringList& page = texts.conditions[q - 1];
    QStringList& row = conditionRows[q];
    for (int i = 0; i < page.size() && i < runs && 1 + i < row.size(); ++i) row[1 + i] = page[i];
  }
  c_.grdA->SetAllTexts(activityRows);
  c_.grdM->SetAllTexts(conditionRows);
}

// Page `page` of runs into view. The page left keeps its texts where the
// job's values would not give them back.
void MainWindow::ShowRunPage(int page) {
  page = std::clamp(page, 0, RunPages::Count(job_.RunsInUse()) - 1);
  RunPages& pages = in_->pages;
  if (page == pages.Page()) return;
  CommitOpenEdit();
  const bool wasBusy = blnBusy_;
  blnBusy_ = true;
  const RunPages::Texts shown = RunPageTexts();
  if (shown == JobPageTexts(pages.Page()))
    pages.Forget(pages.Page());
  else
    pages.Keep(pages.Page(), shown);
  pages.SetPage(page);
  const RunPages::Texts* kept = pages.Kept(page);
  PutRunPageTexts(kept ? *kept : JobPageTexts(page));
  pages.Forget(page);
  ShowRunHeaders();
  ShowRunColumns();
  RefreshRunMarks();
  blnBusy_ = wasBusy;
}

void MainWindow::ShowRunHeaders() {
  const int before = RunsBefore();
  for (int i = 1; i <= kRunsPerPage; ++i) {
    for (int f = 0; f < activity::kFieldsPerRun; ++f)
      c_.grdA->SetTextMatrix(0, activity::Col(i, f),
                           QStringLiteral("%1 Hour %2").arg(QLatin1String(activity::Field(f).header)).arg(before + i));
    c_.grdM->SetTextMatrix(0, i, QStringLiteral("Hour %1").arg(before + i));
  }
}

// The runs in view up to NRUNS have their columns, the others are hidden;
// the signal and queue columns show when the job has an intersection link;
// the ambient row or the nitrogen dioxide rows by the pollutant.
void MainWindow::ShowRunColumns() {
  const int runs = std::max(job_.RunsInUse(), 1);
  const int before = RunsBefore();
  bool intersections = false;
  for (int l = 1; l <= job_.LinkSlots(); ++l) intersections |= job_.Link(l).TYPE == kIntersectionLink;
  c_.lblNumRuns->setText(RunCountCaption(job_));
  for (int i = 1; i <= kRunsPerPage; ++i) {
    const bool inUse = before + i <= runs;
    for (int f = 0; f < activity::kFieldsPerRun; ++f) {
      const bool shown = inUse && (!activity::IsIntersectionField(f) || intersections);
      c_.grdA->SetColWidth(activity::Col(i, f), shown ? activity::Field(f).width : 0);
    }
    c_.grdM->SetColWidth(i, inUse ? kRunHourWidth : 0);
  }
  const bool no2 = job_.PTYP == kNitrogenDioxide;
  for (int q = 1; q < run_row::kCount; ++q)
    if (run_row::At(q).shows != Shows::Always)
      c_.grdM->SetRowHeight(q, run_row::Shown(run_row::At(q), no2) ? kRunRowHeight : 0);
  ShowRunLabels();
  ShowRunPagers();
}

// The ambient row's unit follows the pollutant; the code and name rows show
// each run's; the group row names each run's group, which the codes make.
void MainWindow::ShowRunLabels() {
  for (int q = 1; q < run_row::kCount; ++q)
    if (const ConditionRow& row = run_row::At(q); row.particulateLabel)
      c_.grdM->SetTextMatrix(q, 0, QString::fromLatin1(job_.PTYP == kParticulate ? row.particulateLabel : row.label));
  const std::vector<RunGroup> groups = RunGroups(job_);
  const int before = RunsBefore();
  for (int i = 1; i <= kRunsPerPage; ++i) {
    const int h = before + i;
    if (h > job_.RunSlots()) break;
    const RunRecord& run = job_.RunSlot(h);
    c_.grdM->SetTextMatrix(run_row::kCode, i, QString::number(run.RTYP));
    QString name = QString::fromLatin1(run.RUNNAME.str().data(), qsizetype(run.RUNNAME.str().size()));
    while (name.endsWith(QLatin1Char(' '))) name.chop(1);
    c_.grdM->SetTextMatrix(run_row::kName, i, name);
    QString text;
    for (std::size_t g = 0; g < groups.size(); ++g)
      if (h >= groups[g].first && h <= groups[g].last && h <= job_.NRUNS)
        text = QStringLiteral("Group %1%2").arg(g + 1).arg(groups[g].closed ? QString() : QStringLiteral(" (open)"));
    c_.grdM->SetTextMatrix(run_row::kGroup, i, text);
  }
}

// What each report averages: one hour for a run of its own, the group's
// hours for a run group; "Averaging Interval = 1 hour, 2 reports" for two
// runs of their own, "= 8 hours" for one group of eight.
QString MainWindow::RunCountCaption(const JobModel& job) {
  const int runs = job.RunsInUse();
  if (runs < 1) return QStringLiteral("Averaging Interval = ");
  std::vector<int> lengths;  // hours a report, in run order
  const std::vector<RunGroup> groups = RunGroups(job);
  std::size_t g = 0;
  for (int h = 1; h <= runs;) {
    while (g < groups.size() && groups[g].last < h) ++g;
    if (g < groups.size() && groups[g].first <= h) {
      lengths.push_back(groups[g].last - groups[g].first + 1);
      h = groups[g].last + 1;
    } else {
      lengths.push_back(1);
      ++h;
    }
  }
  const auto [low, high] = std::minmax_element(lengths.begin(), lengths.end());
  const QString hours = *low == *high ? (*low == 1 ? QStringLiteral("1 hour") : QStringLiteral("%1 hours").arg(*low))
                                      : QStringLiteral("%1 to %2 hours").arg(*low).arg(*high);
  const QString reports = lengths.size() > 1 ? QStringLiteral(", %1 reports").arg(lengths.size()) : QString();
  return QStringLiteral("Averaging Interval = ") + hours + reports;
}

// "Runs 25-48 of 100" under both grids, with the buttons to the pages
// before and after; shown only when the runs take more than one page.
void MainWindow::ShowRunPagers() {
  const int runs = std::max(job_.RunsInUse(), 1);
  const int pages = RunPages::Count(runs), page = in_->pages.Page();
  const int first = RunsBefore() + 1, last = std::min(runs, RunsBefore() + kRunsPerPage);
  for (int i = 0; i < 2; ++i) {
    if (!c_.lblRunPage[i]) continue;
    c_.lblRunPage[i]->setText(QStringLiteral("Runs %1-%2 of %3").arg(first).arg(last).arg(runs));
    c_.cmdRunsBack[i]->setEnabled(page > 0);
    c_.cmdRunsOn[i]->setEnabled(page + 1 < pages);
    for (QWidget* w : {static_cast<QWidget*>(c_.lblRunPage[i]), static_cast<QWidget*>(c_.cmdRunsBack[i]),
                       static_cast<QWidget*>(c_.cmdRunsOn[i])})
      w->setVisible(pages > 1);
  }
}

void MainWindow::WireRunPagers() {
  for (int i = 0; i < 2; ++i) {
    connect(c_.cmdRunsBack[i], &QToolButton::clicked, this, [this] { ShowRunPage(in_->pages.Page() - 1); });
    connect(c_.cmdRunsOn[i], &QToolButton::clicked, this, [this] { ShowRunPage(in_->pages.Page() + 1); });
  }
}

// Run h's cells, wherever its page is: in the grids when in view, else as
// its page kept them, else what the job's values show.
QString MainWindow::ActivityCellText(int r, int c) const {
  assert(r >= 1 && r <= job_.LinkSlots());
  const int h = activity::RunOfCol(c), f = activity::FieldOfCol(c);
  if (in_->pages.InView(h)) return c_.grdA->TextMatrix(r, c - RunsBefore() * activity::kFieldsPerRun);
  if (const QString* kept = in_->pages.KeptActivity(r, h, f)) return *kept;
  if (r > job_.NLINK || h > job_.RunsInUse()) return QString();
  if (activity::IsIntersectionField(f) && job_.Link(r).TYPE != kIntersectionLink) return QString();
  return ActivityText(job_.RunSlot(h), r, f);
}

QString MainWindow::ConditionCellText(int q, int h) const {
  assert(h >= 1);
  if (in_->pages.InView(h)) return c_.grdM->TextMatrix(q, h - RunsBefore());
  if (const QString* kept = in_->pages.KeptCondition(q, h)) return *kept;
  if (h > job_.RunsInUse() || q < 1 || q > run_row::kValues) return QString();
  return ConditionText(job_.RunSlot(h), q);
}

}  // namespace zph
