#include "editor/grid/table_handlers.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

#include "editor/checks/check_data.h"
#include "editor/grid/grid_control.h"
#include "editor/grid/grid_editing.h"
#include "editor/job/job_history.h"
#include "editor/job/job_model.h"
#include "editor/platform/platform.h"

namespace zph {

namespace {

constexpr int kCopy = 3, kPaste = 22, kCut = 24;

}  // namespace

std::int16_t RoundHalfEven(double v) {
  const double lower = std::floor(v);
  const double fraction = v - lower;
  double r = lower;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0)) r = lower + 1;
  return std::int16_t(std::clamp(r, -32768.0, 32767.0));
}

// ---------------------------------------------------------------------------
// The events every grid shares.

TableHandler::TableHandler(TableContext context, GridControl& grid, QLineEdit& editor)
    : ctx_(context), grid_(grid), editor_(editor) {
  connect(&grid, &GridControl::focusGained, this, &TableHandler::FocusGained);
  connect(&grid, &GridControl::doubleClicked, this, [this] { GridEdit(grid_, editor_, 32); });
  connect(&grid, &GridControl::keyPress, this, &TableHandler::KeyPress);
  connect(&grid, &GridControl::keyDown, this, &TableHandler::KeyDown);
  connect(&grid, &GridControl::leaveCell, this, &TableHandler::Commit);
  editor.installEventFilter(this);
}

void TableHandler::FocusGained() {
  if (!ctx_.blnBusy && editor_.isVisible()) Commit();
}

void TableHandler::KeyPress(int keyAscii) {
  switch (keyAscii) {
    case kCopy: Copy(); break;
    case kCut: Cut(); break;
    case kPaste: Paste(); break;
    default: GridEdit(grid_, editor_, keyAscii); break;
  }
}

void TableHandler::KeyDown(int code, int shift) {
  if (shift & (kShiftMask | kCtrlMask | kAltMask)) return;
  if (code == kCut) {
    Cut();
  } else if (code >= 0 && code <= 32) {
    GridEdit(grid_, editor_, code);
  }
}

bool TableHandler::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &editor_ && event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Enter, Escape, Up and Down never reach the box: Enter would beep.
    return EditKeyCode(grid_, editor_, GridControl::KeyCodeOf(key), GridControl::ShiftOf(key),
                       ctx_.platform);
  }
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Commit and marks.

void TableHandler::AsStep(const QString& text, const std::function<void()>& body) {
  if (ctx_.history)
    ctx_.history->Apply(text, [&body](JobModel&) { body(); });
  else
    body();
}

void TableHandler::Commit() {
  if (ctx_.blnBusy || !CanCommit()) return;
  AsStep(QStringLiteral("Edit"), [this] {
    const int r = grid_.Row(), c = grid_.Col();
    if (editor_.isVisible()) {
      const bool onCell = EditIsOnCurrentCell(grid_, editor_);
      editor_.hide();
      if (!onCell) return;
      grid_.SetTextMatrix(r, c, editor_.text());
    } else if (!TakeOtherEditor()) {
      return;
    }
    ctx_.job.blnDataChanged = true;
    StoreCell(r, c);
    MarkRow(r);
    AfterBlock();
  });
}

void TableHandler::MarkRow(int r) {
  if (r < grid_.FixedRows() || r >= grid_.Rows()) return;
  const bool complete = RowComplete(r);
  const int oldRow = grid_.Row(), oldCol = grid_.Col();
  const bool wasBusy = ctx_.blnBusy;
  if (BusyAroundMarks()) ctx_.blnBusy = true;
  grid_.SetRowCol(r, 0);
  const bool coloured = grid_.CellBackColor(r, 0) == kCompleteRowColor;
  if (complete != coloured) SetMark(r, complete);
  grid_.SetRowCol(oldRow, oldCol);
  if (BusyAroundMarks()) ctx_.blnBusy = wasBusy;
}

void TableHandler::MarkAllRows() {
  for (int r = grid_.FixedRows(); r < grid_.Rows(); ++r) MarkRow(r);
}

void TableHandler::SetMark(int r, bool complete) {
  grid_.SetCellBackColor(r, 0, complete ? kCompleteRowColor : QColor());
  MarkChanged(r, complete);
}

bool TableHandler::CellEmpty(int r, int c) const { return grid_.TextMatrix(r, c).trimmed().isEmpty(); }

bool TableHandler::Check(const QString& text, const char* key, float refWL) const {
  return CheckData(ctx_.platform, ctx_.job, QString::fromLatin1(kProgramTitle), text,
                   QString::fromLatin1(key), refWL);
}

// ---------------------------------------------------------------------------
// Block operations.

void TableHandler::SelectionBlock(int& r1, int& r2, int& c1, int& c2) const {
  r1 = std::min(grid_.Row(), grid_.RowSel());
  r2 = std::max(grid_.Row(), grid_.RowSel());
  c1 = std::min(grid_.Col(), grid_.ColSel());
  c2 = std::max(grid_.Col(), grid_.ColSel());
  // The buffer holds 22 rows and 19 columns; no grid is larger.
  r2 = std::min(r2, int(ctx_.block.strCellBuffer.size()) - 1);
  c2 = std::min(c2, int(ctx_.block.strCellBuffer[0].size()) - 1);
}

void TableHandler::Copy() {
  int r1, r2, c1, c2;
  SelectionBlock(r1, r2, c1, c2);
  BlockCopy& b = ctx_.block;
  b.intCopyRow1 = std::int16_t(r1);
  b.intCopyRow2 = std::int16_t(r2);
  b.intCopyCol1 = std::int16_t(c1);
  b.intCopyCol2 = std::int16_t(c2);
  for (int r = r1; r <= r2; ++r)
    for (int c = c1; c <= c2; ++c) b.strCellBuffer[r][c] = grid_.TextMatrix(r, c);
}

void TableHandler::Cut() {
  AsStep(QStringLiteral("Cut"), [this] { CutBlock(); });
}

void TableHandler::CutBlock() {
  ctx_.job.blnDataChanged = true;
  Copy();
  const BlockCopy& b = ctx_.block;
  for (int r = b.intCopyRow1; r <= b.intCopyRow2; ++r) {
    if (r < grid_.FixedRows()) continue;
    for (int c = b.intCopyCol1; c <= b.intCopyCol2; ++c) {
      if (c < grid_.FixedCols()) continue;
      grid_.SetTextMatrix(r, c, QString());
      ClearField(r, c);
      CellCut(r, c);
    }
    // Judged by the rule rather than assumed incomplete: a cut that spares
    // the required columns (a link's name or type) leaves the row in use.
    MarkRow(r);
  }
  grid_.SetRowCol(b.intCopyRow1, b.intCopyCol1);
  AfterBlock();
}

void TableHandler::Paste() {
  AsStep(QStringLiteral("Paste"), [this] { PasteBlock(); });
}

void TableHandler::PasteBlock() {
  ctx_.job.blnDataChanged = true;
  const BlockCopy& b = ctx_.block;
  const int originRow = std::min(grid_.Row(), grid_.RowSel());
  const int originCol = std::min(grid_.Col(), grid_.ColSel());
  for (int k = 0; k <= b.intCopyRow2 - b.intCopyRow1; ++k) {
    const int tr = originRow + k;
    if (tr < grid_.FixedRows() || tr >= grid_.Rows()) continue;
    for (int j = 0; j <= b.intCopyCol2 - b.intCopyCol1; ++j) {
      const int tc = originCol + j;
      if (tc < grid_.FixedCols() || tc >= grid_.Cols()) continue;
      grid_.SetTextMatrix(tr, tc, b.strCellBuffer[b.intCopyRow1 + k][b.intCopyCol1 + j]);
      StoreCell(tr, tc);
    }
    MarkRow(tr);
  }
  grid_.SetRowCol(originRow, originCol);
  AfterBlock();
}

}  // namespace zph
