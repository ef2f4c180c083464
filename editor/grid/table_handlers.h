// The handlers of the four table grids: every change that reaches the job
// from the Link Geometry, Receptor Positions, Link Activity or Run
// Conditions grid goes through one of these objects.
//
// Each handler wires its grid's events when constructed:
//  - focus gained: commit, if the text editor is open and the window is not busy;
//  - double-click: GridEdit with code 32;
//  - key press: 3 Copy, 24 Cut, 22 Paste, anything else GridEdit;
//  - key down without Shift/Ctrl/Alt: 24 Cut, 0..32 GridEdit;
//  - key down / Enter in the text editor: EditKeyCode (grid_editing.h);
//  - leave cell: Commit. Link Geometry also places the Link Type list on entering
//    column 2, commits on scroll, and moves the grid cursor on list arrows.
//
// Commit takes the open editor's text for the cell and judges it by the
// cell's rule (CheckDataMessage under its key; integer quantities take whole
// numbers only). An accepted text goes into the cell and the job, sets
// unsavedChanges and marks the row: the header cell of a complete row is
// coloured kCompleteRowColor, and for links and receptors the count and its
// label follow the colour. A refused text changes nothing: the cell and the
// job keep the previous value, and a message names what was refused, in
// which cell, and the accepted range with its unit.
//
// Copy puts the selection on the desktop's clipboard as tab-separated text
// (and in the shared BlockCopy); Cut copies, then empties the cells and
// judges each row by the completeness rule again, so cutting only a link's
// name or type leaves the link in use. Paste takes tab- or comma-separated
// text from the clipboard, whatever program put it there, onto the
// selection's top-left cell. A
// block that reaches past the grid, onto a hidden column, or holds a value
// its cell refuses is refused whole with a message: the grid is unchanged.
//
// An edit is stored only on the cell it was opened on: an editor or list
// left shown while the window moved the cursor itself (while busy, a reset) is
// dropped at the next commit. Text typed into the Link Type column also sets
// the list still shown there, so leaving the cell keeps the typed type.
//
// The objects hold references: job, platform, widgets, the busy flag and the block
// must outlive them. The caller owns them (they have no QObject parent).
#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace zph {

class GridControl;
class JobHistory;
class JobModel;
class Platform;
class RunPages;

// The header colour of a complete row.
inline const QColor kCompleteRowColor{255, 255, 192};

// The last copied or cut block, texts stored at the cells' own row and
// column numbers. Before any Copy or Cut it is the single cell (0, 0).
struct BlockCopy {
  std::map<int, std::map<int, QString>> cells;
  std::int16_t row1 = 0, row2 = 0, col1 = 0, col2 = 0;
};

// What every handler shares: the job, the platform, the window's busy flag,
// the one block buffer, when there is one, the undo history every commit,
// cut and paste is a step of, and the page of runs the activity and
// condition grids show (none: the first 24 runs).
struct TableContext {
  JobModel& job;
  Platform& platform;
  bool& busy;
  BlockCopy& block;
  JobHistory* history = nullptr;
  const RunPages* pages = nullptr;
};

class TableHandler : public QObject {
  Q_OBJECT
 public:
  TableHandler(TableContext context, GridControl& grid, QLineEdit& editor);

  GridControl& grid() const { return grid_; }
  QLineEdit& editor() const { return editor_; }

  void Commit();  // the grid's leave-cell handler
  void Copy();    // code 3
  void Cut();     // code 24
  void Paste();   // code 22
  // The grid's key press: 3, 24, 22 as above, any other code GridEdit.
  void KeyPress(int keyAscii);
  // Recomputes row r's completeness and mark (counts follow the colour).
  void MarkRow(int r);
  void MarkAllRows();

 protected:
  // Step 1 of Commit: may this commit run at all (the busy flag is tested first).
  virtual bool CanCommit() const { return true; }
  // Step 2 for editors other than the text editor: its text, when one was
  // open over the current cell (it is closed).
  virtual std::optional<QString> TakeOtherEditor() { return std::nullopt; }
  // The rule of cell (r, c). `pending(c2)` is the text cell (r, c2) will
  // hold (a paste may change several cells of the row at once).
  struct CellRule {
    const char* key = nullptr;  // nullptr: any text (names, types)
    float refWL = 0;            // for key MIXW
    bool integer = false;
  };
  using PendingText = std::function<QString(int c)>;
  virtual CellRule RuleOf(int /*r*/, int /*c*/, const PendingText& /*pending*/) const { return {}; }
  // Stores cell (r, c) from the cell's text, which its rule accepted.
  virtual void StoreCell(int r, int c) = 0;
  // How a message names cell (r, c): "Link B, Mixing Zone Width".
  virtual QString CellName(int r, int c) const;
  // Empties the job field behind cell (r, c) (Cut).
  virtual void ClearField(int r, int c) = 0;
  virtual bool RowComplete(int r) const = 0;
  // The mark of row r changed; links and receptors update their counts.
  virtual void MarkChanged(int /*r*/, bool /*complete*/) {}
  virtual bool BusyAroundMarks() const { return false; }
  virtual void AfterBlock() {}  // map redraw after a commit, cut or paste
  virtual void CellCut(int /*r*/, int /*c*/) {}

  // Why `text` may not go into cell (r, c), or nullopt when it may.
  std::optional<QString> Refusal(int r, int c, const QString& text, const PendingText& pending) const;
  // A question to ask before `text`, which the rule accepts, goes into cell
  // (r, c): a value the model takes but no road has. nullopt: none.
  virtual std::optional<QString> Question(int /*r*/, int /*c*/, const QString& /*text*/) const { return std::nullopt; }
  // Asks it; false when the user declines (nothing is stored then).
  bool Confirmed(int r, int c, const QString& text) const;
  // Shows that `text` was refused for cell (r, c) and why.
  void ShowRefusal(int r, int c, const QString& text, const QString& why) const;
  QString HeaderText(int c) const;  // row 0's text, on one line
  bool CellEmpty(int r, int c) const;
  // Runs `body` as one undo step named `text` (directly without a history).
  void AsStep(const QString& text, const std::function<void()>& body);

  TableContext ctx_;
  GridControl& grid_;
  QLineEdit& editor_;

 private:
  void KeyDown(int code, int shift);
  void FocusGained();
  void SetMark(int r, bool complete);
  void SelectionBlock(int& r1, int& r2, int& c1, int& c2) const;
  void CutBlock();
  void PasteBlock();
  // The clipboard's block, or nullopt after its refusal was shown.
  struct PasteTarget;
  std::optional<PasteTarget> PlacePaste();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;  // the text editor's keys
};

// Link Geometry: the columns of link_columns.h.
class LinkTable : public TableHandler {
  Q_OBJECT
 public:
  LinkTable(TableContext context, GridControl& links, QLineEdit& editor, QComboBox& typeList,
            QLabel& countLabel, GridControl& activity, std::function<void()> drawMap,
            std::function<bool()> isVisible = {});

  // Called when a link's type is stored: the grids show the intersection
  // columns by the types in the job.
  void OnTypeChanged(std::function<void()> changed) { typeChanged_ = std::move(changed); }

 protected:
  bool CanCommit() const override;
  std::optional<QString> TakeOtherEditor() override;
  CellRule RuleOf(int r, int c, const PendingText& pending) const override;
  void StoreCell(int r, int c) override;
  QString CellName(int r, int c) const override;
  void ClearField(int r, int c) override;
  bool RowComplete(int r) const override;
  void MarkChanged(int r, bool complete) override;
  bool BusyAroundMarks() const override { return true; }
  void AfterBlock() override;
  void CellCut(int r, int c) override;

 private:
  void EnterCell();
  bool eventFilter(QObject* watched, QEvent* event) override;

  QComboBox& list_;
  QLabel& label_;
  GridControl& activity_;  // mirrors the link names
  std::function<void()> drawMap_;
  std::function<bool()> visible_;
  std::function<void()> typeChanged_;
};

// Receptor Positions: the columns of receptor_columns.h.
class ReceptorTable : public TableHandler {
  Q_OBJECT
 public:
  ReceptorTable(TableContext context, GridControl& receptors, QLineEdit& editor,
                QLabel& countLabel, std::function<void()> drawMap);

 protected:
  CellRule RuleOf(int r, int c, const PendingText& pending) const override;
  void StoreCell(int r, int c) override;
  QString CellName(int r, int c) const override;
  void ClearField(int r, int c) override;
  bool RowComplete(int r) const override;
  void MarkChanged(int r, bool complete) override;
  void AfterBlock() override;

 private:
  QLabel& label_;
  std::function<void()> drawMap_;
};

// Link Activity: the fields of activity_fields.h for each run in view.
class ActivityTable : public TableHandler {
  Q_OBJECT
 public:
  ActivityTable(TableContext context, GridControl& activity, QLineEdit& editor);

 protected:
  CellRule RuleOf(int r, int c, const PendingText& pending) const override;
  void StoreCell(int r, int c) override;
  QString CellName(int r, int c) const override;
  void ClearField(int r, int c) override;
  bool RowComplete(int r) const override;
  std::optional<QString> Question(int r, int c, const QString& text) const override;
};

// Run Conditions: the rows of condition_rows.h; column h is run h of the
// page in view.
class RunTable : public TableHandler {
  Q_OBJECT
 public:
  RunTable(TableContext context, GridControl& conditions, QLineEdit& editor);

  // Called when a run's code is stored: the group row follows the codes.
  void OnCodesChanged(std::function<void()> changed) { codesChanged_ = std::move(changed); }

 protected:
  CellRule RuleOf(int r, int c, const PendingText& pending) const override;
  void StoreCell(int r, int c) override;
  QString CellName(int r, int c) const override;
  void ClearField(int r, int c) override;
  bool RowComplete(int r) const override;

 private:
  std::function<void()> codesChanged_;
};

}  // namespace zph
