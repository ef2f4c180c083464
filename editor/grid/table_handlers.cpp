/*
 * Turns grid signals and editor keys into changes of the job, leaving to each table's hooks what a
 * cell means. A key or double click opens the text editor; gaining focus or leaving the cell then
 * runs Commit, which checks the text, asks if needed, writes the cell, stores it and updates the
 * row's mark. Cut and paste do the same for blocks and end with one AfterBlock call. The grid's
 * text must be written before StoreCell or MarkRow, as the hooks read it back. The shared busy
 * flag keeps cursor moves made by the program from committing.
 */
#include "editor/grid/table_handlers.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/checks/check_data.h"
#include "editor/grid/clipboard_text.h"
#include "editor/jobfile/typed_numbers.h"
#include "editor/grid/grid_control.h"
#include "editor/grid/grid_editing.h"
#include "editor/job/job_history.h"
#include "editor/job/job_model.h"
#include "editor/platform/platform.h"

namespace zph {

namespace {

// The control characters that Ctrl+C, Ctrl+V and Ctrl+X produce.
constexpr int kCopy = 3, kPaste = 22, kCut = 24;

}  // namespace

// ---------------------------------------------------------------------------
// The events every grid shares.

TableHandler::TableHandler(TableContext context, GridControl& grid, QLineEdit& editor)
    : ctx_(context), grid_(grid), editor_(editor) {
  connect(&grid, &GridControl::focusGained, this, &TableHandler::FocusGained);
  // 32 is a space, which opens the editor on the cell's present text instead of replacing it.
  connect(&grid, &GridControl::doubleClicked, this, [this] { GridEdit(grid_, editor_, 32); });
  connect(&grid, &GridControl::keyPress, this, &TableHandler::KeyPress);
  connect(&grid, &GridControl::keyDown, this, &TableHandler::KeyDown);
  // Commit stores at the grid's current row and column, so this signal has to come while the
  // cursor is still on the cell being left.
  connect(&grid, &GridControl::leaveCell, this, &TableHandler::Commit);
  editor.installEventFilter(this);
}

// This is how Enter commits: it only moves the focus here. Escape hides the editor first, so this
// finds nothing open and the text is dropped.
void TableHandler::FocusGained() {
  if (!ctx_.busy && editor_.isVisible()) Commit();
}

// The three clipboard characters lie within 0 to 32 and must be caught first, or GridEdit would
// open the editor for them.
void TableHandler::KeyPress(int keyAscii) {
  switch (keyAscii) {
    case kCopy: Copy(); break;
    case kCut: Cut(); break;
    case kPaste: Paste(); break;
    default: GridEdit(grid_, editor_, keyAscii); break;
  }
}

void TableHandler::KeyDown(int code, int shift) {
  // Keys with a modifier are left to KeyPress, so Ctrl combinations do not open an editor here.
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
  // With a history the body runs as one named step. It is captured by reference, so Apply must run
  // it before returning.
  if (ctx_.history)
    ctx_.history->Apply(text, [&body](JobModel&) { body(); });
  else
    body();
}

void TableHandler::Commit() {
  // The busy test also covers cursor moves made inside MarkRow, whose leave-cell signal would
  // otherwise come back here.
  if (ctx_.busy || !CanCommit()) return;
  AsStep(QStringLiteral("Edit"), [this] {
    const int r = grid_.Row(), c = grid_.Col();
    QString typed;
    if (editor_.isVisible()) {
      const bool onCell = EditIsOnCurrentCell(grid_, editor_);
      // Hidden before anything is judged: if the focus now returns to the grid, FocusGained sees
      // no open editor and does not commit a second time.
      editor_.hide();
      if (!onCell) return;
      typed = editor_.text();
    } else if (std::optional<QString> other = TakeOtherEditor()) {
      typed = *other;
    } else {
      return;
    }
    // Gives the row as it will be: the typed text for the edited column, the grid's text for the
    // others. A rule that depends on another column reads it through this.
    const auto pending = [this, r, c, &typed](int c2) { return c2 == c ? typed : grid_.TextMatrix(r, c2); };
    // The same number again changes nothing: a value shown rounded (after a
    // unit conversion) keeps its full precision behind the cell.
    if (typed == grid_.TextMatrix(r, c) && RuleOf(r, c, pending).key) return;
    // Refusals come before the question, so the user is never asked to confirm a text that cannot
    // be stored.
    if (const std::optional<QString> why = Refusal(r, c, typed, pending)) {
      ShowRefusal(r, c, typed, *why);  // the cell and the job keep their value
      return;
    }
    if (!Confirmed(r, c, typed)) return;  // kept as it was
    // Written first, because StoreCell and RowComplete both take their text from the grid.
    grid_.SetTextMatrix(r, c, typed);
    ctx_.job.unsavedChanges = true;
    StoreCell(r, c);
    MarkRow(r);
    AfterBlock();
  });
}

// The colour of column 0 is the record of whether a row is counted as complete. Comparing it with
// the fresh result makes the call repeatable: only a real change reaches SetMark and moves the
// table's count.
void TableHandler::MarkRow(int r) {
  if (r < grid_.FixedRows() || r >= grid_.Rows()) return;
  const bool complete = RowComplete(r);
  const int oldRow = grid_.Row(), oldCol = grid_.Col();
  // The earlier flag is put back rather than cleared, so marking rows during a longer busy stretch
  // does not end it early.
  const bool wasBusy = ctx_.busy;
  if (BusyAroundMarks()) ctx_.busy = true;
  grid_.SetRowCol(r, 0);
  const bool coloured = grid_.CellBackColor(r, 0) == kCompleteRowColor;
  if (complete != coloured) SetMark(r, complete);
  grid_.SetRowCol(oldRow, oldCol);
  if (BusyAroundMarks()) ctx_.busy = wasBusy;
}

void TableHandler::MarkAllRows() {
  for (int r = grid_.FixedRows(); r < grid_.Rows(); ++r) MarkRow(r);
}

void TableHandler::SetMark(int r, bool complete) {
  // A default QColor is no colour at all, so the row no longer matches the complete colour and
  // reads as not counted next time.
  grid_.SetCellBackColor(r, 0, complete ? kCompleteRowColor : QColor());
  MarkChanged(r, complete);
}

bool TableHandler::CellEmpty(int r, int c) const { return grid_.TextMatrix(r, c).trimmed().isEmpty(); }

// An empty result means accepted, which includes cells that have no rule.
std::optional<QString> TableHandler::Refusal(int r, int c, const QString& text,
                                             const PendingText& pending) const {
  const CellRule rule = RuleOf(r, c, pending);
  if (!rule.key) return std::nullopt;
  if (auto message = CheckDataMessage(text, QString::fromLatin1(rule.key), ctx_.job.SCALE, rule.refWL))
    return message;
  if (rule.integer) {
    const double v = LeadingNumber(text.toStdString());
    // Compared with its floor, 2.5 differs from 2 and is refused, while 2.0 passes as whole.
    if (v != std::floor(v)) return QStringLiteral("Only whole numbers are allowed here");
  }
  return std::nullopt;
}

QString TableHandler::HeaderText(int c) const {
  // Collapses line breaks and runs of spaces, so a heading laid out over several lines fits in a
  // message.
  return grid_.TextMatrix(0, c).simplified();
}

QString TableHandler::CellName(int r, int c) const {
  return QStringLiteral("row %1, %2").arg(r).arg(HeaderText(c));
}

// Nothing to ask counts as agreement; otherwise only OK lets the text through.
bool TableHandler::Confirmed(int r, int c, const QString& text) const {
  const std::optional<QString> question = Question(r, c, text);
  if (!question) return true;
  return ctx_.platform.MsgBox(*question, QString::fromLatin1(kProgramTitle), MsgButtons::OKCancel,
                              MsgIcon::Exclamation) == MsgResult::OK;
}

void TableHandler::ShowRefusal(int r, int c, const QString& text, const QString& why) const {
  // The refused text never reached the grid, so the cell still holds the value that stays in
  // force.
  const QString old = grid_.TextMatrix(r, c).trimmed();
  const QString kept = old.isEmpty() ? QStringLiteral("The cell stays empty.")
                                     : QStringLiteral("The cell keeps %1.").arg(old);
  ctx_.platform.MsgBox(QStringLiteral("%1.\r\n\r\n\"%2\" was not accepted for %3. %4")
                           .arg(why, text, CellName(r, c), kept),
                       QString::fromLatin1(kProgramTitle), MsgButtons::OK, MsgIcon::Exclamation);
}

// ---------------------------------------------------------------------------
// Block operations.

void TableHandler::SelectionBlock(int& r1, int& r2, int& c1, int& c2) const {
  // The selection may have been dragged upwards or to the left: with the cursor on row 7 and the
  // selection's end on row 4, the block is rows 4 to 7.
  r1 = std::min(grid_.Row(), grid_.RowSel());
  r2 = std::max(grid_.Row(), grid_.RowSel());
  c1 = std::min(grid_.Col(), grid_.ColSel());
  c2 = std::max(grid_.Col(), grid_.ColSel());
}

void TableHandler::Copy() {
  int r1, r2, c1, c2;
  SelectionBlock(r1, r2, c1, c2);
  BlockCopy& b = ctx_.block;
  b.row1 = std::int16_t(r1);
  b.row2 = std::int16_t(r2);
  b.col1 = std::int16_t(c1);
  b.col2 = std::int16_t(c2);
  b.cells.clear();
  CellBlock rows;
  for (int r = r1; r <= r2; ++r) {
    QStringList row;
    for (int c = c1; c <= c2; ++c) {
      if (grid_.ColWidth(c) == 0) continue;  // a hidden hour is not part of what is seen
      // The block keeps the exact text under its own row and column, while the clipboard gets it
      // trimmed.
      b.cells[r][c] = grid_.TextMatrix(r, c);
      row << grid_.TextMatrix(r, c).trimmed();
    }
    rows << row;
  }
  ctx_.platform.SetClipboardText(BlockText(rows));
}

void TableHandler::Cut() {
  AsStep(QStringLiteral("Cut"), [this] { CutBlock(); });
}

void TableHandler::CutBlock() {
  ctx_.job.unsavedChanges = true;
  // Must come before the clearing. It also leaves the block's bounds in ctx_.block, which the
  // loops use because MarkRow moves the cursor as they go.
  Copy();
  const BlockCopy& b = ctx_.block;
  for (int r = b.row1; r <= b.row2; ++r) {
    // Heading rows and columns may be copied, but a cut leaves them in place.
    if (r < grid_.FixedRows()) continue;
    for (int c = b.col1; c <= b.col2; ++c) {
      if (c < grid_.FixedCols()) continue;
      grid_.SetTextMatrix(r, c, QString());
      ClearField(r, c);
      CellCut(r, c);
    }
    // Judged by the rule rather than assumed incomplete: a cut that spares
    // the required columns (a link's name or type) leaves the row in use.
    MarkRow(r);
  }
  grid_.SetRowCol(b.row1, b.col1);
  AfterBlock();
}

// Where the clipboard's block goes: its rows of texts and the data columns
// (visible ones, left to right from the origin) they land in.
struct TableHandler::PasteTarget {
  int row = 0;
  // Entry j is the grid column that takes text j of each clipboard row.
  std::vector<int> cols;
  CellBlock cells;
};

// Decides everything about a paste without touching the grid or the job; an empty result means
// that nothing may be written.
std::optional<TableHandler::PasteTarget> TableHandler::PlacePaste() {
  std::optional<CellBlock> block = ParseBlockText(ctx_.platform.ClipboardText());
  if (!block) return std::nullopt;
  int r1, r2, c1, c2;
  SelectionBlock(r1, r2, c1, c2);
  PasteTarget t;
  t.row = std::max(r1, grid_.FixedRows());
  t.cells = *block;
  const int width = int(t.cells.front().size());
  // Columns of width 0 are passed over, matching Copy: three values from column 2 with column 3
  // hidden land in columns 2, 4 and 5.
  for (int c = std::max(c1, grid_.FixedCols()); c < grid_.Cols() && int(t.cols.size()) < width; ++c)
    if (grid_.ColWidth(c) > 0) t.cols.push_back(c);
  // Three rows starting at row 5 end at row 7, which must exist. A block that does not fit is
  // refused whole, never cut short.
  const int lastRow = t.row + int(t.cells.size()) - 1;
  if (int(t.cols.size()) < width || lastRow >= grid_.Rows()) {
    ctx_.platform.MsgBox(
        QStringLiteral("The clipboard holds %1 row(s) of %2 value(s), which do not fit from %3 to the "
                       "end of the table (%4 row(s) of %5 value(s) there). Nothing was pasted.")
            .arg(t.cells.size())
            .arg(width)
            .arg(CellName(t.row, t.cols.empty() ? c1 : t.cols.front()))
            .arg(grid_.Rows() - t.row)
            .arg(t.cols.size()),
        QString::fromLatin1(kProgramTitle), MsgButtons::OK, MsgIcon::Exclamation);
    return std::nullopt;
  }
  // Every value is judged before any is stored, with the row as it will be.
  for (int k = 0; k < int(t.cells.size()); ++k) {
    const int r = t.row + k;
    // Pasted columns answer with the clipboard's text and the rest with the grid's, so values that
    // depend on each other are judged together.
    const auto pending = [&, k, r](int c) {
      for (std::size_t j = 0; j < t.cols.size(); ++j)
        if (t.cols[j] == c) return t.cells[k][qsizetype(j)];
      return grid_.TextMatrix(r, c);
    };
    for (std::size_t j = 0; j < t.cols.size(); ++j) {
      const QString& text = t.cells[k][qsizetype(j)];
      if (const std::optional<QString> why = Refusal(r, t.cols[j], text, pending)) {
        ctx_.platform.MsgBox(QStringLiteral("%1.\r\n\r\n\"%2\" was not accepted for %3. Nothing was pasted.")
                                 .arg(*why, text, CellName(r, t.cols[j])),
                             QString::fromLatin1(kProgramTitle), MsgButtons::OK, MsgIcon::Exclamation);
        return std::nullopt;
      }
      // Declining one value gives up the whole paste, including values already agreed to.
      if (!Confirmed(r, t.cols[j], text)) return std::nullopt;  // nothing is pasted
    }
  }
  return t;
}

void TableHandler::Paste() {
  AsStep(QStringLiteral("Paste"), [this] { PasteBlock(); });
}

void TableHandler::PasteBlock() {
  const std::optional<PasteTarget> t = PlacePaste();
  if (!t) return;
  ctx_.job.unsavedChanges = true;
  for (int k = 0; k < int(t->cells.size()); ++k) {
    const int r = t->row + k;
    for (std::size_t j = 0; j < t->cols.size(); ++j) {
      grid_.SetTextMatrix(r, t->cols[j], t->cells[k][qsizetype(j)]);
      // Called after each cell is set; it may rewrite that cell, as with a name shown as stored.
      StoreCell(r, t->cols[j]);
    }
    // Judged once the row is finished, so a half-pasted row does not flip the mark and the count
    // back and forth.
    MarkRow(r);
  }
  grid_.SetRowCol(t->row, t->cols.front());
  AfterBlock();
}

}  // namespace zph
