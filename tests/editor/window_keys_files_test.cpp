// The keyboard and file conventions of a desktop program, as a user meets
// them: Tab through a grid committing each edit, Ctrl+Home/End, Escape,
// the page keys; Save As adding .dat, dialogs opening where the job is,
// recent files, a job file dropped on the window, and the caption.
#include <gtest/gtest.h>

#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabBar>
#include <QUrl>

#include "e2e_harness.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/app/file_commands.h"
#include "editor/grid/grid_control.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

struct KeysAndFiles : ::testing::Test {
  ZphHarness h;
  GridControl* grdR() { return h.w().grdR(); }
  void ShowReceptors() {
    h.ClickTab(5);
    grdR()->setFocus(Qt::MouseFocusReason);
  }
  QLineEdit* editor() { return h.w().txtEdit(); }
  // Types `text` over the current cell of grdR, leaving the edit open.
  void TypeOpen(const QString& text) {
    QTest::keyClicks(grdR(), text.left(1));
    ASSERT_TRUE(editor()->isVisible());
    QTest::keyClicks(editor(), text.mid(1));
  }
  FileCommands& files() { return h.commands->files(); }
  QString SaveAs(const QString& answer) {
    h.platform.AnswerDialog(answer);
    h.w().mnuFSaveAs()->trigger();
    return h.w().txtControlFile()->text();
  }
};

TEST_F(KeysAndFiles, TabAndShiftTabCommitTheEditAndMoveWithinTheGrid) {
  ShowReceptors();
  grdR()->SetRowCol(1, 2);
  TypeOpen("5");
  QTest::keyClick(editor(), Qt::Key_Tab);
  EXPECT_FALSE(editor()->isVisible());
  EXPECT_EQ(h.job.Receptor(1).XR, 5.0f);
  EXPECT_EQ(grdR()->Row(), 1);
  EXPECT_EQ(grdR()->Col(), 3);
  EXPECT_TRUE(grdR()->hasFocus());

  TypeOpen("7");
  QTest::keyClick(editor(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(h.job.Receptor(1).YR, 7.0f);
  EXPECT_EQ(grdR()->Col(), 2);

  // Tab on the grid itself; the row's end goes on to the next row.
  struct Move {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int row, col;
  };
  const Move moves[] = {
      {Qt::Key_Tab, Qt::NoModifier, 1, 3},        {Qt::Key_Tab, Qt::NoModifier, 1, 4},
      {Qt::Key_Tab, Qt::NoModifier, 2, 1},        {Qt::Key_Backtab, Qt::ShiftModifier, 1, 4},
      {Qt::Key_End, Qt::ControlModifier, 20, 4},  {Qt::Key_Home, Qt::ControlModifier, 1, 1},
      {Qt::Key_Backtab, Qt::ShiftModifier, 1, 1},  // the first cell: the focus leaves the grid
  };
  for (const Move& m : moves) {
    QTest::keyClick(QApplication::focusWidget(), m.key, m.mods);
    EXPECT_EQ(grdR()->Row(), m.row) << int(m.key);
    EXPECT_EQ(grdR()->Col(), m.col) << int(m.key);
  }
  EXPECT_FALSE(grdR()->hasFocus());
}

TEST_F(KeysAndFiles, EscapeCancelsAnEdit) {
  ShowReceptors();
  grdR()->SetRowCol(3, 2);
  TypeOpen("12");
  QTest::keyClick(editor(), Qt::Key_Return);
  TypeOpen("99");
  QTest::keyClick(editor(), Qt::Key_Escape);
  EXPECT_FALSE(editor()->isVisible());
  EXPECT_EQ(grdR()->TextMatrix(3, 2), "12");
  EXPECT_EQ(h.job.Receptor(3).XR, 12.0f);
}

// Ctrl+Tab, Ctrl+PageDown forward, Ctrl+Shift+Tab, Ctrl+PageUp back, round
// the five pages, each grid page with its grid focused.
// Down from every row of Run Conditions lands on the next row shown, with
// the cell's editor open or not: rows a carbon monoxide job hides (the
// nitrogen dioxide chemistry) take no key.
TEST_F(KeysAndFiles, DownFromEveryRunConditionsRowLandsOnTheNextRow) {
  h.OpenJob(SampleJob(), "sample.dat");
  h.ClickTab(4);
  GridControl* m = h.w().grdM();
  std::vector<int> shown;
  for (int q = 1; q < m->Rows(); ++q)
    if (m->RowHeight(q) > 0) shown.push_back(q);
  ASSERT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 12, 13, 14}));  // value rows, code, name, group
  for (bool editing : {false, true})
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
      SCOPED_TRACE(std::to_string(shown[i]) + (editing ? " editing" : ""));
      m->setFocus(Qt::MouseFocusReason);
      m->SetRowCol(shown[i], 1);
      if (editing) {
        QTest::keyClick(m, Qt::Key_Return);  // the editor over the cell, with its text
        ASSERT_TRUE(h.w().txtEditM()->isVisible());
        QTest::keyClick(h.w().txtEditM(), Qt::Key_Down);
      } else {
        QTest::keyClick(m, Qt::Key_Down);
      }
      EXPECT_EQ(m->Row(), shown[i + 1]);
    }
  EXPECT_TRUE(h.platform.boxes.empty());
}

TEST_F(KeysAndFiles, PageKeysChangeThePageWithItsGridFocused) {
  MainWindow& w = h.w();
  w.txtJobTitle()->setFocus();
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int page;
  };
  const Step steps[] = {
      {Qt::Key_Tab, Qt::ControlModifier, 2},
      {Qt::Key_PageDown, Qt::ControlModifier, 3},
      {Qt::Key_Tab, Qt::ControlModifier, 4},
      {Qt::Key_PageDown, Qt::ControlModifier, 5},
      {Qt::Key_Tab, Qt::ControlModifier, 1},
      {Qt::Key_PageUp, Qt::ControlModifier, 5},
      {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 4},
  };
  for (const Step& s : steps) {
    QTest::keyClick(QApplication::focusWidget(), s.key, s.mods);
    EXPECT_EQ(w.CurrentTab(), s.page);
    EXPECT_EQ(w.tabMain()->currentIndex(), s.page - 1);
    QWidget* expected = s.page == 1 ? static_cast<QWidget*>(w.txtJobTitle()) : w.GridOfTab(s.page);
    EXPECT_EQ(QApplication::focusWidget(), expected) << s.page;
  }
  EXPECT_EQ(w.mnuVNextPage()->shortcut().toString(QKeySequence::PortableText), "Ctrl+Tab");
}

// An edit open when the page changes is committed first.
TEST_F(KeysAndFiles, APageKeyCommitsTheOpenEdit) {
  ShowReceptors();
  grdR()->SetRowCol(2, 2);
  TypeOpen("40");
  QTest::keyClick(editor(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(h.w().CurrentTab(), 1);
  EXPECT_EQ(h.job.Receptor(2).XR, 40.0f);
}

TEST_F(KeysAndFiles, SaveAsAddsDatWhenTheNameHasNoExtension) {
  QDir(h.Folder()).mkpath("jobs/v1.2");
  struct Case {
    const char* typed;
    const char* saved;
  };
  const Case cases[] = {{"jobs/junction", "jobs/junction.dat"},
                        {"jobs/junction.", "jobs/junction.dat"},
                        {"jobs/corridor.txt", "jobs/corridor.txt"},
                        {"jobs/v1.2/../ring", "jobs/v1.2/../ring.dat"}};
  for (const Case& c : cases) {
    const QString saved = SaveAs(h.InFolder(c.typed));
    EXPECT_EQ(saved, h.InFolder(c.saved));
    EXPECT_TRUE(QFile::exists(h.InFolder(c.saved))) << c.saved;
  }
}

TEST_F(KeysAndFiles, DialogsOpenInTheJobsFolderOrTheLastOneUsed) {
  QDir(h.Folder()).mkpath("projects/a");
  // A run leaves the program's folder current: no dialog starts there.
  h.platform.SetCurrentFolder(h.platform.ProgramFolder());
  for (QAction* command : {h.w().mnuFOpen(), h.w().mnuGImportLinks(), h.w().mnuGImportReceptors()}) {
    h.platform.AnswerDialog(std::nullopt);
    command->trigger();
    EXPECT_EQ(h.platform.dialogs.back().folder, h.platform.DocumentsFolder())  // nothing used yet
        << command->text().toStdString();
  }

  SaveAs(h.InFolder("projects/a/first.dat"));
  EXPECT_EQ(h.platform.dialogs.back().folder, h.platform.DocumentsFolder());
  h.platform.AnswerDialog(std::nullopt);
  h.w().mnuFSaveAs()->trigger();
  EXPECT_EQ(h.platform.dialogs.back().folder, h.InFolder("projects/a"));  // the job's folder

  h.platform.AnswerDialog(std::nullopt);
  h.w().mnuGImportLinks()->trigger();
  EXPECT_EQ(h.platform.dialogs.back().folder, h.InFolder("projects/a"));

  h.w().mnuFNew()->trigger();  // no job file now: the last folder used
  for (QAction* command : {h.w().mnuFOpen(), h.w().mnuGImportLinks()}) {
    h.platform.AnswerDialog(std::nullopt);
    command->trigger();
    EXPECT_EQ(h.platform.dialogs.back().folder, h.InFolder("projects/a")) << command->text().toStdString();
  }
}

TEST_F(KeysAndFiles, RecentFilesListTheJobsLastOpenedOrSavedAndOpenThem) {
  const QString a = SaveAs(h.InFolder("a.dat"));
  h.w().txtJobTitle()->setText("Job B");
  const QString b = SaveAs(h.InFolder("b.dat"));
  SaveAs(h.InFolder("a.dat"));  // saved again: first once more
  EXPECT_EQ(files().RecentFiles(), (QStringList{a, b}));

  QMenu* menu = h.w().mnuFRecent();
  emit menu->aboutToShow();
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[0]->text(), "&1 " + QDir::toNativeSeparators(a));
  EXPECT_EQ(menu->actions()[1]->text(), "&2 " + QDir::toNativeSeparators(b));

  // Unsaved changes first ask; No opens b without saving.
  h.job.unsavedChanges = true;
  h.platform.AnswerBox(MsgResult::No);
  menu->actions()[1]->trigger();
  EXPECT_EQ(h.BoxTexts().size(), 1u);
  EXPECT_EQ(h.w().txtControlFile()->text(), b);
  EXPECT_EQ(files().RecentFiles().front(), b);

  // Nine files: the oldest drops off the list of eight.
  for (int i = 1; i <= 9; ++i) SaveAs(h.InFolder(QStringLiteral("n%1.dat").arg(i)));
  EXPECT_EQ(files().RecentFiles().size(), FileCommands::kRecentFiles);
  EXPECT_EQ(files().RecentFiles().front(), h.InFolder("n9.dat"));
  EXPECT_EQ(files().RecentFiles().back(), h.InFolder("n2.dat"));
}

TEST_F(KeysAndFiles, AJobFileDroppedOnTheWindowOpensAfterTheQuestion) {
  const QString path = h.InFolder("dropped.dat");
  JobModel sample = SampleJob();
  ASSERT_TRUE(WriteBytes(path, JobFileBytes(sample)));
  h.job.unsavedChanges = true;
  h.platform.AnswerBox(MsgResult::Cancel);  // first drop: the user stays

  for (bool cancelled : {true, false}) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.window.get(), &drop);
    EXPECT_EQ(h.BoxTexts().size(), 1u);
    EXPECT_EQ(h.w().txtControlFile()->text() == path, !cancelled);
    h.platform.boxes.clear();
    h.platform.AnswerBox(MsgResult::No);
  }
  EXPECT_EQ(h.job.JOB.str().substr(0, 10), "Sample job");
}

TEST_F(KeysAndFiles, TheCaptionNamesTheFileAndMarksUnsavedChanges) {
  struct Case {
    QString path;
    bool changed;
    const char* caption;
  };
  const Case cases[] = {
      {"", false, "ZPH - Version 1.30"},
      {"", true, "Untitled * - ZPH - Version 1.30"},
      {"/jobs/junction.dat", false, "junction.dat - ZPH - Version 1.30"},
      {"/jobs/junction.dat", true, "junction.dat * - ZPH - Version 1.30"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MainWindow::CaptionText(c.path, c.changed, "ZPH - Version 1.30"), c.caption);

  // The window follows by itself: a save, an edit, an undo.
  SaveAs(h.InFolder("junction"));
  EXPECT_EQ(h.w().windowTitle(), "junction.dat - ZPH - Version 1.30");
  h.w().txtJobTitle()->setFocus();
  QTest::keyClicks(h.w().txtJobTitle(), "Ring road");
  h.w().cmdSave()->setFocus();  // leaving the box stores it
  EXPECT_EQ(h.w().windowTitle(), "junction.dat * - ZPH - Version 1.30");
  h.w().mnuEUndo()->trigger();
  EXPECT_EQ(h.w().windowTitle(), "junction.dat - ZPH - Version 1.30");
}

}  // namespace
}  // namespace zph::testing
