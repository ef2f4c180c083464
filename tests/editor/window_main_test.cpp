// The main window: the empty job after start-up, tab switching, menus and
// window-level keys.
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "editor/grid/grid_control.h"
#include "editor/grid/table_handlers.h"
#include "job_test_support.h"
#include "editor/window/main_window_layout.h"
#include "window_test_support.h"

namespace zph::testing {
namespace {

QString Text(GridControl* g, int r, int c) { return g->TextMatrix(r, c); }

TEST(WindowStartTest, ShowsTheEmptyJob) {
  MainWindowHarness h;
  MainWindow& w = h.w();

  EXPECT_EQ(w.windowTitle(), "ZPH - Version 1.30");
  // The test platform records message boxes instead of showing them. None here means that the
  // reset had nothing to report, in contrast to the next test, which leaves out the model files.
  EXPECT_TRUE(h.platform.boxes.empty());
  EXPECT_EQ(w.CurrentTab(), 1);
  EXPECT_TRUE(w.fraMain(1)->isVisible());
  EXPECT_FALSE(w.fraMain(0)->isVisible());
  EXPECT_FALSE(w.Busy());
  EXPECT_FALSE(h.job.unsavedChanges);

  // Rows with defaults are not links yet.
  GridControl* l = w.grdL();
  // A wrong size stops the test here, before the loop and the later checks address cells that may
  // not exist.
  ASSERT_EQ(l->Rows(), 21);
  ASSERT_EQ(l->Cols(), 15);  // with the intersection geometry
  for (int r = 1; r <= 20; ++r) {
    EXPECT_EQ(Text(l, r, 0), QString::number(r));
    // Row 1 gives 'A' + 0 and so "Link A"; row 20 gives 'A' + 19, which is "Link T".
    EXPECT_EQ(Text(l, r, 1), QStringLiteral("Link ") + QChar('A' + r - 1));
    EXPECT_EQ(Text(l, r, 2), "At-Grade");
    EXPECT_EQ(Text(l, r, 3), "");
    EXPECT_EQ(Text(l, r, 9), "0");
    EXPECT_EQ(Text(l, r, 10), "0");
  }
  EXPECT_EQ(Text(l, 0, 3), "Endpoint 1 Coordinate X1 (m)");
  EXPECT_EQ(l->RowHeight(0), 720);
  EXPECT_EQ(l->ColWidth(8), 995);
  EXPECT_EQ(l->CellBackColor(1, 2), QColor(192, 255, 255));
  EXPECT_FALSE(l->CellBackColor(1, 3).isValid());
  EXPECT_EQ(w.lblNumLinks()->text(), "Number of Links = 0");
  EXPECT_EQ(w.lblNumReceptors()->text(), "Number of Receptors = 0");
  EXPECT_EQ(w.lblNumRuns()->text(), "Averaging Interval = 1 hour");
  // Twenty rows already show a name, a type and two zeros, yet none of them counts as a link.
  EXPECT_EQ(h.job.NLINK, 0);

  GridControl* r = w.grdR();
  EXPECT_EQ(Text(r, 20, 1), "Recpt 20");
  EXPECT_EQ(Text(r, 5, 4), "1.8");
  EXPECT_EQ(r->ColWidth(2), (MainWindowLayout::kGridRWidth - 400) / 4);
  EXPECT_EQ(r->RowHeight(7), (MainWindowLayout::kGridRHeight - 340) / 20);

  GridControl* a = w.grdA();
  EXPECT_EQ(a->FixedCols(), 2);
  EXPECT_EQ(Text(a, 0, 1), "Link \\ Run: ");
  // Hour 8 starts at column 2 + 7 * 8 = 58: two fixed columns, then eight columns for each earlier
  // hour.
  EXPECT_EQ(Text(a, 0, 58), "Traffic Volume (vph) Hour 8");
  EXPECT_EQ(Text(a, 4, 1), "Link D");
  EXPECT_EQ(a->ColWidth(3), 1148);  // hour 1 shown
  EXPECT_EQ(a->ColWidth(4), 0);     // no intersection: no signal columns
  EXPECT_EQ(a->ColWidth(10), 0);    // later hours hidden for a standard run
  // Column 10 is the first one of hour 2. It has the tint of an even hour although its width is 0.
  EXPECT_EQ(a->CellBackColor(1, 10), QColor(192, 255, 255));
  // The cursor starts on the first editable column, not on the names.
  EXPECT_EQ(a->Row(), 1);
  EXPECT_EQ(a->Col(), 2);

  GridControl* m = w.grdM();
  ASSERT_EQ(m->Rows(), 15);  // with the chemistry, code, name and group rows
  EXPECT_EQ(Text(m, 0, 0), "Run: ");
  EXPECT_EQ(Text(m, 4, 0), "Atmospheric Stability Class (1-7)");
  EXPECT_EQ(Text(m, 0, 8), "Hour 8");
  // Every value cell empty; the rows with a default show it in grey, as a
  // placeholder, until the user takes it.
  const char* defaults[] = {"1", "", "", "7", "1000", "", ""};
  for (int q = 1; q <= 7; ++q) {
    // A row without a default has an empty placeholder. The cell texts checked next must stay
    // empty even in the rows that have one.
    EXPECT_EQ(m->RowPlaceholder(q), defaults[q - 1]) << q;
    for (int run = 1; run <= 8; ++run) EXPECT_EQ(Text(m, q, run), "");
  }
  // TextMatrix gives the stored text, which is empty, while the model's display data gives what
  // the user sees, the placeholder "1". Code that needs the entered value must not take it from
  // the display data.
  EXPECT_EQ(m->model()->index(1, 1).data().toString(), "1");
  // All sixteen bits are still set: showing a default as a placeholder does not mark the condition
  // as taken.
  EXPECT_EQ(h.job.RunSlot(1).conditionsUnset, 0xffff);
  EXPECT_EQ(m->ColWidth(1), 1100);
  EXPECT_EQ(m->ColWidth(2), 0);

  EXPECT_TRUE(w.optStandard()->isChecked());
  EXPECT_TRUE(w.optSuburban()->isChecked());
  EXPECT_TRUE(w.optMeters()->isChecked());
  EXPECT_FALSE(w.optCancel()->isChecked());
  EXPECT_FALSE(w.optCancel()->isVisible());
  EXPECT_EQ(w.txtAltitude()->text(), "0.0");
  EXPECT_EQ(w.txtRoughness()->text(), "100.0");
  EXPECT_EQ(w.txtUnitsL()->text(), "Units:  Meters");
  EXPECT_EQ(h.job.NRUNS, 1);
  EXPECT_EQ(h.job.RunSlot(1).RTYP, 1);
}

TEST(WindowStartTest, MissingModelFilesAreReportedByTheReset) {
  MainWindowHarness h(/*withModelFiles=*/false);
  // Must hold before boxes[0] is read.
  ASSERT_FALSE(h.platform.boxes.empty());
  EXPECT_EQ(h.platform.boxes[0].title, "ZPH - Version 1.30");
  EXPECT_TRUE(h.w().fraMain(1)->isVisible());  // the reset still completes
}

TEST(WindowTabTest, LeavingAGridPageCommitsTheOpenEdit) {
  MainWindowHarness h;
  MainWindow& w = h.w();
  h.ClickTab(2);
  ASSERT_EQ(w.CurrentTab(), 2);
  // Row 3, column 4 is the Y coordinate of endpoint 1, which the job keeps as Link(3).YL1.
  GridHarness::Click(*w.grdL(), 3, 4);
  GridHarness::Type("12");
  // Makes sure that an edit really is open; otherwise the checks after the tab click would say
  // nothing about committing it.
  ASSERT_TRUE(w.txtEditL()->isVisible());

  h.ClickTab(3);
  EXPECT_EQ(h.job.Link(3).YL1, 12.0f);
  EXPECT_EQ(Text(w.grdL(), 3, 4), "12");
  EXPECT_FALSE(w.txtEditL()->isVisible());
  EXPECT_TRUE(h.job.unsavedChanges);
  // Leaving by a tab click also sends the cursor back to the first cell after the fixed column.
  // The View menu leaves it where it is, as a later test shows.
  EXPECT_EQ(w.grdL()->Row(), 1);
  EXPECT_EQ(w.grdL()->Col(), 1);
  EXPECT_EQ(w.CurrentTab(), 3);
  EXPECT_TRUE(w.fraMain(3)->isVisible());
  EXPECT_FALSE(w.fraMain(2)->isVisible());

  // Link Activity parks on its first editable column.
  w.grdA()->SetRowCol(5, 7);
  h.ClickTab(1);
  EXPECT_EQ(w.grdA()->Row(), 1);
  EXPECT_EQ(w.grdA()->Col(), 2);
}

// A click on the tab already shown must not run the leaving steps: the editor stays open, the
// cursor stays put and nothing is stored.
TEST(WindowTabTest, ClickingTheShownTabChangesNothing) {
  MainWindowHarness h;
  MainWindow& w = h.w();
  h.ClickTab(2);
  GridHarness::Click(*w.grdL(), 3, 4);
  GridHarness::Type("7");
  h.ClickTab(2);
  EXPECT_TRUE(w.txtEditL()->isVisible());
  EXPECT_EQ(w.grdL()->Row(), 3);
  EXPECT_EQ(w.grdL()->Col(), 4);
  // The typed 7 is still in the editor alone; the job keeps its 0 until the edit is committed.
  EXPECT_EQ(h.job.Link(3).YL1, 0.0f);
  EXPECT_EQ(w.CurrentTab(), 2);
}

// A box that refuses its value when left asks for the Job Parameters page
// again, as the roughness and altitude boxes do.
TEST(WindowTabTest, ABoxLeftByASwitchCanAskForItsPageBack) {
  MainWindowHarness h;
  MainWindow& w = h.w();
  int refusals = 0;
  // The lambda refers to refusals, a local that is gone before the harness destroys its window,
  // since it was declared later. That is why the connection is kept in a variable and cut at the
  // end of the test.
  const auto refuse = QObject::connect(w.txtAltitude(), &TextBox::focusLost, w.txtAltitude(), [&] {
    // Any other text is accepted, so the handler acts just on the value that the loop below
    // plants.
    if (w.txtAltitude()->text() != "bad") return;
    ++refusals;
    // The text is replaced before the page is switched and the focus is set. Should either of
    // these make the box lose the focus again, the handler finds "0" and returns, instead of
    // refusing a second time.
    w.txtAltitude()->setText("0");
    // A switch back is needed only if the page has already changed by the time the focus is lost.
    if (w.CurrentTab() != 1) w.SelectTab(1);
    w.txtAltitude()->setFocus();
  });
  for (int how = 0; how < 2; ++how) {
    SCOPED_TRACE(how == 0 ? "tab click" : "view menu");
    refusals = 0;
    // The box has to own the focus before the switch, or there would be no focus to lose and no
    // refusal.
    w.txtAltitude()->setFocus();
    w.txtAltitude()->setText("bad");
    if (how == 0) h.ClickTab(4);
    else w.mnuEMetData()->trigger();
    // Exactly one refusal: going back to the page must not set off another round. The checks that
    // follow want the page number, the tab bar, the visible frame and the focus to agree on Job
    // Parameters.
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(w.CurrentTab(), 1);
    EXPECT_EQ(w.tabMain()->currentIndex(), 0);
    EXPECT_TRUE(w.fraMain(1)->isVisible());
    EXPECT_FALSE(w.fraMain(4)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w.txtAltitude());
  }
  // The box loses the focus again while the window is destroyed.
  QObject::disconnect(refuse);
}

TEST(WindowTabTest, ViewMenuSwitchesPagesWithoutMovingTheCursor) {
  MainWindowHarness h;
  MainWindow& w = h.w();
  w.mnuELinkGeometry()->trigger();
  ASSERT_EQ(w.CurrentTab(), 2);
  EXPECT_EQ(w.tabMain()->currentIndex(), 1);
  // A position away from the first cell, so that a cursor moved by the menu command would be
  // noticed.
  w.grdL()->SetRowCol(6, 5);
  w.mnuEReceptorPositions()->trigger();
  EXPECT_EQ(w.CurrentTab(), 5);
  EXPECT_EQ(w.tabMain()->currentIndex(), 4);
  EXPECT_TRUE(w.fraMain(5)->isVisible());
  EXPECT_FALSE(w.fraMain(2)->isVisible());
  EXPECT_EQ(w.grdL()->Row(), 6);
  EXPECT_EQ(w.grdL()->Col(), 5);
}

TEST(WindowMenuTest, CaptionsAndTheEditMenusShortcuts) {
  MainWindowHarness h;
  MainWindow& w = h.w();
  struct Item {
    QAction* action;
    const char* caption;
    const char* shortcut;  // as the menu shows it, "" for none
  };
  const Item items[] = {
      {w.mnuFNew(), "&New", "Ctrl+N"},   {w.mnuFOpen(), "&Open", "Ctrl+O"},
      {w.mnuFSave(), "&Save", "Ctrl+S"}, {w.mnuFSaveAs(), "Save &As", "Ctrl+Shift+S"},
      {w.mnuFRun(), "&Run", "F5"},       {w.mnuFExit(), "E&xit", "Ctrl+Q"},
      {w.mnuHThisPage(), "Help on This &Page", "F1"},
      {w.mnuEUndo(), "&Undo", "Ctrl+Z"},  {w.mnuERedo(), "&Redo", "Ctrl+Y"},
      {w.mnuECut(), "Cu&t", "Ctrl+X"},    {w.mnuECopy(), "&Copy", "Ctrl+C"},
      {w.mnuEPaste(), "&Paste", "Ctrl+V"}, {w.mnuEMetData(), "Run &Conditions", ""},
      {w.mnuHLinkActivity(), "Link &Activity", ""}, {w.mnuHAbout(), "&About", ""},
  };
  for (const Item& item : items) {
    EXPECT_EQ(item.action->text(), item.caption);
    // PortableText gives the same spelling on every platform and in every language, where the
    // native text would differ, on macOS for example. shortcut() is the first key of the action
    // only.
    EXPECT_EQ(item.action->shortcut().toString(QKeySequence::PortableText), item.shortcut) << item.caption;
  }
  // The second key for Redo. value(1) gives an empty sequence if there is none, so a missing key
  // fails the comparison instead of reading past the list.
  EXPECT_EQ(w.mnuERedo()->shortcuts().value(1).toString(QKeySequence::PortableText), "Ctrl+Shift+Z");
  EXPECT_EQ(w.tabMain()->tabToolTip(3), "Meteorological and Pollutant Data");
}

TEST(WindowMenuTest, EditCommandsActOnTheVisiblePage) {
  MainWindowHarness h;
  MainWindow& w = h.w();
  w.txtJobTitle()->setFocus();
  w.mnuECopy()->trigger();
  w.mnuEPaste()->trigger();
  // On the Job Parameters page the two commands are passed on to the platform as edit keys, which
  // the test platform records in order. The size must be right before the entries are read.
  ASSERT_EQ(h.platform.editKeys.size(), 2u);
  EXPECT_EQ(h.platform.editKeys[0], EditKey::Copy);
  EXPECT_EQ(h.platform.editKeys[1], EditKey::Paste);

  // On a grid page the grid's own Copy and Paste run: a name copied from row
  // 1 lands in row 2 and is stored there.
  h.ClickTab(2);
  w.grdL()->SetRowCol(1, 1);
  w.mnuECopy()->trigger();
  w.grdL()->SetRowCol(2, 1);
  w.mnuEPaste()->trigger();
  EXPECT_EQ(Text(w.grdL(), 2, 1).trimmed(), "Link A");
  // The job keeps the name padded with trailing blanks, which is why the cell's text is trimmed
  // before it is compared.
  EXPECT_EQ(h.job.Link(2).LNAME.str(), "Link A      ");
  // Still the two keys from the text box: on a grid page the commands do not go through the
  // platform.
  EXPECT_EQ(h.platform.editKeys.size(), 2u);
}

TEST(WindowKeyTest, DeleteCutsOnAGridAndFunctionKeysStopAtTheWindow) {
  MainWindowHarness h;
  MainWindow& w = h.w();
  std::vector<int> helped;
  WindowCommands commands;
  // Records the tab number that comes with each F1. One press on page 1 and one on page 2 must
  // give exactly {1, 2}, which also shows that F1 works both from a text box and from a grid.
  commands.help = [&](int tab) { helped.push_back(tab); };
  w.SetCommands(commands);

  w.txtJobTitle()->setFocus();
  GridHarness::Key(Qt::Key_F1);
  h.ClickTab(2);
  GridHarness::Click(*w.grdL(), 4, 3);
  GridHarness::Key(Qt::Key_F1);
  GridHarness::Key(Qt::Key_F5);  // consumed: opens no editor
  EXPECT_FALSE(w.txtEditL()->isVisible());
  EXPECT_EQ(helped, (std::vector<int>{1, 2}));

  GridHarness::Type("9");
  GridHarness::Key(Qt::Key_Return);
  ASSERT_EQ(h.job.Link(4).XL1, 9.0f);
  // Cleared after the entry has set it, so that the check below sees the change made by Delete
  // itself.
  h.job.unsavedChanges = false;
  // The cursor is still on row 4, column 3 after Return. Delete empties that cell, and an empty
  // coordinate is stored as 0.
  GridHarness::Key(Qt::Key_Delete);
  EXPECT_EQ(Text(w.grdL(), 4, 3), "");
  EXPECT_EQ(h.job.Link(4).XL1, 0.0f);
  EXPECT_TRUE(h.job.unsavedChanges);

  // Delete in an ordinary text box still deletes; the path box takes nothing.
  h.ClickTab(1);
  w.txtControlFile()->setText("/data/job.dat");
  w.txtControlFile()->setFocus();
  GridHarness::Type("x");
  GridHarness::Key(Qt::Key_Backspace);
  GridHarness::Key(Qt::Key_Delete);
  EXPECT_EQ(w.txtControlFile()->text(), "/data/job.dat");
  w.txtJobTitle()->setFocus();
  w.txtJobTitle()->setText("abc");
  // setText leaves the cursor behind the last character, where Delete has nothing to remove. From
  // position 0 it takes the "a".
  w.txtJobTitle()->setCursorPosition(0);
  GridHarness::Key(Qt::Key_Delete);
  EXPECT_EQ(w.txtJobTitle()->text(), "bc");
}

TEST(WindowKeyTest, CloseAsksTheExitCommand) {
  MainWindowHarness h;
  int asked = 0;
  WindowCommands commands;
  // The return value decides: false keeps the window open, true lets it close. The command is
  // asked once per attempt, so the count is 1 here and 2 after the second close.
  commands.closeRequested = [&] { ++asked; return false; };
  h.w().SetCommands(commands);
  h.w().close();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(h.w().isVisible());
  commands.closeRequested = [&] { ++asked; return true; };
  h.w().SetCommands(commands);
  h.w().close();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(h.w().isVisible());
}

TEST(WindowRunTypeTest, RunTypeSetsRunsColumnsAndMarks) {
  MainWindowHarness h;
  MainWindow& w = h.w();
  GridControl* a = w.grdA();
  GridControl* m = w.grdM();
  // Link 1 has its hour-1 activity: complete for one run, not for eight.
  a->SetTextMatrix(1, 2, "100");
  a->SetTextMatrix(1, 3, "5");
  // Both cursors are put on known cells, because a change of run type must leave them where they
  // are.
  a->SetRowCol(3, 6);
  m->SetRowCol(2, 1);

  // Wind speed is filled for all eight runs, so its row stays complete when the run type changes.
  // Link 1 has values for hour 1 alone and loses its mark as soon as eight hours are needed.
  for (int run = 1; run <= 8; ++run) m->SetTextMatrix(1, run, "1");
  // Applies the run type the job already has, after which the completion marks are checked against
  // the texts just written.
  w.ApplyRunType(1);
  EXPECT_EQ(a->CellBackColor(1, 0), kCompleteRowColor);
  EXPECT_EQ(m->CellBackColor(1, 0), kCompleteRowColor);  // "1" in every run column
  EXPECT_FALSE(m->CellBackColor(2, 0).isValid());

  h.job.unsavedChanges = false;
  w.ApplyRunType(4);
  EXPECT_TRUE(h.job.unsavedChanges);
  EXPECT_EQ(h.job.NRUNS, 8);
  // An eight-hour type puts its code on runs 1 to 7 and code 9 on run 8, which closes the
  // averaging period.
  for (int run = 1; run <= 7; ++run) EXPECT_EQ(h.job.RunSlot(run).RTYP, 4);
  EXPECT_EQ(h.job.RunSlot(8).RTYP, 9);
  EXPECT_EQ(w.lblNumRuns()->text(), "Averaging Interval = 8 hours");
  // Column 59 is the emission factor of hour 8: 2 + 7 * 8 = 58 is its traffic column, and this is
  // the next one.
  EXPECT_EQ(a->ColWidth(59), 1148);
  EXPECT_EQ(m->ColWidth(8), 1100);
  EXPECT_FALSE(a->CellBackColor(1, 0).isValid());
  EXPECT_EQ(m->CellBackColor(1, 0), kCompleteRowColor);
  EXPECT_EQ(a->Row(), 3);
  EXPECT_EQ(a->Col(), 6);
  EXPECT_EQ(m->Row(), 2);
  EXPECT_EQ(m->Col(), 1);

  w.ApplyRunType(3);
  EXPECT_EQ(h.job.NRUNS, 1);
  EXPECT_EQ(h.job.RunSlot(1).RTYP, 3);
  EXPECT_EQ(h.job.RunSlot(2).RTYP, 4);  // later runs keep their codes
  EXPECT_EQ(w.lblNumRuns()->text(), "Averaging Interval = 1 hour");
  EXPECT_EQ(a->ColWidth(4), 0);
  // Complete again without any new entry, since one run asks for hour 1 only.
  EXPECT_EQ(a->CellBackColor(1, 0), kCompleteRowColor);
}

TEST(WindowResetTest, InitializeClearsAnEditedJob) {
  MainWindowHarness h;
  MainWindow& w = h.w();
  h.ClickTab(2);
  // Columns 3 to 8 in order: endpoint 1 at (0, 0), endpoint 2 at (100, 0), height 0 and mixing
  // zone width 10. With these the row counts as a link and gets its completion mark.
  const char* values[] = {"0", "0", "100", "0", "0", "10"};
  for (int c = 3; c <= 8; ++c) GridHarness::Enter(*w.grdL(), 1, c, values[c - 3]);
  ASSERT_EQ(w.lblNumLinks()->text(), "Number of Links = 1");
  ASSERT_EQ(w.grdL()->CellBackColor(1, 0), kCompleteRowColor);
  w.txtControlFile()->setText("/tmp/job.dat");
  // A feet job was shown before: the reset job is in metres again.
  h.job.SCALE = 0.3048f;
  // Takes the scale from the job into the window. 0.3048 is the length of a foot in metres, so the
  // unit texts change to feet.
  w.ReadData();
  ASSERT_EQ(w.txtUnitsL()->text(), "Units:  Feet");
  // An edit left open is closed by the reset, not committed later as "".
  GridHarness::Click(*w.grdL(), 2, 1);
  GridHarness::Type("Q");
  // The reset has to meet an open edit, or the checks on the editor further down would prove
  // nothing.
  ASSERT_TRUE(w.txtEditL()->isVisible());

  w.Initialize();
  EXPECT_TRUE(w.optMeters()->isChecked());
  EXPECT_EQ(w.lblAltitude()->text(), "Altitude Above Sea Level (m):");
  EXPECT_EQ(w.txtUnitsL()->text(), "Units:  Meters");
  EXPECT_EQ(w.txtUnitsR()->text(), "Units:  Meters");
  EXPECT_EQ(w.CurrentTab(), 1);
  EXPECT_EQ(w.tabMain()->currentIndex(), 0);
  EXPECT_TRUE(w.fraMain(1)->isVisible());
  EXPECT_FALSE(w.fraMain(2)->isVisible());
  EXPECT_EQ(h.job.NLINK, 0);
  EXPECT_FALSE(h.job.Link(1).InUse);
  EXPECT_EQ(Text(w.grdL(), 1, 3), "");
  EXPECT_FALSE(w.grdL()->CellBackColor(1, 0).isValid());
  EXPECT_EQ(w.lblNumLinks()->text(), "Number of Links = 0");
  EXPECT_EQ(w.txtControlFile()->text(), "");
  EXPECT_FALSE(w.Busy());
  EXPECT_FALSE(w.txtEditL()->isVisible());
  EXPECT_EQ(w.txtEditL()->text(), "");
  // Going back to the grid and moving its cursor would commit an edit that had survived the reset.
  // Row 2 must therefore still read "Link B", not the typed "Q" and not an empty name.
  h.ClickTab(2);
  w.grdL()->setFocus();
  w.grdL()->SetRowCol(3, 3);
  EXPECT_EQ(Text(w.grdL(), 1, 1), "Link A");
  EXPECT_EQ(Text(w.grdL(), 2, 1), "Link B");
}

}  // namespace
}  // namespace zph::testing

namespace zph::testing {
namespace {

// The caption says how long each report averages, from the run codes.
TEST(RunCountCaption, HowLongEachReportAverages) {
  // Codes 1 and 3 each make a report of one hour; codes 2 and 4 carry on until a 9 closes the
  // report. In the last case 1 is one hour, 2 9 two hours and 4 4 9 three hours, hence "1 to 3
  // hours, 3 reports".
  const struct {
    std::vector<std::int16_t> codes;
    const char* caption;
  } cases[] = {
      {{1}, "Averaging Interval = 1 hour"},
      {{1, 1}, "Averaging Interval = 1 hour, 2 reports"},  // two runs of their own: not 2 hours
      {{3, 3, 3}, "Averaging Interval = 1 hour, 3 reports"},
      {{2, 2, 2, 2, 2, 2, 2, 9}, "Averaging Interval = 8 hours"},
      {{1, 2, 9, 4, 4, 9}, "Averaging Interval = 1 to 3 hours, 3 reports"},
  };
  for (const auto& c : cases) {
    JobModel job;
    job.NRUNS = std::int16_t(c.codes.size());
    // Run slots count from 1, so code h goes into slot h + 1. NRUNS, set above, is the number of
    // codes.
    for (std::size_t h = 0; h < c.codes.size(); ++h) job.RunSlot(int(h) + 1).RTYP = c.codes[h];
    // Works from a JobModel alone, so these cases need no window.
    EXPECT_EQ(MainWindow::RunCountCaption(job), c.caption);
  }
}

}  // namespace
}  // namespace zph::testing
