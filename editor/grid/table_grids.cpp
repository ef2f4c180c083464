// What each of the four grids stores, clears and counts.
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <optional>

#include "editor/tables/grid_columns.h"
#include "editor/grid/grid_control.h"
#include "editor/grid/grid_editing.h"
#include "editor/grid/run_pages.h"
#include "editor/grid/table_handlers.h"
#include "editor/job/job_model.h"
#include "editor/jobfile/typed_numbers.h"
#include "editor/platform/platform.h"

namespace zph {

namespace {

float NumberOf(const QString& text) { return float(LeadingNumber(text.toStdString())); }

QString Latin1(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

int RunsInUse(const JobModel& job) { return std::max(job.RunsInUse(), 1); }

int RunsBefore(const TableContext& ctx) { return ctx.pages ? ctx.pages->RunsBefore() : 0; }

bool Blank(const QString* text) { return text && text->trimmed().isEmpty(); }

}  // namespace

// ---------------------------------------------------------------------------
// grdL

LinkTable::LinkTable(TableContext context, GridControl& grdL, QLineEdit& txtEditL,
                     QComboBox& cboEditL, QLabel& lblNumLinks, GridControl& grdA,
                     std::function<void()> drawMap, std::function<bool()> isVisible)
    : TableHandler(context, grdL, txtEditL),
      list_(cboEditL),
      label_(lblNumLinks),
      grdA_(grdA),
      drawMap_(std::move(drawMap)),
      visible_(std::move(isVisible)) {
  if (list_.count() != LinkTypeNames().size()) FillLinkTypeList(list_);
  connect(&grdL, &GridControl::enterCell, this, &LinkTable::EnterCell);
  connect(&grdL, &GridControl::scrolled, this, &LinkTable::Commit);
  list_.installEventFilter(this);
}

bool LinkTable::CanCommit() const {
  const bool shown = visible_ ? visible_() : grid_.isVisible();
  return shown && grid_.Row() != 0 && grid_.Col() != 0;
}

std::optional<QString> LinkTable::TakeOtherEditor() {
  if (!list_.isVisible()) return std::nullopt;
  list_.hide();
  if (!EditIsOnCurrentCell(grid_, list_)) return std::nullopt;  // left behind by a reset
  return list_.currentText();
}

void LinkTable::EnterCell() {
  if (ctx_.blnBusy) return;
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

namespace {

struct LinkField {
  int col;
  const char* key;
  float LinkRecord::*field;
};

constexpr LinkField kLinkFields[] = {
    {link_col::kX1, "XL1", &LinkRecord::XL1},         {link_col::kY1, "YL1", &LinkRecord::YL1},
    {link_col::kX2, "XL2", &LinkRecord::XL2},         {link_col::kY2, "YL2", &LinkRecord::YL2},
    {link_col::kHeight, "HL", &LinkRecord::HL},       {link_col::kWidth, "WL", &LinkRecord::WL},
    {link_col::kMixLeft, "MIXW", &LinkRecord::MIXWA}, {link_col::kMixRight, "MIXW", &LinkRecord::MIXWB},
    {link_col::kStopLine, "STPL", &LinkRecord::STPL}, {link_col::kDecel, "DCLT", &LinkRecord::DCLT},
    {link_col::kAccel, "ACCT", &LinkRecord::ACCT},    {link_col::kSpeed, "SPD", &LinkRecord::SPD},
};

const LinkField* LinkFieldOf(int c) {
  for (const LinkField& f : kLinkFields)
    if (f.col == c) return &f;
  return nullptr;
}

}  // namespace

TableHandler::CellRule LinkTable::RuleOf(int /*r*/, int c, const PendingText& pending) const {
  const LinkField* f = LinkFieldOf(c);
  if (!f) return {};
  // Judged against the width the row will have.
  if (c == link_col::kMixLeft || c == link_col::kMixRight) return {"MIXW", NumberOf(pending(link_col::kWidth))};
  return {f->key};
}

void LinkTable::StoreCell(int r, int c) {
  LinkRecord& link = ctx_.job.Link(r);
  const QString text = grid_.TextMatrix(r, c);
  if (c == link_col::kName) {
    link.LNAME.Set(text.toLatin1().toStdString());
    const QString stored = Latin1(link.LNAME.str());
    grid_.SetTextMatrix(r, 1, stored);
    grdA_.SetTextMatrix(r, 1, stored);
  } else if (c == link_col::kType) {
    if (const int code = LinkTypeCode(text)) link.TYPE = std::int16_t(code);
    // The list still over this cell would write its own, older choice back
    // when the cursor leaves; make it show the type now in force.
    if (r == grid_.Row() && c == grid_.Col() && list_.isVisible()) list_.setCurrentIndex(link.TYPE - 1);
    if (typeChanged_) typeChanged_();
  } else if (const LinkField* f = LinkFieldOf(c)) {
    link.*(f->field) = NumberOf(text);
  }
}

QString LinkTable::CellName(int r, int c) const {
  const QString name = grid_.TextMatrix(r, 1).trimmed();
  return QStringLiteral("%1, %2").arg(name.isEmpty() ? QStringLiteral("link %1").arg(r) : name, HeaderText(c));
}

void LinkTable::ClearField(int r, int c) {
  LinkRecord& link = ctx_.job.Link(r);
  if (c == link_col::kName) {
    link.LNAME.Set("");
  } else if (c == link_col::kType) {
    link.TYPE = 1;
    if (r == grid_.Row() && c == grid_.Col() && list_.isVisible()) list_.setCurrentIndex(0);
  } else if (const LinkField* f = LinkFieldOf(c)) {
    link.*(f->field) = 0;
  }
}

void LinkTable::CellCut(int r, int c) {
  if (c == 1) grdA_.SetTextMatrix(r, 1, QString());
}

// An intersection approach needs its geometry too.
bool LinkTable::RowComplete(int r) const {
  const int last = ctx_.job.Link(r).TYPE == kIntersectionLink ? link_col::kSpeed : link_col::kMixRight;
  for (int c = link_col::kX1; c <= last; ++c)
    if (CellEmpty(r, c)) return false;
  return true;
}

void LinkTable::MarkChanged(int r, bool complete) {
  JobModel& job = ctx_.job;
  job.NLINK = std::int16_t(job.NLINK + (complete ? 1 : -1));
  label_.setText(QStringLiteral("Number of Links = %1").arg(job.NLINK));
  job.Link(r).InUse = complete;
}

void LinkTable::AfterBlock() {
  if (drawMap_) drawMap_();
}

// ---------------------------------------------------------------------------
// grdR

ReceptorTable::ReceptorTable(TableContext context, GridControl& grdR, QLineEdit& txtEdit,
                             QLabel& lblNumReceptors, std::function<void()> drawMap)
    : TableHandler(context, grdR, txtEdit), label_(lblNumReceptors), drawMap_(std::move(drawMap)) {}

TableHandler::CellRule ReceptorTable::RuleOf(int /*r*/, int c, const PendingText& /*pending*/) const {
  static const char* const kKeys[] = {"XR", "YR", "ZR"};
  if (c >= 2 && c <= 4) return {kKeys[c - 2]};
  return {};
}

void ReceptorTable::StoreCell(int r, int c) {
  ReceptorRecord& receptor = ctx_.job.Receptor(r);
  const QString text = grid_.TextMatrix(r, c);
  if (c == 1) {
    receptor.RNAME.Set(text.toLatin1().toStdString());
    grid_.SetTextMatrix(r, 1, Latin1(receptor.RNAME.str()));
    return;
  }
  float* const fields[] = {&receptor.XR, &receptor.YR, &receptor.ZR};
  if (c >= 2 && c <= 4) *fields[c - 2] = NumberOf(text);
}

QString ReceptorTable::CellName(int r, int c) const {
  const QString name = grid_.TextMatrix(r, 1).trimmed();
  return QStringLiteral("%1, %2").arg(name.isEmpty() ? QStringLiteral("receptor %1").arg(r) : name, HeaderText(c));
}

void ReceptorTable::ClearField(int r, int c) {
  ReceptorRecord& receptor = ctx_.job.Receptor(r);
  switch (c) {
    case 1: receptor.RNAME.Set(""); break;
    case 2: receptor.XR = 0; break;
    case 3: receptor.YR = 0; break;
    case 4: receptor.ZR = 0; break;
    default: break;
  }
}

bool ReceptorTable::RowComplete(int r) const {
  for (int c = 1; c <= 4; ++c)
    if (CellEmpty(r, c)) return false;
  return true;
}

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
// grdA

ActivityTable::ActivityTable(TableContext context, GridControl& grdA, QLineEdit& txtEditA)
    : TableHandler(context, grdA, txtEditA) {}

namespace {

constexpr const char* kActivityKeys[activity::kFieldsPerRun] = {"VPHL", "EFL",  "NCYC", "NDLA",
                                                                "VPHO", "EFI",  "IDT1", "IDT2"};

bool IsActivityCol(int c) { return c >= activity::kFirstRunCol && c < activity::Col(kRunsPerPage + 1, 0); }

}  // namespace

TableHandler::CellRule ActivityTable::RuleOf(int /*r*/, int c, const PendingText& /*pending*/) const {
  if (!IsActivityCol(c)) return {};
  const int field = activity::FieldOfCol(c);
  CellRule rule{kActivityKeys[field]};
  rule.integer = field == activity::kNCYC || field == activity::kNDLA;
  return rule;
}

void ActivityTable::StoreCell(int r, int c) {
  if (!IsActivityCol(c) || RunsBefore(ctx_) + activity::RunOfCol(c) > ctx_.job.RunSlots()) return;
  RunRecord& run = ctx_.job.RunSlot(RunsBefore(ctx_) + activity::RunOfCol(c));
  IntersectionRun& d = run.INT[r - 1];
  const float v = NumberOf(grid_.TextMatrix(r, c));
  switch (activity::FieldOfCol(c)) {
    case activity::kTraffic: run.VPHL[r - 1] = v; break;
    case activity::kEmission: run.EFL[r - 1] = v; break;
    case activity::kNCYC: d.NCYC = RoundHalfEven(v); break;
    case activity::kNDLA: d.NDLA = RoundHalfEven(v); break;
    case activity::kVPHO: d.VPHO = v; break;
    case activity::kEFI: d.EFI = v; break;
    case activity::kIDT1: d.IDT1 = v; break;
    case activity::kIDT2: d.IDT2 = v; break;
    default: break;
  }
}

QString ActivityTable::CellName(int r, int c) const {
  const QString name = grid_.TextMatrix(r, 1).trimmed();
  return QStringLiteral("%1, %2").arg(name.isEmpty() ? QStringLiteral("link %1").arg(r) : name, HeaderText(c));
}

void ActivityTable::ClearField(int r, int c) {
  if (!IsActivityCol(c) || RunsBefore(ctx_) + activity::RunOfCol(c) > ctx_.job.RunSlots()) return;
  RunRecord& run = ctx_.job.RunSlot(RunsBefore(ctx_) + activity::RunOfCol(c));
  IntersectionRun& d = run.INT[r - 1];
  switch (activity::FieldOfCol(c)) {
    case activity::kTraffic: run.VPHL[r - 1] = 0; break;
    case activity::kEmission: run.EFL[r - 1] = 0; break;
    case activity::kNCYC: d.NCYC = 0; break;
    case activity::kNDLA: d.NDLA = 0; break;
    case activity::kVPHO: d.VPHO = 0; break;
    case activity::kEFI: d.EFI = 0; break;
    case activity::kIDT1: d.IDT1 = 0; break;
    case activity::kIDT2: d.IDT2 = 0; break;
    default: break;
  }
}

// Every run's traffic and emission; an intersection approach's signal and
// queue values too. Runs out of view count by their page's kept texts.
bool ActivityTable::RowComplete(int r) const {
  const bool intersection = r <= ctx_.job.LinkSlots() && ctx_.job.Link(r).TYPE == kIntersectionLink;
  const int runs = RunsInUse(ctx_.job), before = RunsBefore(ctx_);
  auto needed = [intersection](int f) { return intersection || !activity::IsIntersectionField(f); };
  for (int h = before + 1; h <= std::min(runs, before + kRunsPerPage); ++h)
    for (int f = 0; f < activity::kFieldsPerRun; ++f)
      if (needed(f) && CellEmpty(r, activity::Col(h - before, f))) return false;
  if (!ctx_.pages) return true;
  for (const auto& [page, texts] : ctx_.pages->KeptPages())
    for (int h = page * kRunsPerPage + 1; h <= std::min(runs, (page + 1) * kRunsPerPage); ++h)
      for (int f = 0; f < activity::kFieldsPerRun; ++f)
        if (needed(f) && Blank(ctx_.pages->KeptActivity(r, h, f))) return false;
  return true;
}

// ---------------------------------------------------------------------------
// grdM

namespace {

// Rows 1..12 of the run conditions grid.
constexpr const char* kRunKeys[] = {"U", "BRG", "SIGTH", "CLAS", "MIXH", "TEMP", "AMB",
                                    "O3", "NO", "NO2", "KR", "RTYP"};

void SetRunValue(RunRecord& run, int q, float value, double exact) {
  switch (q) {
    case run_row::kU: run.U = value; break;
    case run_row::kBRG: run.BRG = value; break;
    case run_row::kSIGTH: run.SIGTH = value; break;
    case run_row::kCLAS: run.CLAS = RoundHalfEven(exact); break;
    case run_row::kMIXH: run.MIXH = value; break;
    case run_row::kTEMP: run.TEMP = value; break;
    case run_row::kAMB: run.AMB = value; break;
    case run_row::kO3: run.O3 = value; break;
    case run_row::kNO: run.NO = value; break;
    case run_row::kNO2: run.NO2 = value; break;
    case run_row::kKR: run.KR = value; break;
    case run_row::kCode: run.RTYP = RoundHalfEven(exact); break;
    default: break;
  }
}

}  // namespace

RunTable::RunTable(TableContext context, GridControl& grdM, QLineEdit& txtEditM)
    : TableHandler(context, grdM, txtEditM) {}

TableHandler::CellRule RunTable::RuleOf(int r, int c, const PendingText& /*pending*/) const {
  if (r < 1 || r > run_row::kCode || c < 1 || c > kRunsPerPage) return {};
  CellRule rule{kRunKeys[r - 1]};
  rule.integer = r == run_row::kCLAS || r == run_row::kCode;
  return rule;
}

void RunTable::StoreCell(int r, int c) {
  const int h = RunsBefore(ctx_) + c;
  if (r < 1 || r >= run_row::kCount || c < 1 || c > kRunsPerPage || h > ctx_.job.RunSlots()) return;
  RunRecord& run = ctx_.job.RunSlot(h);
  const QString text = grid_.TextMatrix(r, c);
  if (r == run_row::kName) {
    run.RUNNAME.Set(text.toLatin1().toStdString());
  } else if (r <= run_row::kCode) {
    const double v = LeadingNumber(text.toStdString());
    SetRunValue(run, r, float(v), v);
  }
  // The group row follows the codes; it is never typed into for good.
  if ((r == run_row::kCode || r == run_row::kGroup) && codesChanged_) codesChanged_();
}

QString RunTable::CellName(int r, int c) const {
  return QStringLiteral("%1, %2").arg(grid_.TextMatrix(r, 0).simplified(), HeaderText(c));
}

void RunTable::ClearField(int r, int c) {
  const int h = RunsBefore(ctx_) + c;
  if (r < 1 || r >= run_row::kCount || c < 1 || c > kRunsPerPage || h > ctx_.job.RunSlots()) return;
  if (r == run_row::kName) ctx_.job.RunSlot(h).RUNNAME.Set("");
  if (r <= run_row::kKR) SetRunValue(ctx_.job.RunSlot(h), r, 0, 0);
}

// The rows the job's pollutant uses; the run's name and group never need a value.
bool RunTable::RowComplete(int r) const {
  const bool no2 = ctx_.job.PTYP == kNitrogenDioxide;
  if (r == run_row::kName || r == run_row::kGroup) return true;
  if (r == run_row::kAMB && no2) return true;
  if (r >= run_row::kO3 && r <= run_row::kKR && !no2) return true;
  const int runs = RunsInUse(ctx_.job), before = RunsBefore(ctx_);
  for (int h = before + 1; h <= std::min(runs, before + kRunsPerPage); ++h)
    if (CellEmpty(r, h - before)) return false;
  if (!ctx_.pages) return true;
  for (const auto& [page, texts] : ctx_.pages->KeptPages())
    for (int h = page * kRunsPerPage + 1; h <= std::min(runs, (page + 1) * kRunsPerPage); ++h)
      if (Blank(ctx_.pages->KeptCondition(r, h))) return false;
  return true;
}

}  // namespace zph
