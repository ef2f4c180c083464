// What each of the four grids stores, clears and counts.
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <optional>

#include "editor/grid/grid_control.h"
#include "editor/grid/grid_editing.h"
#include "editor/grid/run_pages.h"
#include "editor/grid/table_handlers.h"

#include "editor/checks/road_limits.h"
#include "editor/job/job_model.h"
#include "editor/jobfile/typed_numbers.h"
#include "editor/platform/platform.h"
#include "editor/tables/activity_fields.h"
#include "editor/tables/condition_rows.h"
#include "editor/tables/link_columns.h"
#include "editor/tables/receptor_columns.h"

namespace zph {

namespace {

float NumberOf(const QString& text) { return float(LeadingNumber(text.toStdString())); }

QString Latin1(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

// A job with no run in use is still judged on its first run; with 0 the loops in RowComplete would
// look at no cell and count blank rows as complete.
int RunsInUse(const JobModel& job) { return std::max(job.RunsInUse(), 1); }

// Without pages the grid's run columns are the job's runs themselves, so nothing is added to the
// column's run number.
int RunsBefore(const TableContext& ctx) { return ctx.pages ? ctx.pages->RunsBefore() : 0; }

// A null pointer is not blank: a cell that the kept texts do not hold never makes a row
// incomplete.
bool Blank(const QString* text) { return text && text->trimmed().isEmpty(); }

}  // namespace

// ---------------------------------------------------------------------------
// Link Geometry

LinkTable::LinkTable(TableContext context, GridControl& links, QLineEdit& editor,
                     QComboBox& typeList, QLabel& countLabel, GridControl& activity,
                     std::function<void()> drawMap, std::function<bool()> isVisible)
    : TableHandler(context, links, editor),
      list_(typeList),
      label_(countLabel),
      activity_(activity),
      drawMap_(std::move(drawMap)),
      visible_(std::move(isVisible)) {
  // Refilling clears the list and its current entry, so a list that already has the right number
  // of names is left alone.
  if (list_.count() != LinkTypeNames().size()) FillLinkTypeList(list_);
  connect(&links, &GridControl::enterCell, this, &LinkTable::EnterCell);
  // The drop-down lies at the cell's old place once the grid scrolls, so scrolling closes and
  // stores the open edit.
  connect(&links, &GridControl::scrolled, this, &LinkTable::Commit);
  // The base class filters only the text editor; the list's keys need a filter of their own.
  list_.installEventFilter(this);
}

// Row 0 and column 0 hold headings, never an edit. When a visibility callback was given, it
// decides in place of the grid's own state.
bool LinkTable::CanCommit() const {
  const bool shown = visible_ ? visible_() : grid_.isVisible();
  return shown && grid_.Row() != 0 && grid_.Col() != 0;
}

// Commit asks here only when the text editor is not visible. The list is hidden whatever the
// outcome, and an empty result makes Commit stop without storing anything.
std::optional<QString> LinkTable::TakeOtherEditor() {
  if (!list_.isVisible()) return std::nullopt;
  list_.hide();
  if (!EditIsOnCurrentCell(grid_, list_)) return std::nullopt;  // left behind by a reset
  return list_.currentText();
}

// Cursor moves made while busy must not open the list. Otherwise the list appears as soon as the
// cursor reaches the type column, with no key pressed.
void LinkTable::EnterCell() {
  if (ctx_.busy) return;
  const bool shown = visible_ ? visible_() : grid_.isVisible();
  if (grid_.Col() == 2 && shown) PlaceLinkTypeList(grid_, list_);
}

bool LinkTable::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &list_ && event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.modifiers() & Qt::AltModifier) return false;  // Alt+Down opens the list
    return LinkTypeListKey(grid_, GridControl::KeyCodeOf(key), ctx_.platform, GridControl::ShiftOf(key));
  }
  return TableHandler::eventFilter(watched, event);
}

// An empty rule means that the text is not checked. The reference value is read through pending,
// so when a paste brings both a column and the column it refers to, the check uses the pasted
// reference and not the one still in the grid.
TableHandler::CellRule LinkTable::RuleOf(int /*r*/, int c, const PendingText& pending) const {
  if (c < 1 || c >= kLinkCols) return {};
  const LinkColumn& column = LinkColumnAt(c);
  // Judged against the value the row will have.
  const float reference = column.reference ? NumberOf(pending(LinkColOf(column.reference))) : 0;
  return {column.key, reference};
}

// Works from the text already in the cell, so the caller must set that first.
void LinkTable::StoreCell(int r, int c) {
  LinkRecord& link = ctx_.job.Link(r);
  const QString text = grid_.TextMatrix(r, c);
  if (c == kLinkNameCol) {
    link.LNAME.Set(text.toLatin1().toStdString());
    // The name is read back from the record and shown as stored, in this grid and in the activity
    // grid's name column, so both show what the job really holds.
    const QString stored = Latin1(link.LNAME.str());
    grid_.SetTextMatrix(r, kLinkNameCol, stored);
    activity_.SetTextMatrix(r, 1, stored);
  } else if (c == kLinkTypeCol) {
    // Codes are list positions plus one: "Bridge" stands at index 3 and has code 4, and the list
    // is set back to 4 - 1 = 3 below. A text that names no type gives 0 and leaves the link's type
    // as it was.
    if (const int code = LinkTypeCode(text)) link.TYPE = std::int16_t(code);
    // The list still over this cell would write its own, older choice back
    // when the cursor leaves; make it show the type now in force.
    if (r == grid_.Row() && c == grid_.Col() && list_.isVisible()) list_.setCurrentIndex(link.TYPE - 1);
    if (typeChanged_) typeChanged_();
  } else if (c >= 1 && c < kLinkCols && LinkColumnAt(c).value) {
    // The column table supplies the member to write, so every numeric column shares this line.
    link.*LinkColumnAt(c).value = NumberOf(text);
  }
}

// A nameless link is called by its row, so row 3 reads as "link 3" followed by the column heading.
QString LinkTable::CellName(int r, int c) const {
  const QString name = grid_.TextMatrix(r, 1).trimmed();
  return QStringLiteral("%1, %2").arg(name.isEmpty() ? QStringLiteral("link %1").arg(r) : name, HeaderText(c));
}

// Changes the job only; CutBlock has already emptied the cell's text and calls CellCut next for
// the activity grid.
void LinkTable::ClearField(int r, int c) {
  LinkRecord& link = ctx_.job.Link(r);
  if (c == kLinkNameCol) {
    link.LNAME.Set("");
  } else if (c == kLinkTypeCol) {
    // A type has no empty state, so clearing goes back to code 1, the list's entry 0. An open list
    // is moved along, or it would write its older choice back on leaving the cell.
    link.TYPE = 1;
    if (r == grid_.Row() && c == grid_.Col() && list_.isVisible()) list_.setCurrentIndex(0);
  } else if (c >= 1 && c < kLinkCols && LinkColumnAt(c).value) {
    link.*LinkColumnAt(c).value = 0;
  }
}

// StoreCell copies a changed name to the activity grid, but a cut does not pass through it, so the
// copy there is emptied here.
void LinkTable::CellCut(int r, int c) {
  if (c == 1) activity_.SetTextMatrix(r, 1, QString());
}

// Every number of the link; an intersection approach's geometry too.
bool LinkTable::RowComplete(int r) const {
  const bool intersection = ctx_.job.Link(r).TYPE == kIntersectionLink;
  for (int c = 1; c < kLinkCols; ++c) {
    const LinkColumn& column = LinkColumnAt(c);
    // Columns without a numeric member are not required, and columns meant for intersections may
    // stay blank on other link types. Changing the type can therefore change whether the same row
    // is complete.
    if (column.value && (intersection || !column.intersection) && CellEmpty(r, c)) return false;
  }
  return true;
}

// Must run only when a row's state really flips, as MarkRow ensures: the count moves by one at
// each call, say from 4 to 5, and a second call for the same state would make it drift.
void LinkTable::MarkChanged(int r, bool complete) {
  JobModel& job = ctx_.job;
  job.NLINK = std::int16_t(job.NLINK + (complete ? 1 : -1));
  label_.setText(QStringLiteral("Number of Links = %1").arg(job.NLINK));
  job.Link(r).InUse = complete;
}

// Runs once after a whole edit, cut or paste, so a block of many rows redraws the map once.
void LinkTable::AfterBlock() {
  if (drawMap_) drawMap_();
}

// ---------------------------------------------------------------------------
// Receptor Positions

ReceptorTable::ReceptorTable(TableContext context, GridControl& receptors, QLineEdit& editor,
                             QLabel& countLabel, std::function<void()> drawMap)
    : TableHandler(context, receptors, editor), label_(countLabel), drawMap_(std::move(drawMap)) {}

// No receptor column is checked against another, so the pending texts are not needed.
TableHandler::CellRule ReceptorTable::RuleOf(int /*r*/, int c, const PendingText& /*pending*/) const {
  if (c < 1 || c >= kReceptorCols) return {};
  return {ReceptorColumnAt(c).key};
}

void ReceptorTable::StoreCell(int r, int c) {
  ReceptorRecord& receptor = ctx_.job.Receptor(r);
  const QString text = grid_.TextMatrix(r, c);
  if (c == kReceptorNameCol) {
    receptor.RNAME.Set(text.toLatin1().toStdString());
    // Shows the name as the record holds it, which may differ from what was typed, since the text
    // goes through Latin-1.
    grid_.SetTextMatrix(r, kReceptorNameCol, Latin1(receptor.RNAME.str()));
  } else if (c >= 1 && c < kReceptorCols && ReceptorColumnAt(c).value) {
    receptor.*ReceptorColumnAt(c).value = NumberOf(text);
  }
}

QString ReceptorTable::CellName(int r, int c) const {
  const QString name = grid_.TextMatrix(r, 1).trimmed();
  return QStringLiteral("%1, %2").arg(name.isEmpty() ? QStringLiteral("receptor %1").arg(r) : name, HeaderText(c));
}

// The job's side of a cut; the cell's text is emptied by the caller.
void ReceptorTable::ClearField(int r, int c) {
  ReceptorRecord& receptor = ctx_.job.Receptor(r);
  if (c == kReceptorNameCol)
    receptor.RNAME.Set("");
  else if (c >= 1 && c < kReceptorCols && ReceptorColumnAt(c).value)
    receptor.*ReceptorColumnAt(c).value = 0;
}

// Unlike a link, a receptor needs its name as well as its numbers.
bool ReceptorTable::RowComplete(int r) const {
  for (int c = 1; c < kReceptorCols; ++c)
    if (CellEmpty(r, c)) return false;
  return true;
}

// Relies on being called once per change of state, like the link count.
void ReceptorTable::MarkChanged(int r, bool complete) {
  JobModel& job = ctx_.job;
  job.NRECP = std::int16_t(job.NRECP + (complete ? 1 : -1));
  label_.setText(QStringLiteral("Number of Receptors = %1").arg(job.NRECP));
  job.Receptor(r).InUse = complete;
}

void ReceptorTable::AfterBlock() {
  if (drawMap_) drawMap_();
}

// ---------------------------------------------------------------------------
// Link Activity

ActivityTable::ActivityTable(TableContext context, GridControl& activity, QLineEdit& editor)
    : TableHandler(context, activity, editor) {}

namespace {

// The upper bound is the first column of the run just after the page, so the last field of the
// page's last run still passes.
bool IsActivityCol(int c) { return c >= activity::kFirstRunCol && c < activity::Col(kRunsPerPage + 1, 0); }

}  // namespace

// The field depends on the column's place within its run, so the same rule holds for each run.
// Fields stored as counts take whole numbers only.
TableHandler::CellRule ActivityTable::RuleOf(int /*r*/, int c, const PendingText& /*pending*/) const {
  if (!IsActivityCol(c)) return {};
  const ActivityField& field = activity::Field(activity::FieldOfCol(c));
  CellRule rule{field.key};
  rule.integer = field.count != nullptr;
  return rule;
}

void ActivityTable::StoreCell(int r, int c) {
  // The column gives the run within the page, and the runs before the page are added to reach the
  // job's run: with 24 runs before, the page's run 2 is run 26. Columns past the job's last run
  // slot are ignored, since there is no record to write to.
  if (!IsActivityCol(c) || RunsBefore(ctx_) + activity::RunOfCol(c) > ctx_.job.RunSlots()) return;
  RunRecord& run = ctx_.job.RunSlot(RunsBefore(ctx_) + activity::RunOfCol(c));
  const int f = activity::FieldOfCol(c);
  SetActivityValue(activity::Field(f), run, r, NumberOf(grid_.TextMatrix(r, c)));
  // A cleared cell holds 0 just as a typed 0 does, so whether a value was given is recorded
  // separately. RowComplete relies on it for pages out of view.
  SetActivityGiven(f, run, r, !grid_.TextMatrix(r, c).trimmed().isEmpty());
}

std::optional<QString> ActivityTable::Question(int r, int c, const QString& text) const {
  if (!IsActivityCol(c)) return std::nullopt;
  const QString name = grid_.TextMatrix(r, 1).trimmed();
  // The answer is a question for the user, which Confirmed puts before the text is stored, or
  // nothing when there is none to ask.
  return RoadQuestion(QString::fromLatin1(activity::Field(activity::FieldOfCol(c)).key), text,
                      name.isEmpty() ? QStringLiteral("link %1").arg(r) : name);
}

QString ActivityTable::CellName(int r, int c) const {
  const QString name = grid_.TextMatrix(r, 1).trimmed();
  return QStringLiteral("%1, %2").arg(name.isEmpty() ? QStringLiteral("link %1").arg(r) : name, HeaderText(c));
}

void ActivityTable::ClearField(int r, int c) {
  if (!IsActivityCol(c) || RunsBefore(ctx_) + activity::RunOfCol(c) > ctx_.job.RunSlots()) return;
  RunRecord& run = ctx_.job.RunSlot(RunsBefore(ctx_) + activity::RunOfCol(c));
  SetActivityValue(activity::Field(activity::FieldOfCol(c)), run, r, 0);
  // Without this the 0 just written would pass for an entered value once the page is out of view.
  SetActivityGiven(activity::FieldOfCol(c), run, r, false);
}

// Every run's traffic and emission; an intersection approach's signal and
// queue values too. Runs out of view count by their page's kept texts, or
// else by what the job has been given.
bool ActivityTable::RowComplete(int r) const {
  // The row is compared with the link slots first, because the grid may have rows for which the
  // job has no link.
  const bool intersection = r <= ctx_.job.LinkSlots() && ctx_.job.Link(r).TYPE == kIntersectionLink;
  const int runs = RunsInUse(ctx_.job), before = RunsBefore(ctx_);
  auto needed = [intersection](int f) { return intersection || !activity::IsIntersectionField(f); };
  // The page in view is judged by the grid's own cells, up to the last run in use; a page that is
  // only partly used does not ask for its spare columns.
  for (int h = before + 1; h <= std::min(runs, before + kRunsPerPage); ++h)
    for (int f = 0; f < activity::kFieldsPerRun; ++f)
      if (needed(f) && CellEmpty(r, activity::Col(h - before, f))) return false;
  // Without pages the grid has shown all there is to judge, and a row beyond the link slots has no
  // values in the job.
  if (!ctx_.pages || r > ctx_.job.LinkSlots()) return true;
  for (int h = 1; h <= runs; ++h) {
    // With 24 runs a page and the second page in view, h jumps from 25 to 49. In a job of 30 runs
    // that is past the end, hence the second test before any run is read.
    if (h == before + 1) h = before + kRunsPerPage + 1;  // the page in view, seen above
    if (h > runs) break;
    // Kept texts take precedence over the job, since a page is kept because its texts differ from
    // what the job's values show.
    const bool kept = ctx_.pages->KeptPages().count(RunPages::PageOf(h)) > 0;
    for (int f = 0; f < activity::kFieldsPerRun; ++f)
      if (needed(f) && (kept ? Blank(ctx_.pages->KeptActivity(r, h, f)) : !ActivityGiven(f, ctx_.job.RunSlot(h), r)))
        return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Run Conditions

namespace {

// Value row q of `run` from a cell's text: given when the text is not
// blank; an emptied cell holds 0 and is not given.
void StoreRunValue(int q, RunRecord& run, const QString& text) {
  // Spaces alone count as blank, and the given flag is what tells a typed 0 from an emptied cell.
  const bool given = !text.trimmed().isEmpty();
  SetRunValue(run_row::At(q), run, given ? LeadingNumber(text.toStdString()) : 0);
  SetRunValueGiven(q, run, given);
}

}  // namespace

RunTable::RunTable(TableContext context, GridControl& conditions, QLineEdit& editor)
    : TableHandler(context, conditions, editor) {}

TableHandler::CellRule RunTable::RuleOf(int r, int c, const PendingText& /*pending*/) const {
  // The range tests come first, so the row table is never read outside its rows. Here the rule
  // hangs on the row, as each column is a run.
  if (r < 1 || r >= run_row::kCount || c < 1 || c > kRunsPerPage || !run_row::At(r).key) return {};
  CellRule rule{run_row::At(r).key};
  rule.integer = run_row::At(r).whole != nullptr;
  return rule;
}

void RunTable::StoreCell(int r, int c) {
  const int h = RunsBefore(ctx_) + c;
  if (r < 1 || r >= run_row::kCount || c < 1 || c > kRunsPerPage || h > ctx_.job.RunSlots()) return;
  RunRecord& run = ctx_.job.RunSlot(h);
  const ConditionRow& row = run_row::At(r);
  const QString text = grid_.TextMatrix(r, c);
  // The order matters: value rows must go through StoreRunValue to keep their given flag in step,
  // while the last branch writes a number with no such flag.
  if (row.kind == RunRowKind::Name)
    run.RUNNAME.Set(text.toLatin1().toStdString());
  else if (row.kind == RunRowKind::Value)
    StoreRunValue(r, run, text);
  else if (row.value || row.whole)
    SetRunValue(row, run, LeadingNumber(text.toStdString()));
  // The group row follows the codes; it is never typed into for good.
  if ((row.kind == RunRowKind::Code || row.kind == RunRowKind::Group) && codesChanged_) codesChanged_();
}

// The row heading names the quantity and the column heading the run, the reverse of the other
// grids.
QString RunTable::CellName(int r, int c) const {
  return QStringLiteral("%1, %2").arg(grid_.TextMatrix(r, 0).simplified(), HeaderText(c));
}

void RunTable::ClearField(int r, int c) {
  const int h = RunsBefore(ctx_) + c;
  if (r < 1 || r >= run_row::kCount || c < 1 || c > kRunsPerPage || h > ctx_.job.RunSlots()) return;
  const ConditionRow& row = run_row::At(r);
  // Only names and value rows are cleared in the job; an empty text stores a value of 0 that is
  // not given.
  if (row.kind == RunRowKind::Name) ctx_.job.RunSlot(h).RUNNAME.Set("");
  if (row.kind == RunRowKind::Value) StoreRunValue(r, ctx_.job.RunSlot(h), QString());
}

// The value rows the job's pollutant uses, and the code; the run's name and
// group never need a value.
bool RunTable::RowComplete(int r) const {
  const ConditionRow& row = run_row::At(r);
  if (row.kind == RunRowKind::Name || row.kind == RunRowKind::Group) return true;
  // A row that does not apply to the job's pollutant counts as complete, so blank cells in it
  // cannot hold the marks back.
  if (!run_row::Shown(row, ctx_.job.PTYP == kNitrogenDioxide)) return true;
  const int runs = RunsInUse(ctx_.job), before = RunsBefore(ctx_);
  for (int h = before + 1; h <= std::min(runs, before + kRunsPerPage); ++h)
    if (CellEmpty(r, h - before)) return false;
  // Only value rows are judged beyond the page in view, because kept texts and given flags exist
  // for those rows alone.
  if (!ctx_.pages || row.kind != RunRowKind::Value) return true;
  for (int h = 1; h <= runs; ++h) {
    if (h == before + 1) h = before + kRunsPerPage + 1;  // the page in view, seen above
    if (h > runs) break;
    const bool kept = ctx_.pages->KeptPages().count(RunPages::PageOf(h)) > 0;
    if (kept ? Blank(ctx_.pages->KeptCondition(r, h)) : !RunValueGiven(r, ctx_.job.RunSlot(h))) return false;
  }
  return true;
}

}  // namespace zph
