// The handlers of the four table grids: every change that reaches the job
// from grdL (links), grdR (receptors), grdA (link activity) or grdM (run
// conditions) goes through one of these objects.
//
// Each handler wires its grid's events when constructed:
//  - focus gained: commit, if the text editor is open and blnBusy is clear;
//  - double-click: GridEdit with code 32;
//  - key press: 3 Copy, 24 Cut, 22 Paste, anything else GridEdit;
//  - key down without Shift/Ctrl/Alt: 24 Cut, 0..32 GridEdit;
//  - key down / Enter in the text editor: EditKeyCode (grid_editing.h);
//  - leave cell: Commit. grdL also places the Link Type list on entering
//    column 2, commits on scroll, and moves the grid cursor on list arrows.
//
// Commit copies the open editor's text into the cell, sets blnDataChanged,
// validates it with CheckData under the cell's key and stores it in the job
// (a rejected value empties the cell, or for four run-condition rows puts
// the default back), then marks the row: the header cell of a complete row
// is coloured kCompleteRowColor, and for links and receptors the count and
// its label follow the colour. Cut, Copy and Paste work on the selection
// through one BlockCopy shared by all four grids; after a cut each row is
// judged by the completeness rule again, so cutting only a link's name or
// type leaves the link in use.
//
// An edit is stored only on the cell it was opened on: an editor or list
// left shown while the window moved the cursor itself (blnBusy, a reset) is
// dropped at the next commit. Text typed into the Link Type column also sets
// the list still shown there, so leaving the cell keeps the typed type.
//
// The objects hold references: job, platform, widgets, blnBusy and the block
// must outlive them. The caller owns them (they have no QObject parent).
#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace zph {

class GridControl;
class JobHistory;
class JobModel;
class Platform;

// The header colour of a complete row.
inline const QColor kCompleteRowColor{255, 255, 192};

// The last copied or cut block, texts stored at the cells' own row and
// column numbers. Before any Copy or Cut it is the single cell (0, 0).
struct BlockCopy {
  std::array<std::array<QString, 19>, 22> strCellBuffer;
  std::int16_t intCopyRow1 = 0, intCopyRow2 = 0, intCopyCol1 = 0, intCopyCol2 = 0;
};

// What every handler shares: the job, the platform, the window's blnBusy,
// the one block buffer and, when there is one, the undo history every
// commit, cut and paste is a step of.
struct TableContext {
  JobModel& job;
  Platform& platform;
  bool& blnBusy;
  BlockCopy& block;
  JobHistory* history = nullptr;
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
  // Step 1 of Commit: may this commit run at all (blnBusy is tested first).
  virtual bool CanCommit() const { return true; }
  // Step 2 for editors other than the text editor; true when one was open.
  virtual bool TakeOtherEditor() { return false; }
  // Stores cell (r, c) by its rule, from the cell's text.
  virtual void StoreCell(int r, int c) = 0;
  // Empties the job field behind cell (r, c) (Cut).
  virtual void ClearField(int r, int c) = 0;
  virtual bool RowComplete(int r) const = 0;
  // The mark of row r changed; links and receptors update their counts.
  virtual void MarkChanged(int /*r*/, bool /*complete*/) {}
  virtual bool BusyAroundMarks() const { return false; }
  virtual void AfterBlock() {}  // map redraw after a commit, cut or paste
  virtual void CellCut(int /*r*/, int /*c*/) {}

  // Validates text under key; a rejected value has shown its message.
  bool Check(const QString& text, const char* key, float refWL = 0) const;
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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;  // the text editor's keys
};

// grdL: link names, types, coordinates, height, widths, canyon/bluff widths.
class LinkTable : public TableHandler {
  Q_OBJECT
 public:
  LinkTable(TableContext context, GridControl& grdL, QLineEdit& txtEditL, QComboBox& cboEditL,
            QLabel& lblNumLinks, GridControl& grdA, std::function<void()> drawMap,
            std::function<bool()> isVisible = {});

 protected:
  bool CanCommit() const override;
  bool TakeOtherEditor() override;
  void StoreCell(int r, int c) override;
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
  GridControl& grdA_;
  std::function<void()> drawMap_;
  std::function<bool()> visible_;
};

// grdR: receptor names and positions.
class ReceptorTable : public TableHandler {
  Q_OBJECT
 public:
  ReceptorTable(TableContext context, GridControl& grdR, QLineEdit& txtEdit,
                QLabel& lblNumReceptors, std::function<void()> drawMap);

 protected:
  void StoreCell(int r, int c) override;
  void ClearField(int r, int c) override;
  bool RowComplete(int r) const override;
  void MarkChanged(int r, bool complete) override;
  void AfterBlock() override;

 private:
  QLabel& label_;
  std::function<void()> drawMap_;
};

// grdA: traffic volume (column 2h) and emission factor (2h+1) of run h.
class ActivityTable : public TableHandler {
  Q_OBJECT
 public:
  ActivityTable(TableContext context, GridControl& grdA, QLineEdit& txtEditA);

 protected:
  void StoreCell(int r, int c) override;
  void ClearField(int r, int c) override;
  bool RowComplete(int r) const override;
};

// grdM: run conditions, rows 1..7 U, BRG, SIGTH, CLAS, MIXH, TEMP, AMB;
// column h is run h.
class RunTable : public TableHandler {
  Q_OBJECT
 public:
  RunTable(TableContext context, GridControl& grdM, QLineEdit& txtEditM);

 protected:
  void StoreCell(int r, int c) override;
  void ClearField(int r, int c) override;
  bool RowComplete(int r) const override;
};

// A class rounded to the nearest whole number, a half to the even one.
std::int16_t RoundHalfEven(double v);

}  // namespace zph
