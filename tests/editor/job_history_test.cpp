// Undo and redo: the history on its own (steps, joined steps, the clean
// state), and as a user meets it in the window: a chain of an edit, a paste
// and a unit switch taken back and done again with the keys and the menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QUndoStack>

#include "e2e_harness.h"
#include "editor/job/job_history.h"

namespace zph::testing {
namespace {

TEST(JobHistoryTest, OneStepPerChangeAndNoneForNoChange) {
  JobModel job;
  JobHistory history(job);
  history.Apply("Title", [](JobModel& j) { j.JOB.Set("First"); });
  history.Apply("Nothing", [](JobModel& j) { j.JOB.Set("First"); });
  history.Apply("Outer", [&history](JobModel& j) {
    j.ALT = 5;
    history.Apply("Inner", [](JobModel& k) { k.Z0 = 10; });  // joins the outer step
  });
  ASSERT_EQ(history.Count(), 2);
  EXPECT_EQ(history.UndoText(), "Outer");

  history.Undo();
  EXPECT_EQ(job.ALT, 0.0f);
  EXPECT_EQ(job.Z0, 100.0f);
  EXPECT_EQ(job.JOB.str().substr(0, 5), "First");
  history.Undo();
  EXPECT_EQ(job.JOB.str(), std::string(40, ' '));
  EXPECT_FALSE(history.CanUndo());
  history.Redo();
  history.Redo();
  EXPECT_EQ(job.ALT, 5.0f);
  EXPECT_EQ(job.Z0, 10.0f);
}

// The unsaved-changes flag follows the saved state through undo and redo.
TEST(JobHistoryTest, ChangedFlagFollowsTheSavedState) {
  JobModel job;
  JobHistory history(job);
  struct Move {
    const char* what;
    std::function<void()> act;
    bool changed;
  };
  const Move moves[] = {
      {"edit", [&] { history.Apply("a", [](JobModel& j) { j.ALT = 1; }); }, true},
      {"save", [&] { history.MarkClean(); }, false},
      {"edit", [&] { history.Apply("b", [](JobModel& j) { j.ALT = 2; }); }, true},
      {"undo to the save", [&] { history.Undo(); }, false},
      {"undo past the save", [&] { history.Undo(); }, true},
      {"redo to the save", [&] { history.Redo(); }, false},
      {"no change", [&] { history.Apply("c", [](JobModel& j) { j.ALT = 1; }); }, false},
  };
  for (const Move& m : moves) {
    m.act();
    EXPECT_EQ(job.unsavedChanges, m.changed) << m.what;
  }
  EXPECT_EQ(job.ALT, 1.0f);
}

// A large job's history keeps its last 100 steps, a classic job's 500; a
// step undone after steps that went on from the same job takes it back.
TEST(JobHistoryTest, LargeJobsKeepFewerSteps) {
  for (const bool large : {false, true}) {
    JobModel job;
    job.SetLarge(large);
    JobHistory history(job);
    history.Clear();
    for (int i = 1; i <= 501; ++i) history.Apply("Altitude", [i](JobModel& j) { j.ALT = float(i); });
    EXPECT_EQ(history.Count(), large ? 100 : 500);
    history.Undo();
    history.Undo();
    EXPECT_EQ(job.ALT, 499.0f);
    history.Redo();
    EXPECT_EQ(job.ALT, 500.0f);
  }
}

// Types `text` into cell (r, c) of `grid` as a user does and commits it with
// Enter.
void TypeCell(MainWindow& w, GridControl* grid, int r, int c, const QString& text) {
  grid->setFocus(Qt::MouseFocusReason);
  grid->SetRowCol(r, c);
  QTest::keyClicks(grid, text.left(1));
  QLineEdit* editor = nullptr;
  for (QLineEdit* e : w.findChildren<QLineEdit*>())
    if (e->isVisible() && e->parentWidget() == grid->parentWidget()) editor = e;
  ASSERT_TRUE(editor);
  QTest::keyClicks(editor, text.mid(1));
  QTest::keyClick(editor, Qt::Key_Return);
}

struct UndoChainFixture : ::testing::Test {
  ZphHarness h;
  GridControl* grdR() { return h.w().grdR(); }
  void ClickTab(int tab) { h.ClickTab(tab); }
  void Press(QKeySequence keys) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keySequence(focus ? focus : h.window.get(), keys);
  }
};

TEST_F(UndoChainFixture, EditPasteUnitSwitchAndEditComeBackOneByOne) {
  MainWindow& w = h.w();
  ClickTab(5);
  TypeCell(w, grdR(), 1, 2, "10");  // receptor 1: X 10, Y 20 (Z has its default 1.8)
  TypeCell(w, grdR(), 1, 3, "20");
  ASSERT_EQ(h.job.NRECP, 1);

  // Copy row 1's X..Z onto row 2.
  grdR()->SetRowCol(1, 1);
  grdR()->SetRowSel(1);
  grdR()->SetColSel(4);
  Press(QKeySequence::Copy);
  grdR()->SetRowCol(2, 1);
  Press(QKeySequence::Paste);
  ASSERT_EQ(h.job.NRECP, 2);
  ASSERT_EQ(h.job.Receptor(2).XR, 10.0f);

  ClickTab(1);
  h.AnswerUnits(true, true, true);
  ZphHarness::Choose(w.optFeet());
  ASSERT_EQ(h.job.SCALE, 0.3048f);
  ASSERT_NE(h.job.Receptor(2).XR, 10.0f);
  // The offscreen platform leaves the hidden dialog active; a desktop gives
  // the main window back its keys.
  QApplication::setActiveWindow(h.window.get());

  ClickTab(5);
  TypeCell(w, grdR(), 2, 3, "99");
  ASSERT_EQ(h.job.Receptor(2).YR, 99.0f);
  ASSERT_EQ(h.w().history().Count(), 5);

  // Undo, step by step, with the key, each step showing its page.
  grdR()->setFocus();
  Press(QKeySequence(Qt::CTRL | Qt::Key_Z));  // the edit
  EXPECT_NE(h.job.Receptor(2).YR, 99.0f);
  EXPECT_EQ(h.job.SCALE, 0.3048f);
  Press(QKeySequence(Qt::CTRL | Qt::Key_Z));  // the unit switch
  EXPECT_EQ(h.job.SCALE, 1.0f);
  EXPECT_TRUE(w.optMeters()->isChecked());
  EXPECT_EQ(w.CurrentTab(), 1);
  EXPECT_EQ(h.job.Receptor(1).XR, 10.0f);
  EXPECT_EQ(h.job.Receptor(2).YR, 20.0f);
  EXPECT_EQ(grdR()->TextMatrix(2, 2), "10");
  w.mnuEUndo()->trigger();  // the paste
  EXPECT_EQ(h.job.NRECP, 1);
  EXPECT_FALSE(h.job.Receptor(2).InUse);
  EXPECT_EQ(grdR()->TextMatrix(2, 2), "");
  EXPECT_EQ(grdR()->CellBackColor(2, 0), QColor());
  EXPECT_EQ(w.lblNumReceptors()->text(), "Number of Receptors = 1");
  w.mnuEUndo()->trigger();  // Y of receptor 1
  EXPECT_EQ(grdR()->TextMatrix(1, 3), "");
  EXPECT_EQ(h.job.NRECP, 0);
  w.mnuEUndo()->trigger();  // X of receptor 1
  EXPECT_EQ(grdR()->TextMatrix(1, 2), "");
  EXPECT_FALSE(w.mnuEUndo()->isEnabled());
  EXPECT_FALSE(h.job.unsavedChanges);  // back where the job started

  // Redo all five, with both redo keys.
  grdR()->setFocus();
  Press(QKeySequence(Qt::CTRL | Qt::Key_Y));
  Press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  w.mnuERedo()->trigger();
  w.mnuERedo()->trigger();
  w.mnuERedo()->trigger();
  EXPECT_EQ(h.job.NRECP, 2);
  EXPECT_EQ(h.job.SCALE, 0.3048f);
  EXPECT_EQ(h.job.Receptor(2).YR, 99.0f);
  EXPECT_EQ(grdR()->TextMatrix(2, 3), "99");
  EXPECT_TRUE(w.optFeet()->isChecked());
  EXPECT_FALSE(w.mnuERedo()->isEnabled());
  EXPECT_TRUE(h.job.unsavedChanges);
}

// A run-type switch is one step; undoing it brings back the run count and
// the hours' columns.
TEST_F(UndoChainFixture, RunTypeSwitchIsUndone) {
  MainWindow& w = h.w();
  ZphHarness::Choose(w.optMultiRun());
  ASSERT_EQ(h.job.NRUNS, 8);
  ASSERT_GT(w.grdM()->ColWidth(2), 0);
  w.mnuEUndo()->trigger();
  EXPECT_EQ(h.job.NRUNS, 1);
  EXPECT_EQ(h.job.RunSlot(1).RTYP, 1);
  EXPECT_TRUE(w.optStandard()->isChecked());
  EXPECT_EQ(w.grdM()->ColWidth(2), 0);
  EXPECT_EQ(w.lblNumRuns()->text(), "Averaging Interval = 1 hour");
}

}  // namespace
}  // namespace zph::testing
