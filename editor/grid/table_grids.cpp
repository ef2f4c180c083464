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
#include "editor/grid/table_handlers.h"
#include "editor/job/job_model.h"
#include "editor/jobfile/number_text.h"
#include "editor/platform/platform.h"

namespace zph {

namespace {

float NumberOf(const QString& text) { return float(LeadingNumber(text.toStdString())); }

QString Latin1(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

int RunsInUse(const JobModel& job) { return std::clamp<int>(job.NRUNS, 1, kRunSlots); }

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
    return LinkTypeListKey(grid_, GridControl::KeyCodeOf(key), ctx_.platform);
  }
  return TableHandler::eventFilter(watched, event);
}

TableHandler::CellRule LinkTable::RuleOf(int /*r*/, int c, const PendingText& pending) const {
  static const char* const kKeys[] = {"XL1", "YL1", "XL2", "YL2", "HL", "WL"};
  if (c >= 3 && c <= 8) return {kKeys[c - 3]};
  // Judged against the width the row will have.
  if (c == 9 || c == 10) return {"MIXW", NumberOf(pending(8))};
  return {};
}

void LinkTable::StoreCell(int r, int c) {
  LinkRecord& link = ctx_.job.Link(r);
  const QString text = grid_.TextMatrix(r, c);
  float* const fields[] = {&link.XL1, &link.YL1, &link.XL2, &link.YL2, &link.HL, &link.WL, &link.MIXWA, &link.MIXWB};
  switch (c) {
    case 1: {
      link.LNAME.Set(text.toLatin1().toStdString());
      const QString stored = Latin1(link.LNAME.str());
      grid_.SetTextMatrix(r, 1, stored);
      grdA_.SetTextMatrix(r, 1, stored);
      break;
    }
    case 2: {
      if (const int code = LinkTypeCode(text)) link.TYPE = std::int16_t(code);
      // The list still over this cell would write its own, older choice back
      // when the cursor leaves; make it show the type now in force.
      if (r == grid_.Row() && c == grid_.Col() && list_.isVisible())
        list_.setCurrentIndex(link.TYPE - 1);
      break;
    }
    case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10:
      *fields[c - 3] = NumberOf(text);
      break;
    default:
      break;
  }
}

QString LinkTable::CellName(int r, int c) const {
  const QString name = grid_.TextMatrix(r, 1).trimmed();
  return QStringLiteral("%1, %2").arg(name.isEmpty() ? QStringLiteral("link %1").arg(r) : name, HeaderText(c));
}

void LinkTable::ClearField(int r, int c) {
  LinkRecord& link = ctx_.job.Link(r);
  switch (c) {
    case 1: link.LNAME.Set(""); break;
    case 2:
      link.TYPE = 1;
      if (r == grid_.Row() && c == grid_.Col() && list_.isVisible()) list_.setCurrentIndex(0);
      break;
    case 3: link.XL1 = 0; break;
    case 4: link.YL1 = 0; break;
    case 5: link.XL2 = 0; break;
    case 6: link.YL2 = 0; break;
    case 7: link.HL = 0; break;
    case 8: link.WL = 0; break;
    case 9: link.MIXWA = 0; break;
    case 10: link.MIXWB = 0; break;
    default: break;
  }
}

void LinkTable::CellCut(int r, int c) {
  if (c == 1) grdA_.SetTextMatrix(r, 1, QString());
}

bool LinkTable::RowComplete(int r) const {
  for (int c = 3; c <= 10; ++c)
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

TableHandler::CellRule ActivityTable::RuleOf(int /*r*/, int c, const PendingText& /*pending*/) const {
  if (c < 2 || c > 2 * kRunSlots + 1) return {};
  return {c % 2 == 0 ? "VPHL" : "EFL"};
}

void ActivityTable::StoreCell(int r, int c) {
  if (c < 2 || c > 2 * kRunSlots + 1) return;
  RunRecord& run = ctx_.job.RunSlot(c / 2);
  (c % 2 == 0 ? run.VPHL[r - 1] : run.EFL[r - 1]) = NumberOf(grid_.TextMatrix(r, c));
}

QString ActivityTable::CellName(int r, int c) const {
  const QString name = grid_.TextMatrix(r, 1).trimmed();
  return QStringLiteral("%1, %2").arg(name.isEmpty() ? QStringLiteral("link %1").arg(r) : name, HeaderText(c));
}

void ActivityTable::ClearField(int r, int c) {
  if (c < 2 || c > 2 * kRunSlots + 1) return;
  RunRecord& run = ctx_.job.RunSlot(c / 2);
  (c % 2 == 0 ? run.VPHL[r - 1] : run.EFL[r - 1]) = 0;
}

bool ActivityTable::RowComplete(int r) const {
  for (int h = 1; h <= RunsInUse(ctx_.job); ++h)
    if (CellEmpty(r, 2 * h) || CellEmpty(r, 2 * h + 1)) return false;
  return true;
}

// ---------------------------------------------------------------------------
// grdM

namespace {

// Rows 1..7 of the run conditions grid.
constexpr const char* kRunKeys[] = {"U", "BRG", "SIGTH", "CLAS", "MIXH", "TEMP", "AMB"};
constexpr int kClassRow = 4;

void SetRunValue(RunRecord& run, int q, float value, double exact) {
  switch (q) {
    case 1: run.U = value; break;
    case 2: run.BRG = value; break;
    case 3: run.SIGTH = value; break;
    case 4: run.CLAS = RoundHalfEven(exact); break;
    case 5: run.MIXH = value; break;
    case 6: run.TEMP = value; break;
    case 7: run.AMB = value; break;
    default: break;
  }
}

}  // namespace

RunTable::RunTable(TableContext context, GridControl& grdM, QLineEdit& txtEditM)
    : TableHandler(context, grdM, txtEditM) {}

TableHandler::CellRule RunTable::RuleOf(int r, int c, const PendingText& /*pending*/) const {
  if (r < 1 || r > 7 || c < 1 || c > kRunSlots) return {};
  CellRule rule{kRunKeys[r - 1]};
  rule.integer = r == kClassRow;
  return rule;
}

void RunTable::StoreCell(int r, int c) {
  if (r < 1 || r > 7 || c < 1 || c > kRunSlots) return;
  const double v = LeadingNumber(grid_.TextMatrix(r, c).toStdString());
  SetRunValue(ctx_.job.RunSlot(c), r, float(v), v);
}

QString RunTable::CellName(int r, int c) const {
  return QStringLiteral("%1, %2").arg(grid_.TextMatrix(r, 0).simplified(), HeaderText(c));
}

void RunTable::ClearField(int r, int c) {
  if (r < 1 || r > 7 || c < 1 || c > kRunSlots) return;
  SetRunValue(ctx_.job.RunSlot(c), r, 0, 0);
}

bool RunTable::RowComplete(int r) const {
  for (int h = 1; h <= RunsInUse(ctx_.job); ++h)
    if (CellEmpty(r, h)) return false;
  return true;
}

}  // namespace zph
